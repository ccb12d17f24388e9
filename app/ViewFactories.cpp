/*
 * Keeps one process-wide table from view class name to factory; a second registration under the
 * same name replaces the first.
 */
#include "app/ViewFactories.h"

#include <QHash>

namespace {

QHash<QString, ViewFactory>& Factories() {
    static QHash<QString, ViewFactory> factories;
    return factories;
}

} // namespace

void RegisterViewFactory(const QString& viewClass, ViewFactory factory) {
    Factories().insert(viewClass, std::move(factory));
}

ViewFactory FindViewFactory(const QString& viewClass) {
    return Factories().value(viewClass);
}
