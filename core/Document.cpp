/*
 * Holds a window's title and modified flag, and relays title changes and redraw requests.
 */
#include "core/Document.h"

CDocument::CDocument(QObject* parent) : QObject(parent) {}

void CDocument::SetTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    emit TitleChanged(m_title);
}

void CDocument::UpdateAllViews() {
    emit ViewsNeedUpdate();
}
