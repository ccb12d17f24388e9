#pragma once
// The nine report commands that first ask in the Select Report dialog for a year and the form of
// the report (bike statistics, monthly and yearly tables, distance distributions), and the
// launcher that opens the chosen report for the current cyclist.

#include "reports/charts/ChartDrawing.h"
#include "reports/tables/TableReportCommands.h"

#include <QList>
#include <QString>
#include <optional>

class CAppState;
class IProgramFrame;

struct ReportCommand {
    int command = 0;
    QString menuText;
    bool allYears = false;
    int kind = 0;        // 1 bike, 2 months of a year, 3 months of all years, 4/5 distances
                         // in miles/kilometres, 6 all years
    QString captionText; // follows the cyclist's name in the caption and the report title
    QString windowText;  // begins the window title
    int disabledMeasures = 0;
    int disabledCharts = 0;
};

const QList<ReportCommand>& ReportCommands();

// What one choice in the dialog opens: the view class of the text report or of the chart, what a
// text report is handed, and for a chart (measure 1 to 4) what it shows.
struct ReportLaunch {
    QString viewClass;
    TableReportRequest request;
    std::optional<ChartParams> chart;
};
// The report a command opens for the cyclist and the typed year (ignored for all years): the text
// report for measure 0, else a chart of the measure (1 distance, 2 riding time, 3 elevation,
// 4 rides) of the chart type (1 pie, 2 bar, 3 line).
ReportLaunch PlanReport(const ReportCommand& command, qint32 cyclistId, const QString& cyclistName,
                        int year, int measure = 0, int chartType = 0);

// Shows the Select Report dialog for the command and opens what the user chose; nothing on Cancel.
void LaunchReport(IProgramFrame& frame, const ReportCommand& command);
void RegisterReportLauncherCommands(IProgramFrame& frame);
