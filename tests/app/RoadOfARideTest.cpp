// The road of one ride through the running program: a newcomer adds a cyclist and a course, makes
// the cyclist current, adds a ride from the calendar's day, edits and deletes it, and the calendar
// and the lifetime report follow each step.
#include "app/ChildFrame.h"
#include "app/CranksheetApp.h"
#include "app/DocumentRegistry.h"
#include "app/FeatureWindows.h"
#include "app/MainFrame.h"
#include "db/Tables.h"
#include "platform/Clock.h"
#include "reports/CalendarDoc.h"
#include "reports/CalendarView.h"
#include "reports/RiderStatsDoc.h"
#include "reports/RiderStatsView.h"
#include "resources/Commands.h"
#include "rides/CranksheetView.h"
#include "rides/RideControls.h"
#include "tests/setup/DialogDriver.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace ride;
constexpr int kListAdd = 1040, kListName = 1006, kClose = 2, kOk = 1, kCyclistCombo = 1239;
const QDate kToday(2026, 12, 14);

// Adds an item through a setup list (161 courses, 171 cyclists) and its edit dialog.
void AddThroughSetupList(CMainFrame& frame, int command, int listId, int editId,
                         const QString& name) {
    WhenShown(listId, [=](QDialog& list) {
        WhenShown(editId, [=](QDialog& edit) {
            TypeInto(edit, kListName, name);
            Click(edit, kOk);
        });
        Click(list, kListAdd);
        Click(list, kClose);
    });
    ASSERT_TRUE(frame.Router().Execute(command));
}

CCalendarView* Calendar(CMainFrame& frame) {
    for (CChildFrame* window : frame.Documents().OpenWindows())
        if (auto* view = dynamic_cast<CCalendarView*>(window->View()))
            return view;
    return nullptr;
}

// The calendar's first value line (total distance) on today's square.
QString TodaysDistance(CCalendarView& calendar) {
    const CCalendarDoc& doc = calendar.CalendarDoc();
    for (int cell = 0; cell < CCalendarDoc::kGridDays; ++cell)
        if (doc.GridDate(cell) == kToday)
            return doc.Day(cell).values[0];
    return QStringLiteral("not in the grid");
}

QString LifetimeDistance(CMainFrame& frame) {
    for (CChildFrame* window : frame.Documents().OpenWindows())
        if (auto* view = dynamic_cast<CRiderStatsView*>(window->View()))
            return view->StatsDocument().Results()[0].valueText;
    return QStringLiteral("no report");
}

void TypeDistanceAndSave(CCranksheetView& editor, const QString& distance) {
    auto* field = editor.findChild<QLineEdit*>(QString::number(kDistance));
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, distance);
    QTest::mouseClick(editor.findChild<QPushButton*>(QString::number(kOkButton)), Qt::LeftButton);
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

    AddThroughSetupList(frame, kCmdSetupCyclists, 171, 172, QStringLiteral("Ann"));
    AddThroughSetupList(frame, kCmdSetupCourses, 161, 162, QStringLiteral("River Loop"));
    WhenShown(173, [](QDialog& dlg) {
        auto* list = Control<QComboBox>(dlg, kCyclistCombo);
        list->setCurrentIndex(list->findText(QStringLiteral("Ann")));
        Click(dlg, kOk);
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdChangeCyclist));
    EXPECT_EQ(app.AppState().CurCyclistName(), QStringLiteral("Ann"));

    CCalendarView* calendar = Calendar(frame);
    ASSERT_NE(calendar, nullptr);
    // The start-up calendar was opened before any cyclist was chosen; a new one shows Ann's rides.
    frame.WindowArea().closeAllSubWindows();
    ASSERT_NE(frame.Documents().OpenNewWindow(*frame.Documents().FindType("CCalendarView")),
              nullptr);
    calendar = Calendar(frame);
    ASSERT_NE(calendar, nullptr);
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
