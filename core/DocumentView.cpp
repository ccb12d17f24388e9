/*
 * Repaints a view's widget, and also the viewport of a scroll area, which is where its contents
 * are drawn.
 */
#include "core/DocumentView.h"

#include <QAbstractScrollArea>

void CDocumentView::Redraw() {
    QWidget* w = ViewWidget();
    if (!w)
        return;
    w->update();
    if (auto* scroll = qobject_cast<QAbstractScrollArea*>(w))
        scroll->viewport()->update();
}
