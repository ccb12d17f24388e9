/*
 * Ties a document, its template and the view the template makes into one MDI subwindow that
 * deletes itself on close. TitleChanged keeps the window title current, and ViewsNeedUpdate
 * redraws the view.
 */
#include "app/ChildFrame.h"

#include "core/Document.h"
#include "core/DocumentTemplate.h"
#include "core/DocumentView.h"
#include "resources/Icons.h"

#include <QWidget>

CChildFrame::CChildFrame(CDocumentTemplate& type, std::unique_ptr<CDocument> document,
                         QWidget* parent)
    : QMdiSubWindow(parent), m_type(&type), m_document(std::move(document)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_document->Title());
    setWindowIcon(AppIcon());
    connect(m_document.get(), &CDocument::TitleChanged, this, &QWidget::setWindowTitle);
    m_view = type.CreateView(*m_document, this);
    if (m_view) {
        setWidget(m_view->ViewWidget());
        // Connected only when a view exists, so the lambda never calls through a null m_view.
        connect(m_document.get(), &CDocument::ViewsNeedUpdate, this, [this] { m_view->Redraw(); });
    }
}

CChildFrame::~CChildFrame() {
    // The view is a child widget and goes first, so it never sees its document deleted.
    delete widget();
    m_view = nullptr;
}
