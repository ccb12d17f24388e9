/*
 * Hands out one Qt event type per message name, allocating it from Qt's registered-event range on
 * the first request and returning the same value afterwards.
 */
#include "platform/WindowMessage.h"

#include <QHash>

namespace platform {

QEvent::Type RegisterWindowMessage(const QString& name) {
    static QHash<QString, QEvent::Type> registered;
    auto it = registered.constFind(name);
    if (it != registered.constEnd())
        return *it;
    const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    registered.insert(name, type);
    return type;
}

} // namespace platform
