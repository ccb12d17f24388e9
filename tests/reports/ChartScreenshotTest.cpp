// Saves pictures of every chart type of every report kind over the generated ride log of 10,000
// rides, for a developer to look at: set CRANKSHEET_SCREENSHOT_DIR to a folder and run this test.
// Each chart is saved as chart-<kind>-<type>.png (the program's window); the bar chart of the
// bikes and the year lines are also printed to PDF. Without the variable the test is skipped.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "reports/ReportLauncher.h"
#include "reports/charts/ChartGraphReportView.h"
#include "resources/Commands.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

using ChartScreenshots = ProgramScreenshots;

TEST_F(ChartScreenshots, EveryChartTypeOfEveryKind) {
    RideLogParams params;
    params.rides = 10000;
    params.years = 25; // more years than colours
    ASSERT_TRUE(FillWithGeneratedLog(app, params));
    const CAppState& state = app.AppState();
    CMainFrame* frame = app.MainFrame();
    frame->resize(1280, 800);

    struct Shot {
        int command;
        const char* name;
    };
    const Shot shots[] = {
        {kCmdBikeStatsAllYears, "bikes"},          {kCmdMonthStatsYtd, "months"},
        {kCmdMonthStatsAllYears, "all-months"},    {kCmdDistancesAllYearsMiles, "distances-mi"},
        {kCmdDistancesAllYearsKm, "distances-km"}, {kCmdAllYearsTotals, "years"},
    };
    const char* const types[] = {"pie", "bar", "line"};
    int measure = 0;
    for (const Shot& shot : shots) {
        const ReportCommand* command = nullptr;
        for (const ReportCommand& c : ReportCommands())
            if (c.command == shot.command)
                command = &c;
        ASSERT_NE(command, nullptr);
        for (int type = 1; type <= 3; ++type) {
            if (command->disabledCharts & (1 << (type - 1)))
                continue;
            // The measures take turns; the distance reports offer distance and rides only.
            measure = measure % 4 + 1;
            const int shown =
                command->disabledMeasures && (measure == 2 || measure == 3) ? measure - 1 : measure;
            const QString file = QStringLiteral("chart-%1-%2").arg(shot.name, types[type - 1]);
            SCOPED_TRACE(file.toStdString());
            frame->WindowArea().closeAllSubWindows();
            const ReportLaunch launch =
                PlanReport(*command, state.CurCyclistID(), state.CurCyclistName(), params.lastYear,
                           shown, type);
            ASSERT_TRUE(launch.chart);
            ASSERT_NE(OpenChartReport(*frame, launch.request, *launch.chart), nullptr);
            QApplication::processEvents();
            frame->grab().save(folder + u'/' + file + QStringLiteral(".png"));
            auto* view = dynamic_cast<CChartGraphReportView*>(
                frame->Documents().OpenWindows().last()->View());
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(!view->Series().items.isEmpty() || !view->Series().years.isEmpty());
            if ((shot.command == kCmdBikeStatsAllYears && type == 2) ||
                shot.command == kCmdMonthStatsAllYears) {
                EXPECT_TRUE(view->PrintToPdf(folder + u'/' + file + QStringLiteral(".pdf")));
            }
        }
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}
