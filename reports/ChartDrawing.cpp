#include "reports/ChartDrawing.h"

#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "reports/ReportSurface.h"
#include "resources/StringTable.h"

#include <QList>
#include <algorithm>

namespace {

const QColor kColors[] = {
    {255, 0, 0},     {0, 0, 255},     {0, 255, 0},     {255, 255, 0},   {255, 153, 0},
    {0, 255, 255},   {153, 153, 0},   {204, 204, 204}, {153, 102, 51},  {0, 0, 153},
    {204, 255, 102}, {153, 153, 153}, {153, 0, 0},     {204, 255, 255}, {0, 153, 102},
    {0, 0, 0},       {153, 51, 153},  {255, 255, 204}, {255, 102, 255}, {204, 204, 0},
};
constexpr int kColorCount = static_cast<int>(std::size(kColors));

constexpr double kKmPerMile = 1.609344;
constexpr int kMileLabel = 1000, kKmLabel = 1001;
constexpr int kMilesCode = 1000, kKmCode = 1001, kMetresCode = 1004;
// Pie items below this share get no segment of their own; their legend row stays.
constexpr double kSmallestSegment = 0.002;
constexpr int kScreenDotsPerInch = 96;
// Room for the scale labels between a plot and its legend.
const QString kScaleRoom = QStringLiteral("200000--");
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The rectangle from (left, top) up to, not including, (right, bottom).
QRect Span(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
}

// Draws on the surface from an origin and keeps the rectangle that everything drawn covers.
class CChartPainter {
public:
    CChartPainter(IReportSurface& surface, const QPoint& origin)
        : h(surface.Metrics().height), m_surface(surface), m_origin(origin) {}

    const int h; // the report font's character height: the unit of every position

    IReportSurface& Surface() { return m_surface; }
    const QRect& Extent() const { return m_extent; }

    void Text(int x, int y, const QString& text) {
        m_surface.SetTextColor(Qt::black);
        m_surface.DrawText(At(x, y), text);
        Cover({x, y, m_surface.TextWidth(text), h});
    }
    void Line(int x1, int y1, int x2, int y2, const QColor& color = Qt::black, int width = 0,
              bool dotted = false) {
        m_surface.SetPenColor(color);
        m_surface.SetPenWidth(width);
        m_surface.SetPenDotted(dotted);
        m_surface.DrawLine({At(x1, y1), At(x2, y2)});
        Plain();
        Cover(Span(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1));
    }
    // A rectangle with a thin black outline, filled in the colour when there is one.
    void Rect(const QRect& rect, const std::optional<QColor>& fill) {
        m_surface.SetPenColor(Qt::black);
        m_surface.SetBrush(fill);
        m_surface.DrawRect(rect.translated(m_origin));
        Plain();
        Cover(rect);
    }
    void Ellipse(const QRect& rect, const QColor& pen, const std::optional<QColor>& fill) {
        m_surface.SetPenColor(pen);
        m_surface.SetBrush(fill);
        m_surface.DrawEllipse(rect.translated(m_origin));
        Plain();
        Cover(rect);
    }
    void Pie(const QRect& rect, double start, double span, const QColor& color) {
        m_surface.FillPie(rect.translated(m_origin), start, span, color);
        Cover(rect);
    }
    int Width(const QString& text) const { return m_surface.TextWidth(text); }
    // The chart lines: 3 pixels of a 96-dots-per-inch screen, as thick on paper.
    int ThickLine() const { return ScreenLineWidth(m_surface, 3); }

private:
    QPoint At(int x, int y) const { return m_origin + QPoint(x, y); }
    void Cover(const QRect& rect) { m_extent = m_extent.united(rect); }
    void Plain() {
        m_surface.SetPenColor(Qt::black);
        m_surface.SetPenWidth(0);
        m_surface.SetPenDotted(false);
        m_surface.SetBrush(std::nullopt);
    }

    IReportSurface& m_surface;
    QPoint m_origin;
    QRect m_extent;
};

// Each item's share of the measure's total and where the scale ends: the largest share m and the
// value V of the first item with it. A total of 0 gives every share 0 and a scale of 0.
struct Shares {
    QList<double> share;
    double largest = 0.0;
    double scaleValue = 0.0;

    explicit Shares(const QList<double>& values) {
        double total = 0.0;
        for (double v : values)
            total += v;
        for (double v : values)
            share.append(total > 0.0 ? v / total : 0.0);
        for (qsizetype i = 0; i < share.size(); ++i) {
            if (share[i] > largest) {
                largest = share[i];
                scaleValue = values[i];
            }
        }
    }
    // The y of a value's point or bar top: the bottom of the plot for 0, its top for the largest.
    int Y(int h, double s) const {
        const double ratio = largest > 0.0 ? std::clamp(s / largest, 0.0, 1.0) : 0.0;
        return static_cast<int>(18.0 * h - 16.0 * h * ratio);
    }
};

QList<double> ValuesOf(const QList<ChartItem>& items, const CChartValues& values) {
    QList<double> out;
    for (const ChartItem& item : items)
        out.append(values.Value(item));
    return out;
}

// The top of a bar or line chart's legend row.
int LegendRowTop(int h, int row) {
    return 2 * h + row * (h + static_cast<int>(0.33 * h));
}

// The frame of a bar or line plot from x = h to right, its five grid lines, the scale at its
// right and the axis word below the scale, on the given line (in character heights). Answers
// where the legend starts: the usual room for the scale, or more when a scale label or the axis
// word is wider, so the legend never runs into them.
int DrawPlotFrame(CChartPainter& p, int right, const Shares& shares, const QString& axisWord,
                  int legendRows, int axisLine = 19) {
    const int h = p.h;
    p.Rect(Span(h, 2 * h, right, 18 * h), std::nullopt);
    const double fractions[] = {1.0, 0.75, 0.5, 0.25};
    const QString gap = QStringLiteral("--");
    int room = p.Width(kScaleRoom);
    for (int k = 0; k < 5; ++k) {
        const int y = (2 + 4 * k) * h;
        p.Line(h, y, right, y);
        const QString label = k < 4 ? QString::asprintf("%0.0f", shares.scaleValue * fractions[k])
                                    : QStringLiteral("0");
        p.Text(right, y - h / 2, label);
        room = std::max(room, p.Width(label + gap));
    }
    p.Text(right, axisLine * h, axisWord);
    if (LegendRowTop(h, legendRows - 1) + h > axisLine * h)
        room = std::max(room, p.Width(axisWord + gap));
    return right + room;
}

// Legend rows from (left, 2h): an h by h square in the item's colour (its line's colour for the
// year lines) and its text.
void DrawLegend(CChartPainter& p, int left, const QStringList& texts, bool linePens = false) {
    const int h = p.h;
    for (int k = 0; k < texts.size(); ++k) {
        const int y = LegendRowTop(h, k);
        p.Rect({left, y, h, h}, linePens ? ChartLinePen(k).color : ChartColor(k));
        p.Text(left + h + h / 2, y, texts[k]);
    }
}

void DrawPieChart(CChartPainter& p, const QList<ChartItem>& items, const CChartValues& values) {
    const int h = p.h;
    const Shares shares(ValuesOf(items, values));
    const QRect circle(h, 2 * h, 18 * h, 18 * h);
    // The pie starts in the last item's colour, so the segments drawn over it leave the last
    // item (and the slivers too thin to draw) showing it. Without a total it is an empty circle.
    const int last = static_cast<int>(items.size()) - 1;
    if (shares.largest > 0.0)
        p.Ellipse(circle, Qt::black, ChartColor(last));
    else
        p.Ellipse(circle, Qt::black, std::nullopt);
    double start = 0.0;
    for (int i = 0; i < last; ++i) {
        const double s = shares.share[i];
        if (s >= kSmallestSegment)
            p.Pie(circle, start * 360.0, s * 360.0, ChartColor(i));
        start += s;
    }
    const int legendX = circle.right() + 1 + h;
    for (int k = 0; k <= last; ++k) {
        const int y = circle.top() + k * (h + 5);
        p.Rect({legendX, y, h, h}, ChartColor(k));
        p.Text(legendX + h + h / 2, y,
               items[k].label + values.Label(items[k]) +
                   QString::asprintf(" - %0.2f%%", shares.share[k] * 100.0));
    }
}

void DrawBarOrLineChart(CChartPainter& p, const ChartParams& params, const QList<ChartItem>& items,
                        const CChartValues& values) {
    const int h = p.h;
    const int step = static_cast<int>(1.25 * h);
    const int n = static_cast<int>(items.size());
    const int right = h + step * n;
    const Shares shares(ValuesOf(items, values));
    const int legendLeft = DrawPlotFrame(p, right, shares, values.AxisWord(), n);
    if (params.type == ChartType::Bar) {
        for (int i = 0; i < n; ++i)
            p.Rect(Span(h + i * step, shares.Y(h, shares.share[i]), 2 * h + i * step, 18 * h),
                   ChartColor(i));
    } else {
        QList<QPoint> points;
        for (int i = 0; i < n; ++i)
            points.append({h + i * step, shares.Y(h, shares.share[i])});
        for (int i = 1; i < n; ++i)
            p.Line(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), Qt::black,
                   p.ThickLine());
        const int radius = p.Surface().IsPrinter() ? h / 5 : 5;
        for (int i = 0; i < n; ++i)
            p.Ellipse(QRect(points[i] - QPoint(radius, radius), QSize(2 * radius, 2 * radius)),
                      ChartColor(i), ChartColor(i));
    }
    QStringList legend;
    for (const ChartItem& item : items)
        legend << item.label + values.Label(item);
    DrawLegend(p, legendLeft, legend);
}

// One line per year over the twelve months; every month of every year is a value of the scale.
void DrawYearLines(CChartPainter& p, const QList<ChartSeries::YearLine>& years,
                   const CChartValues& values) {
    const int h = p.h;
    const int right = 25 * h;
    QList<double> all;
    for (const ChartSeries::YearLine& year : years)
        for (const ChartItem& month : year.months)
            all.append(values.Value(month));
    const Shares shares(all);
    // The month names fill the line below the plot up to the scale, so the axis word takes the
    // next one.
    const int legendLeft =
        DrawPlotFrame(p, right, shares, values.AxisWord(), static_cast<int>(years.size()), 20);
    for (int j = 0; j < 12; ++j) {
        p.Text(static_cast<int>(h + 2 * h * j + 0.25 * h), 19 * h, QString::fromLatin1(kMonths[j]));
        const int x = h + 2 * h * (j + 1);
        p.Line(x, static_cast<int>(18.5 * h), x, 2 * h);
    }
    QStringList legend;
    for (int k = 0; k < years.size(); ++k) {
        const ChartPen pen = ChartLinePen(k);
        for (int j = 1; j < 12; ++j)
            p.Line(2 * h + 2 * h * (j - 1), shares.Y(h, shares.share[k * 12 + j - 1]),
                   2 * h + 2 * h * j, shares.Y(h, shares.share[k * 12 + j]), pen.color,
                   p.ThickLine(), pen.dotted);
        legend << years[k].label;
    }
    DrawLegend(p, legendLeft, legend, true);
}

} // namespace

QColor ChartColor(int position) {
    return kColors[((position % kColorCount) + kColorCount) % kColorCount];
}

int ScreenLineWidth(const IReportSurface& surface, int pixels) {
    return std::max(pixels, pixels * surface.PixelsPerInch().width() / kScreenDotsPerInch);
}

ChartPen ChartLinePen(int position) {
    if (position % kColorCount == kColorCount - 1)
        return {Qt::black, true};
    return {ChartColor(position), false};
}

CChartValues::CChartValues(const ChartParams& params, const CUnitPrefs& units)
    : m_params(params), m_units(units) {
    if (params.kind == 5) {
        m_distanceFactor = kKmPerMile;
        m_distanceUnit = LoadString(kKmLabel);
    } else if (params.kind == 4) {
        m_distanceUnit = LoadString(kMileLabel);
    } else {
        m_distanceFactor = 0.0;
        m_distanceUnit = units.UnitLabel(kUnitDistance);
    }
}

double CChartValues::Value(const ChartItem& item) const {
    switch (m_params.measure) {
    case ChartMeasure::Distance:
        return m_distanceFactor > 0.0 ? item.miles * m_distanceFactor
                                      : m_units.ToDisplay(item.miles, kUnitDistance);
    case ChartMeasure::RidingTime:
        return item.seconds / 3600.0;
    case ChartMeasure::Elevation:
        return m_units.ToDisplay(item.feet, kUnitElevation);
    case ChartMeasure::Rides:
        return static_cast<double>(item.rides);
    }
    return 0.0;
}

QString CChartValues::Label(const ChartItem& item) const {
    switch (m_params.measure) {
    case ChartMeasure::Distance:
        return QString::asprintf(" - %0.2f ", Value(item)) + m_distanceUnit;
    case ChartMeasure::RidingTime:
        return QString::asprintf(" - %0.2f ", Value(item)) + QStringLiteral("hr");
    case ChartMeasure::Elevation:
        return QStringLiteral(" - ") + DisplayText(Value(item), 0) + QLatin1Char(' ') +
               m_units.UnitLabel(kUnitElevation);
    case ChartMeasure::Rides:
        return QString::asprintf(m_params.type == ChartType::Pie ? " - %d Rides" : " - %d rides",
                                 static_cast<int>(item.rides));
    }
    return {};
}

QString CChartValues::AxisWord() const {
    switch (m_params.measure) {
    case ChartMeasure::Distance: {
        // The word names the unit the values are in: the kilometre and mile distance reports
        // keep theirs whatever the user's unit.
        const int code = m_params.kind == 5   ? kKmCode
                         : m_params.kind == 4 ? kMilesCode
                                              : m_units.UnitCode(kUnitDistance);
        if (code == kKmCode)
            return m_params.type == ChartType::Line ? QStringLiteral("kilometers")
                                                    : QStringLiteral("km");
        if (code == kMilesCode)
            return QStringLiteral("miles");
        return m_distanceUnit;
    }
    case ChartMeasure::RidingTime:
        return QStringLiteral("hours");
    case ChartMeasure::Elevation:
        return m_units.UnitCode(kUnitElevation) == kMetresCode ? QStringLiteral("meters")
                                                               : QStringLiteral("feet");
    case ChartMeasure::Rides:
        return QStringLiteral("rides");
    }
    return {};
}

QRect DrawChart(IReportSurface& surface, const ChartParams& params, const ChartSeries& series,
                const CUnitPrefs& units, const QPoint& origin) {
    CChartPainter p(surface, origin);
    const int h = p.h;
    p.Text(h, h / 2, params.title);
    const CChartValues values(params, units);
    if (params.kind == 3 && params.type == ChartType::Line) {
        if (!series.years.isEmpty())
            DrawYearLines(p, series.years, values);
    } else if (!series.items.isEmpty()) {
        if (params.type == ChartType::Pie)
            DrawPieChart(p, series.items, values);
        else
            DrawBarOrLineChart(p, params, series.items, values);
    }
    return p.Extent();
}

LogicalSizeRule ChartSize(const QRect& extent, int lineHeight) {
    LogicalSizeRule size = ReportSizes::kChart;
    if (lineHeight <= 0)
        return size;
    const auto lines = [lineHeight](int end) { return (end + lineHeight - 1) / lineHeight + 1; };
    size.width = std::max(size.width, lines(extent.right() + 1));
    size.heightLines = std::max(size.heightLines, lines(extent.bottom() + 1));
    return size;
}
