// The main frame with real widgets: its menus, toolbar and status bar, which commands work today,
// the menus following the active window, the edit guard through the menus, view commands, and the
// window list.
#include "tests/app/FrameFixture.h"

#include "resources/Commands.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <set>

namespace {

// Collects the menu bar's titles in order, ampersands kept, as the checks compare them.
QStringList MenuBarTitles(CMainFrame& frame) {
    QStringList titles;
    for (QAction* a : frame.menuBar()->actions())
        titles << a->text();
    return titles;
}

// Returns the first submenu titled exactly as asked, or nullptr.
QMenu* SubMenu(QMenu* menu, const QString& title) {
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->text() == title)
            return a->menu();
    }
    return nullptr;
}

// The commands that work before any document type or dialog exists.
const std::set<int> kWorkingToday = {kCmdAbout,      kCmdFont,        kCmdPrintSetup,
                                     kCmdExit,       kCmdViewToolbar, kCmdViewStatusBar,
                                     kCmdHelpTopics, kCmdHelp,        kCmdContextHelp};

} // namespace

// The start state: title, menu 102, ten top-level menus, toolbar 105 docked at the top and movable
// with About on it, four status-bar labels and no window.
TEST_F(FrameTest, StartsWithTheMainMenuToolbarAndFourStatusPanes) {
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Cranksheet"));
    EXPECT_EQ(frame->CurrentMenuId(), 102);
    EXPECT_EQ(MenuBarTitles(*frame),
              (QStringList{"&File", "&Edit", "Current &Cyclist", "Ride &Data", "&Setup",
                           "&Bike Setup", "&View", "&Reports", "Utilities", "&Help"}));
    auto* toolBar = frame->findChild<QToolBar*>(QStringLiteral("105"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(frame->toolBarArea(toolBar), Qt::TopToolBarArea);
    EXPECT_TRUE(toolBar->isMovable());
    EXPECT_TRUE(toolBar->actions().contains(frame->Action(kCmdAbout)));
    EXPECT_EQ(frame->statusBar()->findChildren<QLabel*>().size(), 4);
    EXPECT_TRUE(frame->Documents().OpenWindows().isEmpty());

    // The prompt of the command under the pointer shows in the status bar.
    frame->Action(kCmdBackup)->showStatusText(frame->menuBar());
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QStringLiteral("Make a backup of your current Cranksheet data"));
}

TEST_F(FrameTest, OnlyCommandsThatWorkAreEnabledAndDisabledOnesDoNothing) {
    // Every command in AllCommands must have an action, enabled exactly when it is in
    // kWorkingToday.
    for (const CommandInfo& c : AllCommands()) {
        QAction* action = frame->Action(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->isEnabled(), kWorkingToday.count(c.id) == 1) << c.id;
    }
    // Editing is switched on, so the disabled commands are also tried under the edit guard; they
    // must show no message and open no window.
    RideEditState().SetEditing(true);
    for (int id : {kCmdAnotherCalendar, kCmdOpenRideEditor, kCmdSystemSetup, kCmdBackup, kCmdPrint,
                   kCmdPageSetup}) {
        frame->Action(id)->trigger();
        // The router refuses a disabled command too, returning false.
        EXPECT_FALSE(frame->Router().Execute(id)) << id;
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(frame->Documents().OpenWindows().isEmpty());
}

TEST_F(FrameTest, EditGuardRefusesThroughTheMenusAndTheStatusBarShowsTheState) {
    int runs = 0;
    // Registering a handler enables the command's action.
    frame->RegisterAppCommand(kCmdSystemSetup, [&] { ++runs; });
    EXPECT_TRUE(frame->Action(kCmdSystemSetup)->isEnabled());
    // While a ride is being added, the guard refuses the command with a message and the handler
    // never runs.
    RideEditState().SetAdding(true);
    frame->Action(kCmdSystemSetup)->trigger();
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(
        prompts.messages[0].text,
        QStringLiteral("Cannot Configure System, Add or Edit Components while editing a ride."));
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Cranksheet"));
    // Collects every status-bar label's text; one must show the adding state.
    const QStringList panes = [&] {
        QStringList t;
        for (QLabel* l : frame->statusBar()->findChildren<QLabel*>())
            t << l->text();
        return t;
    }();
    EXPECT_TRUE(panes.contains(QStringLiteral("Adding a ride")));
    RideEditState().Clear();
    frame->Action(kCmdSystemSetup)->trigger();
    EXPECT_EQ(runs, 1);
}

// The menu set follows the active window's resource id: 107 with Record and Window menus for the
// calendar, 110 without Record for the list, and 102 with File Close disabled once both are
// closed.
TEST_F(FrameTest, MenusFollowTheActiveWindow) {
    CDocumentTemplate& calendar = AddType(107, QStringLiteral("CCalendarView"));
    CDocumentTemplate& list = AddType(110, QStringLiteral("CListOfRidesByTimeView"));
    RecordingView* cal = Open(calendar);
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(frame->CurrentMenuId(), 107);
    EXPECT_TRUE(MenuBarTitles(*frame).contains("&Record"));
    EXPECT_TRUE(MenuBarTitles(*frame).contains("&Window"));

    RecordingView* rides = Open(list);
    ASSERT_NE(rides, nullptr);
    EXPECT_EQ(frame->CurrentMenuId(), 110);
    EXPECT_FALSE(MenuBarTitles(*frame).contains("&Record"));

    // OpenWindows keeps opening order, so first() is the calendar window.
    frame->WindowArea().setActiveSubWindow(frame->Documents().OpenWindows().first());
    QApplication::processEvents();
    EXPECT_EQ(frame->CurrentMenuId(), 107);

    // Each File Close closes the active window, so two close both.
    frame->Action(kCmdFileClose)->trigger();
    frame->Action(kCmdFileClose)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(frame->Documents().OpenWindows().isEmpty());
    EXPECT_EQ(frame->CurrentMenuId(), 102);
    EXPECT_FALSE(frame->Action(kCmdFileClose)->isEnabled());
}

TEST_F(FrameTest, BuiltMenusCarryTheSharedActionsAndForkIs32851) {
    for (int menuId : {102, 110, 111}) {
        SCOPED_TRACE(menuId);
        // Index 7 is Reports, the eighth of the ten top-level menus on menu 102.
        QMenu* reports = frame->TopLevelPopup(menuId, 7);
        ASSERT_NE(reports, nullptr);
        EXPECT_EQ(reports->title(), QStringLiteral("&Reports"));
        QMenu* maint = SubMenu(reports, QStringLiteral("Maintenance Reports"));
        ASSERT_NE(maint, nullptr);
        QAction* fork = nullptr;
        for (QAction* a : maint->actions()) {
            if (a->text() == QStringLiteral("Fork"))
                fork = a;
        }
        ASSERT_NE(fork, nullptr);
        // The Fork item must be the frame's one shared action for 32851, not a copy per menu.
        EXPECT_EQ(fork, frame->Action(32851));
        EXPECT_FALSE(fork->isEnabled()); // the report is not there yet
    }
    QStringList reportTitles;
    for (QMenu* m : frame->TopLevelMenus(111))
        reportTitles << m->title();
    EXPECT_FALSE(reportTitles.contains("&Record"));
    // Indexes differ per menu set: on 107, index 4 is Ride Data. An index past the end gives
    // nullptr.
    EXPECT_EQ(frame->TopLevelPopup(107, 4)->title(), QStringLiteral("Ride &Data"));
    EXPECT_EQ(frame->TopLevelPopup(102, 42), nullptr);
}

// Commands a view answers are enabled only while its window is active, and run on that view.
TEST_F(FrameTest, ViewCommandsAreEnabledOnlyWhileTheirWindowIsActive) {
    CDocumentTemplate& calendar =
        AddType(107, QStringLiteral("CCalendarView"), {kCmdOpenRideEditor, kCmdCalendarRefresh});
    CDocumentTemplate& list = AddType(110, QStringLiteral("CListOfRidesByTimeView"));
    EXPECT_FALSE(frame->Action(kCmdOpenRideEditor)->isEnabled());

    RecordingView* cal = Open(calendar);
    ASSERT_NE(cal, nullptr);
    EXPECT_TRUE(frame->Action(kCmdOpenRideEditor)->isEnabled());
    frame->Action(kCmdCalendarRefresh)->trigger();
    // The trigger reached the calendar view's handler, which logged the id.
    EXPECT_EQ(cal->calls.commands, std::vector<int>{kCmdCalendarRefresh});

    ASSERT_NE(Open(list), nullptr);
    // With the list window active, the calendar's commands are disabled again while window
    // commands such as Tile stay enabled.
    EXPECT_FALSE(frame->Action(kCmdOpenRideEditor)->isEnabled());
    EXPECT_FALSE(frame->Action(kCmdCalendarRefresh)->isEnabled());
    EXPECT_TRUE(frame->Action(kCmdWindowTile)->isEnabled());
}

TEST_F(FrameTest, WindowPopupListsTheOpenWindowsAndActivatesOne) {
    CDocumentTemplate& calendar = AddType(107, QStringLiteral("CCalendarView"));
    Open(calendar);
    Open(calendar);
    QMenu* window = frame->TopLevelPopup(107, 10);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("&Window"));
    // The Window menu is filled when it is about to show, so the signal is emitted by hand.
    emit window->aboutToShow();
    QStringList items;
    QAction* first = nullptr;
    for (QAction* a : window->actions()) {
        // Only checkable items starting with a mnemonic are open windows; the menu's other
        // commands are skipped.
        if (a->text().startsWith('&') && a->isCheckable()) {
            items << a->text();
            if (!first)
                first = a;
        }
    }
    EXPECT_EQ(items, (QStringList{"&1 Calendar1", "&2 Calendar2"}));
    first->trigger();
    EXPECT_EQ(frame->WindowArea().currentSubWindow()->windowTitle(), QStringLiteral("Calendar1"));
    emit window->aboutToShow(); // filled again, not added to
    int listed = 0;
    for (QAction* a : window->actions())
        listed += a->isCheckable() ? 1 : 0;
    // Two windows give exactly two checkable entries, so a refill replaces the old list.
    EXPECT_EQ(listed, 2);
}

TEST_F(FrameTest, AcceleratorsSitOnTheSharedActions) {
    // Copy carries both accelerators on one shared action.
    EXPECT_TRUE(frame->Action(kCmdCopy)->shortcuts().contains(QKeySequence("Ctrl+Ins")));
    EXPECT_TRUE(frame->Action(kCmdCopy)->shortcuts().contains(QKeySequence("Ctrl+C")));
    EXPECT_EQ(frame->Action(kCmdPrint)->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_TRUE(frame->Action(kCmdUndo)->shortcuts().contains(QKeySequence("Alt+Backspace")));
    EXPECT_EQ(frame->Action(kCmdContextHelp)->shortcut(), QKeySequence("Shift+F1"));
}

TEST_F(FrameTest, ToolbarAndStatusBarCommandsToggleThem) {
    // One toggle hides the toolbar and unchecks its command.
    frame->Action(kCmdViewToolbar)->trigger();
    EXPECT_TRUE(frame->findChild<QToolBar*>(QStringLiteral("105"))->isHidden());
    EXPECT_FALSE(frame->Action(kCmdViewToolbar)->isChecked());
    // Two toggles bring the status bar back, shown and checked.
    frame->Action(kCmdViewStatusBar)->trigger();
    frame->Action(kCmdViewStatusBar)->trigger();
    EXPECT_FALSE(frame->statusBar()->isHidden());
    EXPECT_TRUE(frame->Action(kCmdViewStatusBar)->isChecked());
}

TEST_F(FrameTest, ExitClosesEveryWindowAndTheFrame) {
    CDocumentTemplate& calendar = AddType(107, QStringLiteral("CCalendarView"));
    QPointer<CDocument> doc = &Open(calendar)->Document();
    // Exit hides the frame and closes every window; the document goes once deferred deletions are
    // delivered.
    frame->Action(kCmdExit)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(frame->Documents().OpenWindows().isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(doc.isNull());
}

TEST_F(FrameTest, PrintSetupGoesThroughThePromptsService) {
    // The queued true answers the print setup prompt, and the request is logged as "setup".
    prompts.printAnswers.push_back(true);
    EXPECT_TRUE(frame->Router().Execute(kCmdPrintSetup));
    EXPECT_EQ(prompts.printRequests, QStringList({"setup"}));
}
