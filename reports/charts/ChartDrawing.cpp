#include "reports/charts/ChartDrawing.h"

#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "reports/page/ReportSurface.h"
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
              const QList<qreal>& dashes = {}) {
        m_surface.SetPenColor(color);
        m_surface.SetPenWidth(width);
        m_surface.SetPenDashes(dashes);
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
    // The widest of the texts.
    int Widest(const QStringList& texts) const {
        int widest = 0;
        for (const QString& t : texts)
            widest = std::max(widest, Width(t));
        return widest;
    }
    // The chart lines: 3 pixels of a 96-dots-per-inch screen, as thick on paper.
    int ThickLine() const { return ScreenLineWidth(m_surface, 3); }

private:
    QPoint At(int x, int y) const { return m_origin + QPoint(x, y); }
    void Cover(const QRect& rect) { m_extent = m_extent.united(rect); }
    void Plain() {
        m_surface.SetPenColor(Qt::black);
        m_surface.SetPenWidth(0);
        m_surface.SetPenDashes({});
        m_surface.SetBrush(std::nullopt);
    }

    IReportSurface& m_surface;
    QPoint m_origin;
    QRect m_extent;
};

// The plot of a bar or line chart: its frame, from the top grid line to the bottom one.
struct Plot {
    int left = 0, top = 0, right = 0, bottom = 0;

    // The y of a value's point or bar top: the bottom of the plot for 0, its top for the largest.
    int Y(double ratio) const {
        return static_cast<int>(bottom - (bottom - top) * std::clamp(ratio, 0.0, 1.0));
    }
    // The five grid lines, from the top.
    int GridY(int k) const { return top + (bottom - top) * k / 4; }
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
    // A share as a part of the largest.
    double Ratio(double s) const { return largest > 0.0 ? s / largest : 0.0; }
    // The texts of the scale, from the top: V, 0.75 V, 0.5 V, 0.25 V and 0.
    QStringList Labels() const {
        QStringList labels;
        for (const double f : {1.0, 0.75, 0.5, 0.25})
            labels << QString::asprintf("%0.0f", scaleValue * f);
        return labels << QStringLiteral("0");
    }
};

QList<double> ValuesOf(const QList<ChartItem>& items, const CChartValues& values) {
    QList<double> out;
    for (const ChartItem& item : items)
        out.append(values.Value(item));
    return out;
}

// A legend: a row per item, a mark (a square in the item's colour, or for the year lines a piece
// of the year's line three characters long, so its dashes show) and a text, the rows `step` apart
// from the top of the plot. Where the room is too short for them all, the rows run on in further
// columns, a character apart.
class CLegend {
public:
    CLegend(const CChartPainter& p, const QStringList& texts, bool linePens, int step,
            const QSize& room)
        : m_texts(texts), m_linePens(linePens), m_h(p.h), m_step(step) {
        const int rows = std::max(static_cast<int>(texts.size()), 1);
        m_perColumn =
            room.height() > 0 ? std::clamp((room.height() - 4 * m_h) / step + 1, 1, rows) : rows;
        m_columnWidth = MarkWidth() + p.Widest(texts);
    }

    int Top() const { return 2 * m_h; }
    // The rows of the longest column, and the width of every column with the gaps between them.
    int Rows() const { return std::min(static_cast<int>(m_texts.size()), m_perColumn); }
    int Width() const {
        const int columns = (static_cast<int>(m_texts.size()) + m_perColumn - 1) / m_perColumn;
        return std::max(columns, 1) * (m_columnWidth + m_h) - m_h;
    }
    // The bottom of the lowest row.
    int Bottom() const { return Top() + (Rows() - 1) * m_step + m_h; }

    void Draw(CChartPainter& p, int left) const {
        for (int k = 0; k < m_texts.size(); ++k) {
            const int x = left + k / m_perColumn * (m_columnWidth + m_h);
            const int y = Top() + k % m_perColumn * m_step;
            if (m_linePens) {
                const ChartPen pen = ChartLinePen(k);
                p.Line(x, y + m_h / 2, x + 3 * m_h, y + m_h / 2, pen.color, p.ThickLine(),
                       pen.dashes);
            } else {
                p.Rect({x, y, m_h, m_h}, ChartColor(k));
            }
            p.Text(x + MarkWidth(), y, m_texts[k]);
        }
    }

private:
    // The mark and the gap after it, before the text.
    int MarkWidth() const { return (m_linePens ? 3 * m_h : m_h) + m_h / 2; }

    QStringList m_texts;
    bool m_linePens;
    int m_h;
    int m_step;
    int m_perColumn = 1;
    int m_columnWidth = 0;
};

// The rows of a bar or line chart's legend: a line and a third apart.
int BarLegendStep(int h) {
    return h + static_cast<int>(0.33 * h);
}

// Where a bar or line chart's parts lie in the room given: the plot from x = h and y = 2h down to
// the line above its labels, the scale a quarter character right of it, the legend beyond the
// scale. The plot takes what the scale and the legend leave, but never less than its usual
// width and 16 character heights.
struct PlotLayout {
    Plot plot;
    int scaleX = 0;  // the scale labels' left
    int axisY = 0;   // the axis word's top
    int legendX = 0; // the legend's left

    // usualRight: the plot's right at its usual size; labelLines: the lines of labels below
    // the plot (the axis word, and for the year lines the months above it).
    PlotLayout(CChartPainter& p, const QSize& room, int usualRight, int labelLines,
               const Shares& shares, const QString& axisWord, const CLegend& legend) {
        const int h = p.h;
        plot.left = h;
        plot.top = 2 * h;
        plot.bottom = std::max(18 * h, room.height() - (labelLines + 1) * h);
        axisY = plot.bottom + labelLines * h;
        // The legend keeps clear of the scale labels and, when it reaches down to it, of the
        // axis word; at least the usual room for the scale ("200000--") lies between the plot
        // and the legend.
        const QString gap = QStringLiteral("--");
        int scaleRoom = p.Width(kScaleRoom);
        for (const QString& label : shares.Labels())
            scaleRoom = std::max(scaleRoom, p.Width(label + gap));
        if (legend.Bottom() > axisY)
            scaleRoom = std::max(scaleRoom, p.Width(axisWord + gap));
        const int gapToScale = h / 4;
        plot.right = std::max(usualRight, room.width() - legend.Width() - scaleRoom - gapToScale);
        scaleX = plot.right + gapToScale;
        legendX = scaleX + scaleRoom;
    }
};

// The frame of a bar or line plot, its five grid lines, the scale at its right and the axis word
// below the scale.
void DrawPlotFrame(CChartPainter& p, const PlotLayout& layout, const Shares& shares,
                   const QString& axisWord) {
    const Plot& plot = layout.plot;
    const int h = p.h;
    p.Rect(Span(plot.left, plot.top, plot.right, plot.bottom), std::nullopt);
    const QStringList labels = shares.Labels();
    for (int k = 0; k < 5; ++k) {
        const int y = plot.GridY(k);
        p.Line(plot.left, y, plot.right, y);
        p.Text(layout.scaleX, y - h / 2, labels[k]);
    }
    p.Text(layout.scaleX, layout.axisY, axisWord);
}

void DrawPieChart(CChartPainter& p, const QList<ChartItem>& items, const CChartValues& values,
                  const QSize& room) {
    const int h = p.h;
    const Shares shares(ValuesOf(items, values));
    QStringList legend;
    for (int k = 0; k < items.size(); ++k)
        legend << items[k].label + values.Label(items[k]) +
                      QString::asprintf(" - %0.2f%%", shares.share[k] * 100.0);
    // The legend rows are h + 5 apart. The pie fills the height, or the width the legend leaves,
    // whichever is less.
    const CLegend key(p, legend, false, h + 5, room);
    const int side =
        std::max(18 * h, std::min(room.height() - 3 * h, room.width() - 3 * h - key.Width()));
    const QRect circle(h, 2 * h, side, side);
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
    key.Draw(p, circle.right() + 1 + h);
}

void DrawBarOrLineChart(CChartPainter& p, const ChartParams& params, const QList<ChartItem>& items,
                        const CChartValues& values, const QSize& room) {
    const int h = p.h;
    const int n = static_cast<int>(items.size());
    const Shares shares(ValuesOf(items, values));
    QStringList legend;
    for (const ChartItem& item : items)
        legend << item.label + values.Label(item);
    // Usually a bar and its gap take 1.25 character heights; a wider plot widens both.
    const int usualStep = static_cast<int>(1.25 * h);
    const CLegend key(p, legend, false, BarLegendStep(h), room);
    const PlotLayout layout(p, room, h + usualStep * n, 1, shares, values.AxisWord(), key);
    const Plot& plot = layout.plot;
    DrawPlotFrame(p, layout, shares, values.AxisWord());
    const double step = static_cast<double>(plot.right - plot.left) / std::max(n, 1);
    auto x = [&](int i) { return plot.left + static_cast<int>(i * step); };
    if (params.type == ChartType::Bar) {
        const int width = std::max(1, static_cast<int>(step * h / usualStep));
        for (int i = 0; i < n; ++i)
            p.Rect(Span(x(i), plot.Y(shares.Ratio(shares.share[i])), x(i) + width, plot.bottom),
                   ChartColor(i));
    } else {
        QList<QPoint> points;
        for (int i = 0; i < n; ++i)
            points.append({x(i), plot.Y(shares.Ratio(shares.share[i]))});
        for (int i = 1; i < n; ++i)
            p.Line(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), Qt::black,
                   p.ThickLine());
        const int radius = p.Surface().IsPrinter() ? h / 5 : 5;
        for (int i = 0; i < n; ++i)
            p.Ellipse(QRect(points[i] - QPoint(radius, radius), QSize(2 * radius, 2 * radius)),
                      ChartColor(i), ChartColor(i));
    }
    key.Draw(p, layout.legendX);
}

// One line per year over the twelve months; every month of every year is a value of the scale.
void DrawYearLines(CChartPainter& p, const QList<ChartSeries::YearLine>& years,
                   const CChartValues& values, const QSize& room) {
    const int h = p.h;
    QList<double> all;
    QStringList legend;
    for (const ChartSeries::YearLine& year : years) {
        for (const ChartItem& month : year.months)
            all.append(values.Value(month));
        legend << year.label;
    }
    const Shares shares(all);
    // The month names fill the line below the plot up to the scale, so the axis word takes the
    // next one. Usually a month is two character heights wide.
    const CLegend key(p, legend, true, BarLegendStep(h), room);
    const PlotLayout layout(p, room, 25 * h, 2, shares, values.AxisWord(), key);
    const Plot& plot = layout.plot;
    DrawPlotFrame(p, layout, shares, values.AxisWord());
    const double month = (plot.right - plot.left) / 12.0;
    auto x = [&](double months) { return plot.left + static_cast<int>(month * months); };
    for (int j = 0; j < 12; ++j) {
        const QString name = QString::fromLatin1(kMonths[j]);
        p.Text(x(j) + (static_cast<int>(month) - p.Width(name)) / 2, plot.bottom + h, name);
        p.Line(x(j + 1), plot.bottom + h / 2, x(j + 1), plot.top);
    }
    for (int k = 0; k < years.size(); ++k) {
        const ChartPen pen = ChartLinePen(k);
        for (int j = 1; j < 12; ++j)
            p.Line(x(j - 0.5), plot.Y(shares.Ratio(shares.share[k * 12 + j - 1])), x(j + 0.5),
                   plot.Y(shares.Ratio(shares.share[k * 12 + j])), pen.color, p.ThickLine(),
                   pen.dashes);
    }
    key.Draw(p, layout.legendX);
}

// Whether the series holds any ride at all.
bool AnyRide(const ChartSeries& series) {
    for (const ChartItem& item : series.items)
        if (item.rides > 0)
            return true;
    for (const ChartSeries::YearLine& year : series.years)
        for (const ChartItem& month : year.months)
            if (month.rides > 0)
                return true;
    return false;
}

} // namespace

QColor ChartColor(int position) {
    return kColors[((position % kColorCount) + kColorCount) % kColorCount];
}

int ScreenLineWidth(const IReportSurface& surface, int pixels) {
    return std::max(pixels, pixels * surface.PixelsPerInch().width() / kScreenDotsPerInch);
}

ChartPen ChartLinePen(int position) {
    const int round = position / kColorCount;
    if (position == kColorCount - 1)
        return {Qt::black, {1, 2}};
    // Dash patterns in pen widths, none of them the dotted line of the twentieth.
    static const QList<qreal> kDashes[] = {
        {}, {6, 3}, {6, 3, 1, 3}, {6, 3, 1, 3, 1, 3}, {12, 4}, {12, 4, 1, 4}, {3, 3}, {12, 4, 6, 4},
    };
    return {ChartColor(position), kDashes[round % std::size(kDashes)]};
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
                const CUnitPrefs& units, const QPoint& origin, const QSize& room) {
    CChartPainter p(surface, origin);
    const int h = p.h;
    p.Text(h, h / 2, params.title);
    const CChartValues values(params, units);
    if (!AnyRide(series)) {
        // Items without a ride would draw an empty plot: the chart says why instead.
        if (!params.noRides.isEmpty())
            p.Text(h, 2 * h, params.noRides);
    } else if (params.kind == 3 && params.type == ChartType::Line) {
        DrawYearLines(p, series.years, values, room);
    } else if (params.type == ChartType::Pie) {
        DrawPieChart(p, series.items, values, room);
    } else {
        DrawBarOrLineChart(p, params, series.items, values, room);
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
