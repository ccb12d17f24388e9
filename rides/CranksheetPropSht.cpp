/*
 * Wraps the tab widget that holds the editor's pages. Pages are added as tabs, and Create
 * reparents the sheet, shows it and records its contents rectangle. ClientRect refreshes the
 * current rectangle, and Move sets the geometry and repaints.
 */
#include "rides/CranksheetPropSht.h"

#include "rides/CranksheetPropPg.h"

CCranksheetPropSht::CCranksheetPropSht(QWidget* form) : QTabWidget(form), m_form(form) {
    setObjectName(QStringLiteral("CCranksheetPropSht"));
    setDocumentMode(false);
}

void CCranksheetPropSht::AddPage(CCranksheetPropPg* page, const QString& title) {
    addTab(page, title);
}

bool CCranksheetPropSht::Create(QWidget* parent) {
    if (!parent)
        return false;
    if (parentWidget() != parent)
        setParent(parent);
    // The keyboard moves between the form's and the pages' controls.
    setFocusPolicy(Qt::TabFocus);
    show();
    // Both rectangles start equal; afterwards only ClientRect updates the current one, while the
    // created one stays fixed.
    m_created = m_current = contentsRect();
    return true;
}

QRect CCranksheetPropSht::ClientRect() {
    m_current = contentsRect();
    return m_current;
}

void CCranksheetPropSht::Move(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    update();
}
