// The Select Report dialog and the nine report commands behind it: what each command offers and
// opens, the dialog's choices and results, and the commands in the running program.
#include "reports/ReportLauncher.h"
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "reports/SelectReportDlg.h"
#include "reports/charts/ChartGraphReportView.h"
#include "reports/tables/TableReportView.h"
#include "resources/Commands.h"
#include "tests/reports/TableReportFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestApp.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using Dlg = CSelectReportDlg;

// Finds a radio button whose object name is its numeric id; the callers use the result without a
// null check.
QRadioButton* Radio(QDialog& dialog, int id) {
    return dialog.findChild<QRadioButton*>(QString::number(id));
}

// The ids of the enabled and of the checked buttons among the chart choices.
struct ChartChoices {
    // Both lists follow the order of the loop in Choices, and the defaulted equality compares them
    // element by element, so that order matters.
    QList<int> enabled;
    QList<int> checked;
    bool operator==(const ChartChoices&) const = default;
};
// Visits the four measure buttons and then the three chart-type buttons, recording which are
// enabled and which are checked.
ChartChoices Choices(QDialog& dialog) {
    ChartChoices c;
    for (int id : {Dlg::kDistanceId, Dlg::kTimeId, Dlg::kRidesId, Dlg::kElevationId, Dlg::kPieId,
                   Dlg::kBarId, Dlg::kLineId}) {
        if (Radio(dialog, id)->isEnabled())
            c.enabled << id;
        if (Radio(dialog, id)->isChecked())
            c.checked << id;
    }
    return c;
}

// Finds the command entry with this id; if there is none, it records a failure and returns the
// first entry so the test can go on.
const ReportCommand& Command(int id) {
    for (const ReportCommand& c : ReportCommands())
        if (c.command == id)
            return c;
    ADD_FAILURE() << id;
    return ReportCommands().first();
}

} // namespace

TEST(ReportLauncher, EachCommandOpensItsReportWithItsTitles) {
    struct Case {
        int command;
        QString view;
        int kind;
        int disabledMeasures, disabledCharts;
        QString window, report;
    };
    // The window titles for bike reports have no leading blank and the others do, yet every report
    // title comes out as the name, one blank and the rest.
    const QString bike = TableReportViews::kBike, dist = TableReportViews::kDistances;
    const QString year = QStringLiteral(": For Year 2003 "), life = QStringLiteral(": Life Time ");
    const Case cases[] = {
        {kCmdBikeStatsAllYears, bike, 0, 0, 0, "Bike Statistics Report" + life,
         "Ann Bike Statistics Report" + life},
        {kCmdBikeStatsYtd, bike, 0, 0, 0, "Bike Statistics Report" + year,
         "Ann Bike Statistics Report" + year},
        {kCmdDistancesAllYearsKm, dist, 5, 6, 0, " Distances Report Kilometers" + life,
         "Ann Distances Report Kilometers" + life},
        {kCmdDistancesAllYearsMiles, dist, 4, 6, 0, " Distances Report Miles" + life,
         "Ann Distances Report Miles" + life},
        {kCmdDistancesYtdKm, dist, 5, 6, 0, " Distances Report Kilometers" + year,
         "Ann Distances Report Kilometers" + year},
        {kCmdDistancesYtdMiles, dist, 4, 6, 0, " Distances Report Miles" + year,
         "Ann Distances Report Miles" + year},
        {kCmdMonthStatsAllYears, TableReportViews::kMonthlyAllYears, 0, 0, 3,
         " Monthly Statistics Report All Years" + life,
         "Ann Monthly Statistics Report All Years" + life},
        {kCmdAllYearsTotals, TableReportViews::kAllYears, 0, 0, 0,
         " Yearly Statistics Report" + life, "Ann Yearly Statistics Report" + life},
        {kCmdMonthStatsYtd, TableReportViews::kMonthsInAYear, 0, 0, 0,
         " Monthly Statistics Report" + year, "Ann Monthly Statistics Report" + year},
    };
    // Cases are looked up by command id, so this count check makes sure that every listed command
    // has a case.
    ASSERT_EQ(ReportCommands().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ReportCommand& command = Command(c.command);
        EXPECT_EQ(command.disabledMeasures, c.disabledMeasures);
        EXPECT_EQ(command.disabledCharts, c.disabledCharts);
        // The plan is made for cyclist 7, named Ann, in 2003.
        const ReportLaunch launch = PlanReport(command, 7, QStringLiteral("Ann"), 2003);
        EXPECT_EQ(launch.viewClass, c.view);
        EXPECT_EQ(launch.request.kind, c.kind);
        EXPECT_EQ(launch.request.windowTitle, c.window);
        EXPECT_EQ(launch.request.reportTitle, c.report);
        // A window title ending in the Life Time suffix marks an all-years report, which selects
        // all of cyclist 7's rides; every other report selects only 2003.
        EXPECT_EQ(launch.request.selection, c.window.endsWith(life) ? RideSelection::AllYears(7)
                                                                    : RideSelection::Year(7, 2003));
    }
}

TEST(ReportLauncher, AGraphicChoiceOpensAChartTitledWithItsMeasure) {
    struct Case {
        int command, measure, chart;
        QString window, report;
        ChartType type;
        int kind;
    };
    const QString year = QStringLiteral(": For Year 2003 "), life = QStringLiteral(": Life Time ");
    // Going by the titles, measures 1 to 4 are Distance, Riding Time, Elevation and Number Of
    // Rides, and charts 1 to 3 are Pie, Bar and Line.
    const Case cases[] = {
        // The period suffix ends with a blank, so two stand before "Total".
        {kCmdBikeStatsYtd, 1, 1, "Bike Statistics Report" + year,
         "Ann Bike Statistics Report: For Year 2003  Total Distance", ChartType::Pie, 1},
        {kCmdBikeStatsAllYears, 2, 2, "Bike Statistics Report" + life,
         "Ann Bike Statistics Report" + life + " Total Riding Time", ChartType::Bar, 1},
        {kCmdMonthStatsYtd, 3, 3, " Monthly Statistics Report" + year,
         "Ann Monthly Statistics Report" + year + " Total Elevation", ChartType::Line, 2},
        {kCmdMonthStatsAllYears, 4, 3, " Monthly Statistics Report All Years" + life,
         "Ann Monthly Statistics Report All Years" + life + " Total Number Of Rides",
         ChartType::Line, 3},
        {kCmdDistancesYtdKm, 1, 2, " Distances Report Kilometers" + year,
         "Ann Distances Report Kilometers" + year + " Total Distance", ChartType::Bar, 5},
        {kCmdAllYearsTotals, 4, 1, " Yearly Statistics Report" + life,
         "Ann Yearly Statistics Report" + life + " Total Number Of Rides", ChartType::Pie, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        const ReportLaunch launch =
            PlanReport(Command(c.command), 7, QStringLiteral("Ann"), 2003, c.measure, c.chart);
        EXPECT_EQ(launch.viewClass, kChartGraphReportView);
        EXPECT_EQ(launch.request.windowTitle, c.window);
        EXPECT_EQ(launch.request.reportTitle, c.report);
        ASSERT_TRUE(launch.chart);
        // The chart takes the report title, so the measure named in the title also heads the
        // chart.
        EXPECT_EQ(launch.chart->title, c.report);
        EXPECT_EQ(static_cast<int>(launch.chart->measure), c.measure);
        EXPECT_EQ(launch.chart->type, c.type);
        EXPECT_EQ(launch.chart->kind, c.kind);
    }
    // When no measure or chart is passed, the plan has no chart.
    EXPECT_FALSE(PlanReport(Command(kCmdBikeStatsYtd), 7, QStringLiteral("Ann"), 2003).chart);
}

TEST(SelectReportDlg, GraphicOffersTheAllowedChoicesAndTextClearsThem) {
    struct Case {
        int disabledMeasures, disabledCharts;
        ChartChoices graphic;
    };
    // When nothing is disabled, Distance and Pie are checked; in the last case the defaults move
    // to the first enabled measure and chart, Rides and Bar.
    const Case cases[] = {
        {0,
         0,
         {{Dlg::kDistanceId, Dlg::kTimeId, Dlg::kRidesId, Dlg::kElevationId, Dlg::kPieId,
           Dlg::kBarId, Dlg::kLineId},
          {Dlg::kDistanceId, Dlg::kPieId}}},
        // the distance reports
        {Dlg::kNoTime | Dlg::kNoElevation,
         0,
         {{Dlg::kDistanceId, Dlg::kRidesId, Dlg::kPieId, Dlg::kBarId, Dlg::kLineId},
          {Dlg::kDistanceId, Dlg::kPieId}}},
        // the monthly report of all years
        {0,
         Dlg::kNoPie | Dlg::kNoBar,
         {{Dlg::kDistanceId, Dlg::kTimeId, Dlg::kRidesId, Dlg::kElevationId, Dlg::kLineId},
          {Dlg::kDistanceId, Dlg::kLineId}}},
        {Dlg::kNoDistance | Dlg::kNoTime,
         Dlg::kNoPie,
         {{Dlg::kRidesId, Dlg::kElevationId, Dlg::kBarId, Dlg::kLineId},
          {Dlg::kRidesId, Dlg::kBarId}}},
    };
    for (const Case& c : cases) {
        // Joining the two masks into one number only serves to tell the cases apart in the trace.
        SCOPED_TRACE(c.disabledMeasures * 10 + c.disabledCharts);
        // The two masks come last in the settings, and 2026 is the year placed in the year box.
        Dlg dialog({QStringLiteral("Ann Bike Statistics Report"), false, 1, c.disabledMeasures,
                    c.disabledCharts},
                   2026);
        EXPECT_EQ(dialog.windowTitle(), "Ann Bike Statistics Report");
        EXPECT_TRUE(Radio(dialog, Dlg::kTextReportId)->isChecked());
        // While the text report is chosen, every chart button is disabled and unchecked.
        EXPECT_EQ(Choices(dialog), ChartChoices{});
        Radio(dialog, Dlg::kGraphicReportId)->click();
        EXPECT_EQ(Choices(dialog), c.graphic);
        // Going back to text clears the choices, and choosing graphic again restores the same
        // defaults.
        Radio(dialog, Dlg::kTextReportId)->click();
        EXPECT_EQ(Choices(dialog), ChartChoices{});
        Radio(dialog, Dlg::kGraphicReportId)->click();
        EXPECT_EQ(Choices(dialog), c.graphic);
    }
}

TEST(SelectReportDlg, ViewReportReadsYearMeasureAndChartType) {
    struct Case {
        QString year;
        QList<int> clicks; // after "Graphic Report" when not empty
        int expectedYear, measure, chart;
    };
    // Blanks around the year are trimmed and 9999 is accepted; a text report returns 0 for measure
    // and chart, and a measure clicked alone keeps the Pie default.
    const Case cases[] = {
        {"2003", {}, 2003, 0, 0},
        {" 9999 ", {}, 9999, 0, 0},
        {"2004", {Dlg::kDistanceId}, 2004, 1, 1},
        {"2004", {Dlg::kTimeId, Dlg::kBarId}, 2004, 2, 2},
        {"2004", {Dlg::kElevationId, Dlg::kLineId}, 2004, 3, 3},
        {"2004", {Dlg::kRidesId, Dlg::kPieId}, 2004, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year.toStdString() + " " + std::to_string(c.clicks.size()));
        Dlg dialog({QString(), false, 1, 0, 0}, 2026);
        auto* year = dialog.findChild<QLineEdit*>(QString::number(Dlg::kYearId));
        EXPECT_EQ(year->text(), "2026");
        year->setText(c.year);
        if (!c.clicks.isEmpty()) {
            Radio(dialog, Dlg::kGraphicReportId)->click();
            for (int id : c.clicks)
                Radio(dialog, id)->click();
        }
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Year(), c.expectedYear);
        EXPECT_EQ(dialog.MeasureChosen(), c.measure);
        EXPECT_EQ(dialog.ChartChosen(), c.chart);
    }
}

// The year box takes a whole year only, with the message of every year prompt ("20x6" is no year
// 20); the dialog stays open on the box.
TEST(SelectReportDlg, AYearThatIsNoWholeYearIsRefused) {
    ScriptedPrompts prompts;
    // The texts include 0 and 10000 on either side of the allowed range, a value beyond 32 bits,
    // and an empty text.
    for (const char* text : {"20x6", "2003abc", "abc", "0", "10000", "99999999999", ""}) {
        Dlg dialog({QString(), false, 1, 0, 0}, 2026);
        dialog.show();
        auto* year = dialog.findChild<QLineEdit*>(QString::number(Dlg::kYearId));
        year->setText(QString::fromLatin1(text));
        // Messages are cleared just before accept, so only the refusal counts.
        prompts.messages.clear();
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << text;
        EXPECT_EQ(prompts.Texts(), QStringList{"Please enter a year from 1 to 9999."}) << text;
        // The check on focus needs the dialog to be shown, which happens at the top of the loop.
        EXPECT_EQ(dialog.focusWidget(), year) << text;
    }
}

TEST(SelectReportDlg, AllYearsDisablesTheYearAndOffersCharts) {
    // An all-years report leaves no year to type, but charts stay on offer.
    Dlg dialog({QStringLiteral("x"), true, 6, 0, 0}, 2026);
    EXPECT_FALSE(dialog.findChild<QLineEdit*>(QString::number(Dlg::kYearId))->isEnabled());
    EXPECT_TRUE(Radio(dialog, Dlg::kGraphicReportId)->isEnabled());
}

TEST(ReportLauncherApp, CommandsOpenTheirReportsAndCancelOpensNothing) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    // The plans below are built for this cyclist id and name.
    app.AppState().SetCurCyclistID(1);
    app.AppState().SetCurCyclistName(QStringLiteral("Ann"));
    // Counts the open child windows, so each command can be checked for adding exactly one.
    const auto windows = [&] { return frame.Documents().OpenWindows().size(); };
    const int before = windows();

    // The answer is registered before Execute runs the modal dialog; rejecting it still counts as
    // a handled command but opens no window.
    AnswerNextDialog([](QDialog& d) { d.reject(); });
    ASSERT_TRUE(frame.Router().Execute(kCmdAllYearsTotals));
    EXPECT_EQ(windows(), before);

    for (const ReportCommand& command : ReportCommands()) {
        SCOPED_TRACE(command.command);
        const int open = windows();
        AnswerNextDialog([](QDialog& d) {
            // A year far beyond any ride finds none.
            d.findChild<QLineEdit*>(QString::number(Dlg::kYearId))->setText("6295");
            d.accept();
        });
        ASSERT_TRUE(frame.Router().Execute(command.command));
        ASSERT_EQ(windows(), open + 1);
        CChildFrame* window = frame.Documents().OpenWindows().last();
        // All-years commands are planned with year 0 and the others with 6295, matching what the
        // dialog was given.
        const ReportLaunch launch =
            PlanReport(command, 1, QStringLiteral("Ann"), command.allYears ? 0 : 6295);
        EXPECT_EQ(window->windowTitle(), launch.request.windowTitle);
        // Choosing the text report opens a table view.
        auto* view = dynamic_cast<CTableReportView*>(window->View());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ReportTitle(), launch.request.reportTitle);

        // The same command as a chart: the first offered measure and chart type.
        AnswerNextDialog([](QDialog& d) {
            d.findChild<QLineEdit*>(QString::number(Dlg::kYearId))->setText("6295");
            Radio(d, Dlg::kGraphicReportId)->click();
            d.accept();
        });
        ASSERT_TRUE(frame.Router().Execute(command.command));
        ASSERT_EQ(windows(), open + 2);
        window = frame.Documents().OpenWindows().last();
        // Kind 3 is the monthly report of all years, whose Pie and Bar are disabled, so Line is
        // offered first; for every other command Pie comes first, and Distance is expected as the
        // first measure of all of them.
        const int chartType = command.kind == 3 ? Dlg::kLine : Dlg::kPie;
        const ReportLaunch chart =
            PlanReport(command, 1, QStringLiteral("Ann"), command.allYears ? 0 : 6295,
                       Dlg::kDistance, chartType);
        EXPECT_EQ(window->windowTitle(), chart.request.windowTitle);
        auto* chartView = dynamic_cast<CChartGraphReportView*>(window->View());
        ASSERT_NE(chartView, nullptr);
        EXPECT_EQ(chartView->Params().title, chart.request.reportTitle);
        EXPECT_EQ(chartView->Params().kind, command.kind);
        EXPECT_EQ(static_cast<int>(chartView->Params().type), chartType);
    }
    // No prompt of any kind may appear while the commands run, and the joined texts are printed if
    // one does.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
    app.ExitInstance();
}
