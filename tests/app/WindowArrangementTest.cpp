// The document windows inside the main window as a user arranges them: a window opened while
// another is maximized, and the Window menu's Cascade and Tile, with the program's real calendar,
// report and ride editor, at the main window's first size and at 1024x768.
#include "app/ChildFrame.h"
#include "app/CranksheetApp.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "app/ViewFactories.h"
#include "core/DocumentTypes.h"
#include "resources/Commands.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QMdiArea>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One started program per test: SetUp starts it and keeps its main window, and TearDown exits it
// after each test body, so every test begins from a fresh first start.
class WindowArrangement : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance(TestAppOptions()));
        frame = app.MainFrame();
        // Taken before any test resizes the main window, so it holds the size the program first
        // gives it, the first of the two sizes each test tries.
        firstSize = frame->size();
    }
    void TearDown() override {
        CAppState::SetLastBackup(99999999);
        app.ExitInstance();
    }

    // The main window at a size with a calendar, a lifetime report and the ride editor, the
    // calendar maximized.
    void OpenThreeWindows(const QSize& size) {
        // Closing every window first lets a test call this once per size and still end with
        // exactly three windows.
        frame->WindowArea().closeAllSubWindows();
        // A maximized main window keeps its maximized size, so it is made normal before the resize
        // takes effect.
        frame->showNormal();
        frame->resize(size);
        // Lets the window area lay itself out at the new size before any window opens in it.
        QApplication::processEvents();
        ASSERT_NE(frame->OpenDocument(QStringLiteral("CCalendarView")), nullptr);
        // With all windows closed just before, the front one is the calendar just opened.
        Windows().front()->showMaximized();
        frame->ExecuteCommand(kCmdStatsLifetime);
        frame->OpenRideEditor(0, RideAction::None);
        QApplication::processEvents();
        ASSERT_EQ(Windows().size(), 3);
    }
    // The tests take front() as the first window opened and back() as the latest.
    QList<CChildFrame*> Windows() const { return frame->Documents().OpenWindows(); }
    // Subwindows sit on the area's viewport, so their geometry and this rectangle, which starts at
    // 0,0, share one coordinate system.
    QRect Area() const { return frame->WindowArea().viewport()->rect(); }

    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    CMainFrame* frame = nullptr;
    QSize firstSize;
};

} // namespace

// Each listed view class must give both a document and a view maker; an unknown class gives no
// view maker.
TEST_F(WindowArrangement, EveryDocumentTypeOpensAWindowWithItsOwnView) {
    for (const DocumentTypeRow& row : DocumentTypeRows()) {
        const QString viewClass = QString::fromLatin1(row.viewClass);
        const ViewFactory factory = FindViewFactory(viewClass);
        EXPECT_TRUE(factory.makeDocument && factory.makeView) << row.viewClass;
    }
    EXPECT_FALSE(FindViewFactory(QStringLiteral("CNoSuchView")).makeView);
}

TEST_F(WindowArrangement, AWindowOpenedOverAMaximizedOneIsMaximizedToo) {
    for (const QSize& size : {firstSize, QSize(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        frame->WindowArea().closeAllSubWindows();
        frame->resize(size);
        ASSERT_NE(frame->OpenDocument(QStringLiteral("CCalendarView")), nullptr);
        Windows().front()->showMaximized();
        // A report, a second calendar and the ride editor, each opened over the maximized one.
        const std::function<void()> opens[] = {
            [&] { frame->ExecuteCommand(kCmdStatsLifetime); },
            [&] { frame->OpenDocument(QStringLiteral("CCalendarView")); },
            [&] { frame->OpenRideEditor(0, RideAction::None); }};
        for (const auto& open : opens) {
            open();
            QApplication::processEvents();
            // The window just opened is the last in the list.
            CChildFrame* opened = Windows().back();
            SCOPED_TRACE(opened->windowTitle().toStdString());
            EXPECT_EQ(frame->WindowArea().activeSubWindow(), opened);
            EXPECT_TRUE(opened->isMaximized());
            // Containment rather than equality lets a maximized window's frame reach past the
            // visible area.
            EXPECT_TRUE(opened->geometry().contains(Area()));
        }
    }
}

TEST_F(WindowArrangement, CascadeAndTileGiveWindowsOfUsableSize) {
    for (const QSize& size : {firstSize, QSize(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        OpenThreeWindows(size);
        const QRect area = Area();

        // Cascaded windows must not be maximized, must stay inside the area, must each be at least
        // half its width and height, and must not share a top-left corner.
        frame->ExecuteCommand(kCmdWindowCascade);
        QApplication::processEvents();
        QList<QPoint> corners;
        for (CChildFrame* window : Windows()) {
            const QRect g = window->geometry();
            SCOPED_TRACE(window->windowTitle().toStdString());
            EXPECT_FALSE(window->isMaximized());
            EXPECT_TRUE(area.contains(g));
            EXPECT_GE(g.width(), area.width() / 2);
            EXPECT_GE(g.height(), area.height() / 2);
            EXPECT_FALSE(corners.contains(g.topLeft()));
            corners << g.topLeft();
        }

        // Tiling the three windows must leave each at least a third of the area each way and no
        // two overlapping: for an area 900 wide, each is at least 300 wide.
        frame->ExecuteCommand(kCmdWindowTile);
        QApplication::processEvents();
        const QList<CChildFrame*> windows = Windows();
        for (CChildFrame* window : windows) {
            const QRect g = window->geometry();
            SCOPED_TRACE(window->windowTitle().toStdString());
            EXPECT_TRUE(area.contains(g));
            EXPECT_GE(g.width(), area.width() / 3);
            EXPECT_GE(g.height(), area.height() / 3);
            for (CChildFrame* other : windows)
                EXPECT_TRUE(other == window || !other->geometry().intersects(g));
        }
    }
}
