#include "app/ViewFactories.h"

#include "core/Document.h"
#include "core/DocumentView.h"

#include <QHash>
#include <QWidget>

namespace {

// The window of a type whose view is not built: it shows its title and nothing else.
class CEmptyView final : public QWidget, public CDocumentView {
public:
    CEmptyView(CDocument& document, QWidget* parent) : QWidget(parent), CDocumentView(document) {
        setAutoFillBackground(true);
    }
    QWidget* ViewWidget() override { return this; }
    void Redraw() override { update(); }
    QSize sizeHint() const override { return {640, 420}; }
};

QHash<QString, ViewFactory>& Factories() {
    static QHash<QString, ViewFactory> factories;
    return factories;
}

} // namespace

void RegisterViewFactory(const QString& viewClass, ViewFactory factory) {
    Factories().insert(viewClass, std::move(factory));
}

ViewFactory FindViewFactory(const QString& viewClass) {
    auto it = Factories().constFind(viewClass);
    if (it != Factories().constEnd())
        return *it;
    return {[] { return std::make_unique<CDocument>(); },
            [](CDocument& document, QWidget* parent) -> CDocumentView* {
                return new CEmptyView(document, parent);
            }};
}
