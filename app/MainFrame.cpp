/*
 * The main window of the program, holding the document windows in a QMdiArea. It makes one QAction
 * per command in the command table, puts them into menu bars kept per menu id, a toolbar and a
 * status bar, and sends every triggered action to m_router, which runs it on the active document
 * view or through a handler given to RegisterAppCommand. When another document window becomes
 * current, the menu bar switches to the menus of that window's type; enabled states of all actions
 * are recomputed from the router then, when a menu opens, when the router reports a change and
 * when the ride edit state changes. The frame also owns the document registry, restores and saves
 * its placement, shows an optional service due notice and hands dropped local files to a handler.
 */
#include "app/MainFrame.h"

#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/FeatureWindows.h"
#include "app/ShellCommands.h"
#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/Document.h"
#include "core/DocumentView.h"
#include "core/RideEditState.h"
#include "core/UnitPrefs.h"
#include "core/WindowPlacement.h"
#include "db/Recordset.h"
#include "db/ServiceDue.h"
#include "platform/Clock.h"
#include "platform/DataSource.h"
#include "resources/Commands.h"
#include "resources/Icons.h"
#include "resources/Menus.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace {

// The menu text without mnemonics, accelerator hint or trailing dots, for tool tips.
QString PlainText(const QString& menuText) {
    // Example: "&Export...\tCtrl+E" keeps "&Export..." before the tab, loses the lone "&" and the
    // dots, and gives "Export"; the regex drops an "&" only when no "&" follows it, so "R&&D"
    // becomes "R&D".
    QString t = menuText.section(QLatin1Char('\t'), 0, 0);
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    if (t.endsWith(QStringLiteral("...")))
        t.chop(3);
    return t.trimmed();
}

QLabel* NewPane(QWidget* parent, int minimumWidth) {
    auto* pane = new QLabel(parent);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMinimumWidth(minimumWidth);
    return pane;
}

} // namespace

CMainFrame::CMainFrame(CAppState& appState, CUnitPrefs& units, QWidget* parent)
    : QMainWindow(parent), m_appState(&appState), m_units(&units), m_area(new QMdiArea(this)) {
    setObjectName(QString::number(kMainMenu));
    setWindowTitle(QStringLiteral("Cranksheet"));
    setWindowIcon(AppIcon());
    resize(1024, 720);

    m_area->setObjectName(QStringLiteral("windowArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    // The registry works on the window area; the provider makes the router send commands to the
    // current document window's view, or to none when no document window is current.
    m_documents = std::make_unique<CDocumentRegistry>(*m_area);
    m_router.SetActiveTargetProvider([this] { return ActiveView(); });

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    RegisterFrameCommands();
    m_shell = std::make_unique<CShellCommands>(*this);

    connect(m_area, &QMdiArea::subWindowActivated, this, &CMainFrame::OnWindowActivated);
    connect(&m_router, &CCommandRouter::CommandStateChanged, this, &CMainFrame::UpdateCommandUI);
    connect(&RideEditState(), &CRideEditState::Changed, this, [this] {
        UpdateStatusPanes();
        UpdateCommandUI();
    });

    ShowMenu(kMainMenu);
    UpdateStatusPanes();
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    // Document windows go before the registry that made them and the router they answer.
    disconnect(m_area, nullptr, this, nullptr);
    for (QMdiSubWindow* w : m_area->subWindowList())
        delete w;
    // Cleared so that nothing asking for the active target can reach the frame's members once it
    // is gone.
    m_router.SetActiveTargetProvider({});
}

QPrinter& CMainFrame::Printer() {
    return m_shell->Printer();
}

void CMainFrame::RegisterAppCommand(int id, CCommandRouter::Handler handler,
                                    CCommandRouter::EnabledTest enabled) {
    m_router.RegisterAppCommand(id, std::move(handler), std::move(enabled));
}

void CMainFrame::ExecuteCommand(int id) {
    m_router.Execute(id);
}

CDocument* CMainFrame::OpenDocument(const QString& viewClass) {
    CDocumentTemplate* type = m_documents->FindType(viewClass);
    CChildFrame* window = type ? m_documents->OpenNewWindow(*type) : nullptr;
    // Null when no type is registered for the view class or the window could not be made.
    return window ? &window->Document() : nullptr;
}

std::vector<CDocumentView*> CMainFrame::OpenViews() const {
    std::vector<CDocumentView*> views;
    for (CChildFrame* window : m_documents->OpenWindows())
        if (window->View())
            views.push_back(window->View());
    return views;
}

void CMainFrame::OpenRideEditor(int dateNumber, RideAction action) {
    ::OpenRideEditor(*this, dateNumber, action);
}

bool CMainFrame::ActivateRideEditor() {
    CChildFrame* editor = FindRideEditor(*this);
    if (editor)
        m_area->setActiveSubWindow(editor);
    return editor != nullptr;
}

QList<QMenu*> CMainFrame::TopLevelMenus(int menuId) const {
    auto it = m_menus.find(menuId);
    // find rather than operator[], so an unknown id gives an empty list without adding an entry.
    return it == m_menus.end() ? QList<QMenu*>() : it->second;
}

QMenu* CMainFrame::TopLevelPopup(int menuId, int index) const {
    QList<QMenu*> menus = TopLevelMenus(menuId);
    // An index out of range gives null.
    return index >= 0 && index < menus.size() ? menus[index] : nullptr;
}

QAction* CMainFrame::Action(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateActions() {
    for (const CommandInfo& info : AllCommands()) {
        auto* action = new QAction(info.MenuText(), this);
        // Each action carries its command id as its object name, and triggering it runs that id
        // through the router.
        action->setObjectName(QString::number(info.id));
        action->setStatusTip(info.StatusText());
        action->setToolTip(PlainText(info.MenuText()));
        action->setIcon(CommandIcon(info.id));
        action->setIconVisibleInMenu(false);
        const int id = info.id;
        connect(action, &QAction::triggered, this, [this, id] { m_router.Execute(id); });
        m_actions[id] = action;
    }
    // Every action belongs to the frame too, so its accelerators work whatever menu is shown.
    std::map<int, QList<QKeySequence>> keys;
    for (const Accelerator& a : Accelerators())
        keys[a.command] << QKeySequence(QString::fromLatin1(a.keys), QKeySequence::PortableText);
    for (auto& [id, sequences] : keys) {
        if (QAction* action = Action(id))
            action->setShortcuts(sequences);
    }
    for (auto& [id, action] : m_actions)
        addAction(action);
    // Dereferenced without a check: the command table must hold these two commands.
    Action(kCmdViewToolbar)->setCheckable(true);
    Action(kCmdViewStatusBar)->setCheckable(true);
}

void CMainFrame::CreateMenus() {
    for (int menuId : MenuIds()) {
        QList<QMenu*>& popups = m_menus[menuId];
        for (const MenuNode& node : MenuLayout(menuId))
            popups << BuildPopup(node);
    }
}

QMenu* CMainFrame::BuildPopup(const MenuNode& node) {
    auto* menu = new QMenu(node.text, this);
    // Each popup recomputes enabled states as it opens, so its items reflect the moment it is
    // shown.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    for (const MenuNode& child : node.children) {
        switch (child.kind) {
        case MenuNode::Kind::Item:
            if (QAction* action = Action(child.command))
                menu->addAction(action);
            break;
        case MenuNode::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuNode::Kind::Popup:
            menu->addMenu(BuildPopup(child));
            break;
        case MenuNode::Kind::WindowList: {
            // The separator marks where the window list begins; the entries after it are rebuilt
            // each time the menu opens.
            QAction* anchor = menu->addSeparator();
            connect(menu, &QMenu::aboutToShow, this,
                    [this, menu, anchor] { FillWindowList(menu, anchor); });
            break;
        }
        }
    }
    return menu;
}

// The open windows, numbered, after the anchor; the current one is checked.
void CMainFrame::FillWindowList(QMenu* menu, QAction* anchor) {
    const QList<QAction*> actions = menu->actions();
    // Everything after the anchor is deleted before refilling so the list never doubles, which
    // also means any item laid out after the window list would be deleted on the first opening.
    for (qsizetype i = actions.indexOf(anchor) + 1; i < actions.size(); ++i)
        delete actions[i];
    const QList<QMdiSubWindow*> windows = m_area->subWindowList();
    QMdiSubWindow* current = m_area->currentSubWindow();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        QString prefix =
            i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction* item = menu->addAction(prefix + w->windowTitle());
        item->setCheckable(true);
        item->setChecked(w == current);
        item->setStatusTip(QStringLiteral("Activate this window"));
        connect(item, &QAction::triggered, m_area, [this, w] { m_area->setActiveSubWindow(w); });
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_toolBar->setObjectName(QString::number(kMainToolbar));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setIconSize(QSize(24, 24));
    for (int id : ToolbarCommands()) {
        // A 0 in the toolbar list stands for a separator.
        if (id == 0)
            m_toolBar->addSeparator();
        else if (QAction* action = Action(id))
            m_toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// Four panes: the prompt of the command under the pointer (else "Ready"), the current cyclist,
// the ride editor's state and the distance unit.
void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    // The prompt label takes the stretch, while the permanent panes sit at the right.
    bar->addWidget(new QLabel(QStringLiteral("Ready"), bar), 1);
    m_cyclistPane = NewPane(bar, 160);
    m_editPane = NewPane(bar, 110);
    m_unitsPane = NewPane(bar, 80);
    m_duePane = new QPushButton(bar);
    m_duePane->setObjectName(QStringLiteral("DueNotice"));
    m_duePane->setFlat(true);
    m_duePane->setCursor(Qt::PointingHandCursor);
    // Hidden until ShowDueNotice counts at least one due component.
    m_duePane->hide();
    connect(m_duePane, &QPushButton::clicked, this, [this] { ExecuteCommand(kCmdServiceDue); });
    bar->addPermanentWidget(m_duePane);
    bar->addPermanentWidget(m_cyclistPane);
    bar->addPermanentWidget(m_editPane);
    bar->addPermanentWidget(m_unitsPane);
}

void CMainFrame::UpdateStatusPanes() {
    const QString cyclist = m_appState->CurCyclistName();
    m_cyclistPane->setText(cyclist.isEmpty() ? QStringLiteral("No cyclist")
                                             : QStringLiteral("Cyclist: %1").arg(cyclist));
    const CRideEditState& state = RideEditState();
    // Adding is shown when both states are true; neither leaves the pane empty.
    m_editPane->setText(state.Adding()    ? QStringLiteral("Adding a ride")
                        : state.Editing() ? QStringLiteral("Editing a ride")
                                          : QString());
    m_unitsPane->setText(QStringLiteral("Units: %1").arg(m_units->UnitLabel(kUnitDistance)));
}

void CMainFrame::ShowDueNotice() {
    // From now on every RefreshAllWindows recounts the due components.
    m_dueNoticeOn = true;
    const QDate today = platform::Today();
    QSqlDatabase database;
    QString error;
    std::vector<db::ServiceDueRow> rows;
    // A file that cannot be read says so where it is used; the notice just stays away.
    const int due = platform::OpenConnection(QString::fromLatin1(CRecordset::kDefaultConnect),
                                             &database, &error) &&
                            db::ReadServiceDue(database, CDateTimeUtil::DateNumberFromDate(today),
                                               &rows, &error)
                        ? db::CountDue(rows)
                        : 0;
    m_duePane->setText(QStringLiteral("%1 components due for service").arg(due));
    m_duePane->setVisible(due > 0);
}

void CMainFrame::RegisterFrameCommands() {
    // One enabled test shared by Cascade and Tile.
    auto hasWindows = [this] { return !m_area->subWindowList().isEmpty(); };
    RegisterAppCommand(
        kCmdFileClose,
        [this] {
            if (QMdiSubWindow* w = m_area->currentSubWindow())
                w->close();
        },
        [this] { return m_area->currentSubWindow() != nullptr; });
    // Only toggles; the check mark follows in UpdateCommandUI.
    RegisterAppCommand(kCmdViewToolbar, [this] { m_toolBar->setHidden(!m_toolBar->isHidden()); });
    RegisterAppCommand(kCmdViewStatusBar,
                       [this] { statusBar()->setHidden(!statusBar()->isHidden()); });
    RegisterAppCommand(
        kCmdWindowCascade, [this] { m_documents->CascadeWindows(); }, hasWindows);
    RegisterAppCommand(
        kCmdWindowTile, [this] { m_area->tileSubWindows(); }, hasWindows);
    // Goes through closeEvent, so open document windows may still keep the program running.
    RegisterAppCommand(kCmdExit, [this] { close(); });
}

void CMainFrame::UpdateCommandUI() {
    for (auto& [id, action] : m_actions)
        action->setEnabled(m_router.IsEnabled(id));
    Action(kCmdViewToolbar)->setChecked(!m_toolBar->isHidden());
    Action(kCmdViewStatusBar)->setChecked(!statusBar()->isHidden());
}

ICommandTarget* CMainFrame::ActiveView() const {
    auto* frame = qobject_cast<CChildFrame*>(m_area->currentSubWindow());
    return frame ? frame->View() : nullptr;
}

void CMainFrame::OnWindowActivated() {
    // While the program is in the background no window is active, but the current one stays.
    auto* frame = qobject_cast<CChildFrame*>(m_area->currentSubWindow());
    // The current window's type chooses the menus by its resource id; an id with no menus built
    // falls back to the main menu.
    int menuId = frame ? frame->Type().ResourceId() : kMainMenu;
    ShowMenu(m_menus.count(menuId) ? menuId : kMainMenu);
    UpdateCommandUI();
}

void CMainFrame::ShowMenu(int menuId) {
    // Nothing is rebuilt when the menus are already shown; the popups are children of the frame,
    // so clearing the bar does not delete them.
    if (menuId == m_currentMenu)
        return;
    QMenuBar* bar = menuBar();
    bar->clear();
    for (QMenu* popup : m_menus[menuId])
        bar->addMenu(popup);
    m_currentMenu = menuId;
}

void CMainFrame::RefreshAllWindows(bool retitle, bool reloadLists, bool redraw) {
    // The current cyclist's id and name go to every window, so retitling and reloading follow the
    // cyclist now chosen.
    m_documents->RefreshAllWindows(retitle, reloadLists, redraw, m_appState->CurCyclistID(),
                                   m_appState->CurCyclistName());
    UpdateStatusPanes();
    if (m_dueNoticeOn)
        ShowDueNotice();
    UpdateCommandUI();
}

void CMainFrame::ShowWhereItWas() {
    // The primary screen first: a window that fits nowhere opens there.
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens << screen->availableGeometry();
    // Choose weighs the saved placement against the screens gathered, primary first.
    const WindowPlacement placement = WindowPlacement::Choose(WindowPlacement::Load(), screens);
    // Set before showing, so a maximized window returns to this size when restored.
    setGeometry(placement.geometry);
    if (placement.maximized)
        showMaximized();
    else
        showNormal();
}

void CMainFrame::SavePlacement() const {
    // normalGeometry keeps the unmaximized size, saved with a flag for the maximized state.
    WindowPlacement{normalGeometry(), windowState().testFlag(Qt::WindowMaximized)}.Save();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A document window may refuse to close (a ride not yet saved); the program then stays.
    m_area->closeAllSubWindows();
    // Any window still in the list refused to close.
    if (!m_area->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

namespace {

// The local files of a drag, or nothing when it carries anything else.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // A single URL that is not a local file rejects the whole drag.
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

void CMainFrame::SetFileDropHandler(std::function<void(const QStringList&)> handler) {
    m_fileDrop = std::move(handler);
    // Drops are accepted only while a handler is set; an empty function turns them off again.
    setAcceptDrops(static_cast<bool>(m_fileDrop));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Rejected drags show no drop cursor, so only drags made wholly of local files can land.
    if (m_fileDrop && !DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedFiles(event->mimeData());
    // Checked again at drop time, since the handler or the data may differ from the drag's entry.
    if (!m_fileDrop || paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The import's dialog runs after the drop has finished, not inside the drag's own loop.
    QMetaObject::invokeMethod(
        this, [this, paths] { m_fileDrop(paths); }, Qt::QueuedConnection);
}
