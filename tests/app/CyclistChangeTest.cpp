// Changing the current cyclist while windows are open: the start-up calendar, a lifetime report
// and the ride editor all move to the new cyclist's rides at once, and a ride added afterwards is
// filed under the cyclist the editor shows; the table reports, charts, ride lists and the course
// report do too, each heading naming the cyclist it now shows.
#include "app/CranksheetApp.h"
#include "app/FeatureWindows.h"
#include "db/Tables.h"
#include "reports/SelectReportDlg.h"
#include "reports/charts/ChartGraphReportView.h"
#include "reports/page/RecordingSurface.h"
#include "reports/tables/TableReportView.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QMdiArea>
#include <QRadioButton>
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

// The last window opened: its view, of the class expected.
template <typename View> View* LastView(CMainFrame& frame) {
    return dynamic_cast<View*>(frame.Documents().OpenWindows().last()->View());
}

// "YTD Month Stats" for this year, as a table or as a bar chart of distance.
void OpenMonthStats(CMainFrame& frame, bool chart) {
    WhenShown(CSelectReportDlg::kDialogId, [chart](QDialog& dialog) {
        if (chart) {
            Control<QRadioButton>(dialog, CSelectReportDlg::kGraphicReportId)->click();
            Control<QRadioButton>(dialog, CSelectReportDlg::kBarId)->click();
        }
        dialog.accept();
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdMonthStatsYtd));
}

// What the chart draws: its texts.
QStringList ChartTexts(CChartGraphReportView& chart) {
    CRecordingSurface screen({.printer = false});
    chart.DrawPass(screen);
    QStringList texts;
    for (const auto& t : screen.texts)
        texts << t.text;
    return texts;
}

} // namespace

// The program started on an empty log today, with no current cyclist.
class CyclistChange : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.InitInstance(TestAppOptions())); }
    void TearDown() override {
        CAppState::SetLastBackup(99999999);
        app.ExitInstance();
    }

    TempEnvironment env;
    ScriptedPrompts prompts;
    FixedClock clock{QDateTime(kToday, QTime(9, 0))};
    CCranksheetApp app;
};

TEST_F(CyclistChange, EveryOpenWindowFollowsTheNewCyclist) {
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
}

TEST_F(CyclistChange, ReportsChartsAndListsFollowTheNewCyclistAndNameIt) {
    CMainFrame& frame = *app.MainFrame();
    AddCyclist(frame, QStringLiteral("Ann"));
    AddCyclist(frame, QStringLiteral("Bob"));
    AddThroughSetupList(frame, kCmdSetupCourses, kSetupCoursesDlg, kEditCourseDlg,
                        QStringLiteral("Lake Loop"));
    ChooseCyclist(frame, QStringLiteral("Ann"));
    CChildFrame* window = OpenRideEditor(frame, kTodayNumber, RideAction::Add);
    ASSERT_NE(window, nullptr);
    TypeDistanceAndSave(*dynamic_cast<CCranksheetView*>(window->View()), QStringLiteral("25"));

    // Ann's monthly table and chart, her list of the year and her course report.
    OpenMonthStats(frame, false);
    auto* table = LastView<CTableReportView>(frame);
    ASSERT_NE(table, nullptr);
    OpenMonthStats(frame, true);
    auto* chart = LastView<CChartGraphReportView>(frame);
    ASSERT_NE(chart, nullptr);
    WhenShown(142, [](QDialog& dialog) { dialog.accept(); }); // the year prompt: this year
    ASSERT_TRUE(frame.Router().Execute(kCmdRidesForYear));
    auto* list = LastView<CTableReportView>(frame);
    ASSERT_NE(list, nullptr);
    WhenShown(152, [](QDialog& dialog) { dialog.accept(); }); // the course and its day
    ASSERT_TRUE(frame.Router().Execute(kCmdCourseStats));
    auto* course = LastView<CTableReportView>(frame);
    ASSERT_NE(course, nullptr);

    struct Shown {
        QString tableTitle, december, chartTitle, chartDecember, listTitle, listFirst, courseTitle;
    };
    auto shown = [&] {
        return Shown{table->ReportTitle(),  table->Report().Text().Row(11).value(1),
                     chart->Params().title, QString::number(chart->Series().items.value(11).miles),
                     list->ReportTitle(),   list->Report().Text().Row(0).value(0),
                     course->ReportTitle()};
    };
    const Shown ann = shown();
    EXPECT_EQ(ann.tableTitle, "Ann Monthly Statistics Report: For Year 2026 ");
    EXPECT_EQ(ann.december, "25.00 mi");
    EXPECT_EQ(ann.chartTitle, "Ann Monthly Statistics Report: For Year 2026  Total Distance");
    EXPECT_EQ(ann.chartDecember, "25");
    EXPECT_EQ(ann.listTitle, "2026 List of Rides for Ann");
    EXPECT_EQ(ann.listFirst, "12/14/2026");
    EXPECT_EQ(ann.courseTitle, "Ann Course Report: Lake Loop since 1/01/2026");
    EXPECT_TRUE(list->Report().Note().isEmpty());

    // Bob has no rides: every report shows his empty year, named for him, and says so.
    ChooseCyclist(frame, QStringLiteral("Bob"));
    const Shown bob = shown();
    EXPECT_EQ(bob.tableTitle, "Bob Monthly Statistics Report: For Year 2026 ");
    EXPECT_EQ(bob.december, "0.00 mi");
    EXPECT_EQ(table->Report().Note(), "No rides in 2026 for Bob");
    EXPECT_EQ(bob.chartTitle, "Bob Monthly Statistics Report: For Year 2026  Total Distance");
    EXPECT_EQ(bob.chartDecember, "0");
    EXPECT_EQ(ChartTexts(*chart),
              (QStringList{bob.chartTitle, QStringLiteral("No rides in 2026 for Bob")}));
    EXPECT_EQ(bob.listTitle, "2026 List of Rides for Bob");
    EXPECT_EQ(list->Report().Note(), "No rides in 2026 for Bob");
    EXPECT_EQ(bob.courseTitle, "Bob Course Report: Lake Loop since 1/01/2026");
    EXPECT_EQ(course->Report().Note(), "No rides on Lake Loop since 1/01/2026 for Bob");
    // The window titles name the period, as before.
    EXPECT_EQ(table->Document().Title(), " Monthly Statistics Report: For Year 2026 ");
    EXPECT_EQ(list->Document().Title(), "List of Rides for Year: 2026");

    // Back to Ann: her ride again everywhere.
    ChooseCyclist(frame, QStringLiteral("Ann"));
    const Shown again = shown();
    EXPECT_EQ(again.tableTitle, ann.tableTitle);
    EXPECT_EQ(again.december, ann.december);
    EXPECT_EQ(again.chartTitle, ann.chartTitle);
    EXPECT_EQ(again.chartDecember, ann.chartDecember);
    EXPECT_EQ(again.listTitle, ann.listTitle);
    EXPECT_EQ(again.listFirst, ann.listFirst);
    EXPECT_EQ(again.courseTitle, ann.courseTitle);
    for (const auto& message : prompts.messages) // "Changes Saved" of the setup lists only
        EXPECT_NE(message.icon, platform::MsgIcon::Error) << message.text.toStdString();
}
