#pragma once
// The drawing of a chart: a pie, bar or line chart of one measure over a report's items, or the
// line chart of the months of all years with one line per year. Drawn straight onto a report
// surface in device pixels from an origin, every position measured in the report font's
// character height, so the same chart comes out on the screen and on paper. A chart fills the
// room it is given (its window, or the page inside the margins); with no room given, or less than
// it needs, it takes its usual size: a plot 16 character heights tall.

#include "reports/charts/ChartSeries.h"
#include "reports/page/PageLayout.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class CUnitPrefs;
class IReportSurface;

// The chart types, as the Select Report dialog numbers them.
enum class ChartType { Pie = 1, Bar = 2, Line = 3 };

// What a chart shows besides its series.
struct ChartParams {
    QString title;
    ChartMeasure measure = ChartMeasure::Distance;
    ChartType type = ChartType::Pie;
    int kind = 1; // the report kind: 1 bikes ... 6 all years (3: a line per year)
    // Said below the title, in place of the chart, when the series holds no ride.
    QString noRides = QStringLiteral("No rides");
};

// The colour of the item at a position; the twenty colours repeat for more items.
QColor ChartColor(int position);
// The pen of a line: the item colours, the twentieth black and dotted. Past twenty lines the
// colours come round again, each round with a dash pattern of its own (in pen widths; none is
// solid), so that no two of the first 160 lines look alike.
struct ChartPen {
    QColor color;
    QList<qreal> dashes;
};
ChartPen ChartLinePen(int position);
// A line width of so many screen pixels (96 to the inch) on a surface, as thick on paper.
int ScreenLineWidth(const IReportSurface& surface, int pixels);

// How a chart labels its values: the distance factor and unit, and the value of an item in the
// units of its label.
class CChartValues {
public:
    CChartValues(const ChartParams& params, const CUnitPrefs& units);

    double Value(const ChartItem& item) const;
    // " - 12.34 mi", " - 5.25 hr", " - 1200 ft", " - 3 Rides" (pie) or " - 3 rides".
    QString Label(const ChartItem& item) const;
    // The word under the scale of a bar or line chart.
    QString AxisWord() const;

private:
    ChartParams m_params;
    const CUnitPrefs& m_units;
    double m_distanceFactor = 1.0; // 0: the user's distance unit
    QString m_distanceUnit;
};

// Draws the chart with the report font selected on the surface, with its top left corner at
// origin, filling `room` (device pixels) where that is more than the chart's usual size; answers
// the rectangle everything drawn covers (from the origin), so that a window can grow to show a
// long legend.
QRect DrawChart(IReportSurface& surface, const ChartParams& params, const ChartSeries& series,
                const CUnitPrefs& units, const QPoint& origin = {}, const QSize& room = {});

// The logical size of a chart window: 47 lines wide and 30 high, grown by whole lines to hold
// everything drawn (extent, from DrawChart on the same surface) with a line to spare, so a long
// legend stays inside the scroll range and the page.
LogicalSizeRule ChartSize(const QRect& extent, int lineHeight);
