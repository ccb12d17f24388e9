// The road of one ride through the running program: a newcomer adds a cyclist and a course, makes
// the cyclist current, adds a ride from the calendar's day, edits and deletes it, and the calendar
// and the lifetime report follow each step.
#include "app/CranksheetApp.h"
#include "app/FeatureWindows.h"
#include "platform/Clock.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace driver;
using namespace ride;
const QDate kToday(2026, 12, 14);

QString TodaysDistance(CCalendarView& calendar) {
    return DayDistance(calendar, kToday);
}

} // namespace

TEST(RoadOfARide, FromTheCalendarsDayToTheReportsAndBack) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    FixedClock clock(QDateTime(kToday, QTime(9, 0)));
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    ASSERT_TRUE(prompts.messages.isEmpty());

    AddCyclist(frame, QStringLiteral("Ann"));
    AddThroughSetupList(frame, kCmdSetupCourses, kSetupCoursesDlg, kEditCourseDlg,
                        QStringLiteral("River Loop"));
    ChooseCyclist(frame, QStringLiteral("Ann"));
    EXPECT_EQ(app.AppState().CurCyclistName(), QStringLiteral("Ann"));

    // The start-up calendar, opened before any cyclist was chosen, now shows Ann's rides.
    CCalendarView* calendar = Calendar(frame);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->TitleText(), QStringLiteral("Ann rides for December, 2026"));
    EXPECT_EQ(TodaysDistance(*calendar), QString());
    ASSERT_TRUE(frame.Router().Execute(kCmdStatsLifetime));
    EXPECT_EQ(LifetimeDistance(frame), QString());

    // Add a ride on today's square, as the calendar's "Add" does.
    CChildFrame* window = OpenRideEditor(frame, 12142026, RideAction::Add);
    ASSERT_NE(window, nullptr);
    auto* editor = dynamic_cast<CCranksheetView*>(window->View());
    ASSERT_NE(editor, nullptr);
    prompts.messages.clear();
    TypeDistanceAndSave(*editor, QStringLiteral("25"));
    EXPECT_EQ(prompts.Texts(), QStringList({"Changes Saved"}));
    EXPECT_EQ(TodaysDistance(*calendar), QStringLiteral("25.00"));
    EXPECT_EQ(LifetimeDistance(frame), QStringLiteral("25.00"));

    // Edit it.
    QTest::mouseClick(editor->findChild<QPushButton*>(QString::number(kEditButton)),
                      Qt::LeftButton);
    TypeDistanceAndSave(*editor, QStringLiteral("30.5"));
    EXPECT_EQ(TodaysDistance(*calendar), QStringLiteral("30.50"));
    EXPECT_EQ(LifetimeDistance(frame), QStringLiteral("30.50"));

    // Delete it (the confirmation is answered with the default button).
    QTest::mouseClick(editor->findChild<QPushButton*>(QString::number(kDeleteButton)),
                      Qt::LeftButton);
    EXPECT_EQ(TodaysDistance(*calendar), QString());
    EXPECT_EQ(LifetimeDistance(frame), QString());

    app.ExitInstance();
}
