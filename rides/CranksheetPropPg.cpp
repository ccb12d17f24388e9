/*
 * Names each page by its dialog number. Once the page's controls exist, it connects them to the
 * page's logic and makes focusing any of them bring the page's tab to the front.
 */
#include "rides/CranksheetPropPg.h"

#include "rides/RidePageLogic.h"

#include <QTabWidget>

CCranksheetPropPg::CCranksheetPropPg(int dialogId, QWidget* parent)
    : QWidget(parent), m_dialogId(dialogId), m_controls(*this) {
    setObjectName(QString::number(dialogId));
}

void CCranksheetPropPg::AttachControls() {
    m_controls.Attach();
    m_controls.SetEvents(Logic());
    // Walks up the parents to the nearest tab widget and makes this page its current tab.
    m_controls.SetReveal([this] {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* sheet = qobject_cast<QTabWidget*>(w)) {
                sheet->setCurrentWidget(this);
                return;
            }
        }
    });
}
