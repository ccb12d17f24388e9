#pragma once
// How the temperature plot is drawn. In logical units, with L the line height of the report font:
//   row 0       the cyclist and year
//   row 1.5     the legend: a short line in each series' colour and its name with the unit
//   3 L - 23 L  the frame, 366 day columns wide, with horizontal grid lines labelled "%d" to its
//               left, and the three series as lines joining their recorded readings in day order
//   below it    a tick at the first day of each month and the month's short name
// A day is 40 L / 366 wide, so the plot keeps its proportions on screen and on paper; on a page
// too narrow for that the plot shrinks to the page, but never below one unit a day. The
// scale runs over whole tens of degrees around the readings (wider steps for a wider range).

#include "reports/charts/DataForPlotDoc.h"
#include "reports/page/ReportCanvas.h"

#include <QColor>
#include <QString>
#include <array>

// Where the plot's parts lie, from the line height and page width of one layout.
struct PlotGeometry {
    int lineHeight = 0;
    int frameLeft = 0;
    int frameTop = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int width = 0; // the logical width of the whole drawing

    int FrameRight() const { return frameLeft + frameWidth; }
    int FrameBottom() const { return frameTop + frameHeight; }
    // The x of the start of day d (0-365); day 366 is the frame's right edge.
    int DayX(int day) const;

    static PlotGeometry For(int lineHeight, int pageWidth);
};

// The vertical scale: grid lines every `step` degrees from `low` to `high`.
struct PlotScale {
    double low = 0;
    double high = 10;
    double step = 10;

    int Y(double value, const PlotGeometry& g) const;
    // The readings' range rounded out to whole steps, at most ten steps.
    static PlotScale For(const TemperaturePlot& plot);
};

class CPlotDrawing {
public:
    // The series' colours, those of the charts' first three items.
    static QColor SeriesColor(int series);
    static inline const QColor kFrameColor{0, 0, 0};
    static inline const QColor kGridColor{192, 192, 192};
    static inline const QColor kTextColor{0, 0, 0};

    static QString Heading(const TemperaturePlot& plot);
    static QString NothingRecorded(const TemperaturePlot& plot);
    // "Start Temp (F)"
    static QString SeriesLabel(const TemperaturePlot& plot, int series);

    // Draws the plot through the canvas with the report font selected on the surface.
    static void Draw(const CReportCanvas& canvas, IReportSurface& surface,
                     const TemperaturePlot& plot, const PlotGeometry& geometry);
};
