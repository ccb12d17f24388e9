// Changing the current cyclist while windows are open: the start-up calendar, a lifetime report
// and the ride editor all move to the new cyclist's rides at once, and a ride added afterwards is
// filed under the cyclist the editor shows.
#include "app/CranksheetApp.h"
#include "app/FeatureWindows.h"
#include "db/Tables.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QMdiArea>
#include <gtest/gtest.h>

namespace {

using namespace driver;
using namespace ride;
const QDate kToday(2026, 12, 14);
constexpr int kTodayNumber = 12142026;

// The cyclist IDs of the rides stored today, in ID order.
std::vector<qint64> TodaysRideCyclists() {
    CCranksheetSet rides;
    std::vector<qint64> cyclists;
    if (!rides.Open(QStringLiteral("SELECT * FROM Rides WHERE StartDate = ? ORDER BY ID"),
                    {kTodayNumber}))
        return cyclists;
    for (; !rides.IsEOF(); rides.MoveNext())
        cyclists.push_back(rides.GetLong(QStringLiteral("CyclistID")));
    return cyclists;
}

} // namespace

TEST(CyclistChange, EveryOpenWindowFollowsTheNewCyclist) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    FixedClock clock(QDateTime(kToday, QTime(9, 0)));
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    CCalendarView* calendar = Calendar(frame); // opened while there is no current cyclist
    ASSERT_NE(calendar, nullptr);

    AddCyclist(frame, QStringLiteral("Ann")); // ID 100
    AddCyclist(frame, QStringLiteral("Bob")); // ID 101
    ChooseCyclist(frame, QStringLiteral("Ann"));
    CChildFrame* window = OpenRideEditor(frame, kTodayNumber, RideAction::Add);
    ASSERT_NE(window, nullptr);
    auto* editor = dynamic_cast<CCranksheetView*>(window->View());
    ASSERT_NE(editor, nullptr);
    TypeDistanceAndSave(*editor, QStringLiteral("25"));
    ASSERT_TRUE(frame.Router().Execute(kCmdStatsLifetime));
    EXPECT_EQ(DayDistance(*calendar, kToday), QStringLiteral("25.00"));
    EXPECT_EQ(LifetimeDistance(frame), QStringLiteral("25.00"));

    // Bob has no rides yet: every window shows his empty log, named for him.
    ChooseCyclist(frame, QStringLiteral("Bob"));
    EXPECT_EQ(calendar->CalendarDoc().CyclistName(), QStringLiteral("Bob"));
    EXPECT_EQ(DayDistance(*calendar, kToday), QString());
    EXPECT_EQ(LifetimeDistance(frame), QString());
    EXPECT_EQ(ViewsOf<CRiderStatsView>(frame).front()->StatsDocument().Title(),
              QStringLiteral("Lifetime Rider Statistics for Bob"));
    EXPECT_EQ(FieldText(*editor, kCyclistName), QStringLiteral("Bob"));
    EXPECT_EQ(editor->Editor().CyclistDayCount(), 0);
    EXPECT_FALSE(RideEditState().Showing());

    // His first ride is filed under him and shows everywhere.
    frame.WindowArea().setActiveSubWindow(window);
    ClickButton(*editor, kAddNewButton);
    TypeDistanceAndSave(*editor, QStringLiteral("10"));
    EXPECT_EQ(TodaysRideCyclists(), (std::vector<qint64>{100, 101}));
    EXPECT_EQ(DayDistance(*calendar, kToday), QStringLiteral("10.00"));
    EXPECT_EQ(LifetimeDistance(frame), QStringLiteral("10.00"));

    // Back to Ann: her ride again, in every window.
    ChooseCyclist(frame, QStringLiteral("Ann"));
    EXPECT_EQ(DayDistance(*calendar, kToday), QStringLiteral("25.00"));
    EXPECT_EQ(LifetimeDistance(frame), QStringLiteral("25.00"));
    EXPECT_EQ(FieldText(*editor, kCyclistName), QStringLiteral("Ann"));
    EXPECT_EQ(editor->Editor().CyclistDayCount(), 1);
    EXPECT_EQ(FieldText(*editor, kDistance), QStringLiteral("25.00"));

    CAppState::SetLastBackup(99999999);
    app.ExitInstance();
}
