/*
 * Defines the table of report commands and turns a command plus the Select Report choices into
 * what gets opened. LaunchReport shows the dialog. PlanReport then builds the window and report
 * titles, the ride selection and the no-rides text, and picks either a table view class or the
 * chart view with its chart parameters. Each registered command calls LaunchReport on its own
 * entry of the static command list.
 */
#include "reports/ReportLauncher.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "reports/SelectReportDlg.h"
#include "reports/charts/ChartGraphReportView.h"
#include "resources/Commands.h"

#include <algorithm>

namespace {

using Dlg = CSelectReportDlg;

const QString kBikeTitle = QStringLiteral("Bike Statistics Report");
const QString kKmTitle = QStringLiteral(" Distances Report Kilometers");
const QString kMilesTitle = QStringLiteral(" Distances Report Miles");
// Distance reports offer only the distance and ride-count measures in the dialog.
constexpr int kDistanceOnly = Dlg::kNoTime | Dlg::kNoElevation;

// Kinds 4 and 5 share one distances view, while kind 6 and any unknown kind fall through to the
// all-years table.
QString ViewClassOfKind(int kind) {
    switch (kind) {
    case 1:
        return TableReportViews::kBike;
    case 2:
        return TableReportViews::kMonthsInAYear;
    case 3:
        return TableReportViews::kMonthlyAllYears;
    case 4:
    case 5:
        return TableReportViews::kDistances;
    default:
        return TableReportViews::kAllYears;
    }
}

} // namespace

const QList<ReportCommand>& ReportCommands() {
    // Built once on first use and never changed, so references to its entries stay valid for the
    // registered command handlers.
    static const QList<ReportCommand> commands = {
        {kCmdBikeStatsAllYears, QStringLiteral("All Years Bike Stats"), true, 1,
         QStringLiteral(" ") + kBikeTitle, kBikeTitle, 0, 0},
        {kCmdBikeStatsYtd, QStringLiteral("YTD Bike Stats"), false, 1,
         QStringLiteral(" ") + kBikeTitle, kBikeTitle, 0, 0},
        {kCmdDistancesAllYearsKm, QStringLiteral("All Years Distances (km)"), true, 5, kKmTitle,
         kKmTitle, kDistanceOnly, 0},
        {kCmdDistancesAllYearsMiles, QStringLiteral("All Years Distances (mi)"), true, 4,
         kMilesTitle, kMilesTitle, kDistanceOnly, 0},
        {kCmdDistancesYtdKm, QStringLiteral("YTD Distances (km)"), false, 5, kKmTitle, kKmTitle,
         kDistanceOnly, 0},
        {kCmdDistancesYtdMiles, QStringLiteral("YTD Distances (mi)"), false, 4, kMilesTitle,
         kMilesTitle, kDistanceOnly, 0},
        {kCmdMonthStatsAllYears, QStringLiteral("All Years Month Stats"), true, 3,
         QStringLiteral(" Monthly Statistics Report All Years"),
         QStringLiteral(" Monthly Statistics Report All Years"), 0, Dlg::kNoPie | Dlg::kNoBar},
        {kCmdAllYearsTotals, QStringLiteral("All Years Totals"), true, 6,
         QStringLiteral(" Yearly Statistics Report"), QStringLiteral(" Yearly Statistics Report"),
         0, 0},
        {kCmdMonthStatsYtd, QStringLiteral("YTD Month Stats"), false, 2,
         QStringLiteral(" Monthly Statistics Report"), QStringLiteral(" Monthly Statistics Report"),
         0, 0},
    };
    return commands;
}

ReportLaunch PlanReport(const ReportCommand& command, qint32 cyclistId, const QString& cyclistName,
                        int year, int measure, int chartType) {
    // The period suffix goes into both titles. For example, an all-years miles command gives the
    // window title " Distances Report Miles: Life Time ".
    const QString period = command.allYears ? QStringLiteral(": Life Time ")
                                            : QString::asprintf(": For Year %d ", year);
    ReportLaunch launch;
    launch.viewClass = ViewClassOfKind(command.kind);
    launch.request.windowTitle = command.windowText + period;
    launch.request.reportTitle = cyclistName + command.captionText + period;
    launch.request.selection = command.allYears ? RideSelection::AllYears(cyclistId)
                                                : RideSelection::Year(cyclistId, year);
    // Only the distance kinds pass their kind on, since 4 and 5 tell miles from kilometres. Every
    // other kind sends 0.
    launch.request.kind = command.kind == 4 || command.kind == 5 ? command.kind : 0;
    launch.request.noRides =
        NoRidesText(command.allYears ? QString() : QString::asprintf(" in %d", year), cyclistName);
    launch.request.cyclistName = cyclistName;
    // Lets the opened report plan itself again for another cyclist with the same command, year,
    // measure and chart type. The command is copied into the closure, so it does not depend on the
    // caller's object.
    launch.request.forCyclist = [command, year, measure, chartType](qint32 id,
                                                                    const QString& name) {
        return PlanReport(command, id, name, year, measure, chartType).request;
    };
    // Measure 0 keeps the table report. Measures 1 to 4 switch to the chart view and add a totals
    // suffix: measure 2 appends " Total Riding Time", and a chart type of 0 is clamped to 1.
    if (measure >= 1 && measure <= 4) {
        static const char* const kTotals[] = {" Total Distance", " Total Riding Time",
                                              " Total Elevation", " Total Number Of Rides"};
        launch.request.reportTitle += QLatin1String(kTotals[measure - 1]);
        launch.viewClass = kChartGraphReportView;
        launch.chart =
            ChartParams{launch.request.reportTitle, static_cast<ChartMeasure>(measure),
                        static_cast<ChartType>(std::clamp(chartType, 1, 3)), command.kind};
    }
    return launch;
}

void LaunchReport(IProgramFrame& frame, const ReportCommand& command) {
    const CAppState& state = frame.AppState();
    Dlg::Setup setup;
    setup.caption = state.CurCyclistName() + command.captionText;
    setup.allYears = command.allYears;
    setup.kind = command.kind;
    setup.disabledMeasures = command.disabledMeasures;
    setup.disabledCharts = command.disabledCharts;
    // The year box starts at the current year. For all-years commands the dialog leaves that value
    // untouched, and Year() returns it.
    Dlg dialog(setup, platform::Today().year(), frame.DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    platform::CWaitCursor wait;
    const ReportLaunch launch =
        PlanReport(command, state.CurCyclistID(), state.CurCyclistName(), dialog.Year(),
                   dialog.MeasureChosen(), dialog.ChartChosen());
    if (launch.chart)
        OpenChartReport(frame, launch.request, *launch.chart);
    else
        OpenTableReport(frame, launch.viewClass, launch.request);
}

void RegisterReportLauncherCommands(IProgramFrame& frame) {
    // Captures the frame by reference, so the frame must outlive the registered commands. The
    // command reference points into the static list.
    for (const ReportCommand& command : ReportCommands())
        frame.RegisterAppCommand(command.command,
                                 [&frame, &command] { LaunchReport(frame, command); });
}
