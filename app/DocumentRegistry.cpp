#include "app/DocumentRegistry.h"

#include "app/ChildFrame.h"
#include "core/Document.h"
#include "core/DocumentView.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QStyle>
#include <algorithm>

namespace {

// How many windows cascade before the next one starts again at the top left.
constexpr int kCascadeDepth = 8;

// Each window of a cascade stands one title bar further down and to the right than the one before.
QPoint CascadeOffset(const QWidget& window, int position) {
    const int step = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int n = position % kCascadeDepth;
    return {n * step, n * step};
}

} // namespace

CDocumentRegistry::CDocumentRegistry(QMdiArea& area, QObject* parent)
    : QObject(parent), m_area(&area) {}

CDocumentRegistry::~CDocumentRegistry() = default;

CDocumentTemplate& CDocumentRegistry::CreateType(int resourceId, const QString& documentClass,
                                                 const QString& viewClass,
                                                 CDocumentTemplate::DocumentFactory makeDocument,
                                                 CDocumentTemplate::ViewFactory makeView) {
    m_types.push_back(std::make_unique<CDocumentTemplate>(
        resourceId, documentClass, viewClass, std::move(makeDocument), std::move(makeView)));
    return *m_types.back();
}

void CDocumentRegistry::RegisterType(CDocumentTemplate& type) {
    if (!IsRegistered(type))
        m_registered.push_back(&type);
}

bool CDocumentRegistry::IsRegistered(const CDocumentTemplate& type) const {
    return std::find(m_registered.begin(), m_registered.end(), &type) != m_registered.end();
}

std::vector<CDocumentTemplate*> CDocumentRegistry::Types() const {
    std::vector<CDocumentTemplate*> out;
    for (const auto& t : m_types)
        out.push_back(t.get());
    return out;
}

std::vector<CDocumentTemplate*> CDocumentRegistry::RegisteredTypes() const {
    return m_registered;
}

CDocumentTemplate* CDocumentRegistry::FindType(const QString& viewClass) const {
    for (const auto& t : m_types) {
        if (t->ViewClass() == viewClass)
            return t.get();
    }
    return nullptr;
}

CChildFrame* CDocumentRegistry::OpenNewWindow(CDocumentTemplate& type) {
    std::unique_ptr<CDocument> doc = type.CreateDocument();
    if (!doc || !doc->OnNewDocument())
        return nullptr;
    auto* frame = new CChildFrame(type, std::move(doc));
    if (!frame->View()) {
        delete frame;
        return nullptr;
    }
    // Over a maximized window the new one is maximized as well, so that it fills the area.
    QMdiSubWindow* active = m_area->activeSubWindow();
    const bool maximized = active && active->isMaximized();
    m_area->addSubWindow(frame);
    // Otherwise new windows cascade from the top left, each taking most of the area (or what its
    // view needs when that is more) and staying inside it. A maximized one gets this size back
    // when it is restored.
    const QPoint at = CascadeOffset(*frame, int(m_area->subWindowList().size()) - 1);
    const QSize area = m_area->viewport()->size();
    const QSize room = area - QSize(at.x(), at.y());
    frame->resize(frame->sizeHint().expandedTo(area * 3 / 4).boundedTo(room));
    frame->move(at);
    if (maximized)
        frame->showMaximized();
    else
        frame->show();
    m_area->setActiveSubWindow(frame);
    frame->View()->OnInitialUpdate();
    return frame;
}

void CDocumentRegistry::CascadeWindows() {
    // From the bottom of the stack to the top, so that the window in front stays in front; all of
    // one size that keeps every window of the cascade inside the area, and at least half of it.
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::StackingOrder);
    if (windows.isEmpty())
        return;
    QMdiSubWindow* active = m_area->activeSubWindow();
    const QSize area = m_area->viewport()->size();
    const QPoint deepest =
        CascadeOffset(*windows.front(), std::min<int>(windows.size(), kCascadeDepth) - 1);
    const QSize size = (area - QSize(deepest.x(), deepest.y())).expandedTo(area / 2);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        if (window->isMaximized() || window->isMinimized())
            window->showNormal();
        const QPoint at = CascadeOffset(*window, i);
        window->setGeometry(QRect(at, size.boundedTo(area - QSize(at.x(), at.y()))));
        window->raise();
    }
    if (active)
        m_area->setActiveSubWindow(active);
}

QList<CChildFrame*> CDocumentRegistry::OpenWindows() const {
    QList<CChildFrame*> out;
    for (QMdiSubWindow* w : m_area->subWindowList()) {
        if (auto* frame = qobject_cast<CChildFrame*>(w))
            out << frame;
    }
    return out;
}

void CDocumentRegistry::RefreshAllWindows(bool retitle, bool reloadLists, bool redraw,
                                          qint32 cyclistId, const QString& cyclistName) {
    // A window may close itself while it refreshes, so each is held by a guarded pointer.
    QList<QPointer<CChildFrame>> frames;
    for (CChildFrame* frame : OpenWindows())
        frames << frame;
    for (const QPointer<CChildFrame>& frame : frames) {
        if (!frame)
            continue;
        CDocumentView* view = frame->View();
        // A window of another cyclist than the current one (the current cyclist changed since
        // it opened) moves to the current cyclist before anything else.
        const bool moved = view->ShowCyclist(cyclistId, cyclistName);
        if (!frame)
            continue;
        if (frame->Type().ResourceId() == kRideEditorType) {
            if (retitle)
                frame->Document().SetTitle(QStringLiteral("Cranksheet Ride Editor"));
            if (reloadLists)
                view->ReloadLists();
            if (redraw)
                view->Redraw();
        } else if (redraw || moved) {
            view->Recompute();
            view->Redraw();
        }
    }
}

void CDocumentRegistry::SendToViews(const QString& viewClass, QEvent::Type message) {
    QList<QPointer<QWidget>> views;
    for (CChildFrame* frame : OpenWindows())
        if (frame->View() && frame->Type().ViewClass() == viewClass)
            views << frame->View()->ViewWidget();
    for (const QPointer<QWidget>& view : views) {
        if (!view)
            continue;
        QEvent event(message);
        QCoreApplication::sendEvent(view, &event);
    }
}
