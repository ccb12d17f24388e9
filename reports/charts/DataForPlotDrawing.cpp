#include "reports/charts/DataForPlotDrawing.h"

#include "core/AppState.h"
#include "reports/charts/ChartDrawing.h"
#include "reports/stats/StatEngine.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Sizes in lines of the report font.
constexpr int kLabelColumnLines = 3; // the grid labels left of the frame
constexpr int kFrameWidthLines = 40;
constexpr int kFrameTopLines = 3;
constexpr int kFrameHeightLines = 20;
constexpr int kMaxSteps = 10;
constexpr int kSeriesLinePixels = 2; // on a screen; as thick on paper

void Line(const CReportCanvas& canvas, IReportSurface& surface, int x1, int y1, int x2, int y2) {
    if (const auto line = canvas.LineAt(x1, y1, x2, y2, surface))
        surface.DrawLine(*line);
}

// The centre of a day's column, where its reading is drawn.
int DayCentre(const PlotGeometry& g, int day) {
    return (g.DayX(day) + g.DayX(day + 1)) / 2;
}

QString GridLabel(double value) {
    // A damaged reading may lie far outside any integer; its label is cut, never undefined.
    const double limit = std::numeric_limits<int>::max();
    return QString::asprintf("%d", static_cast<int>(std::clamp(std::round(value), -limit, limit)));
}

void DrawLegend(const CReportCanvas& canvas, IReportSurface& surface, const TemperaturePlot& plot,
                const PlotGeometry& g) {
    const int L = g.lineHeight;
    const int y = L * 3 / 2;
    const int mid = y + surface.Metrics().height / 2;
    int x = g.frameLeft;
    for (int s = 0; s < TemperaturePlot::kSeriesCount; ++s) {
        surface.SetPenColor(CPlotDrawing::SeriesColor(s));
        surface.SetPenWidth(ScreenLineWidth(surface, kSeriesLinePixels));
        Line(canvas, surface, x, mid, x + 2 * L, mid);
        surface.SetPenWidth(0);
        const QString label = CPlotDrawing::SeriesLabel(plot, s);
        canvas.TextAt(x + 2 * L + L / 2, y, label, surface);
        x += 2 * L + L / 2 + surface.TextWidth(label) + 2 * L;
    }
}

void DrawGrid(const CReportCanvas& canvas, IReportSurface& surface, const PlotScale& scale,
              const PlotGeometry& g) {
    const int h = surface.Metrics().height;
    const int steps = static_cast<int>(std::lround((scale.high - scale.low) / scale.step));
    for (int k = 0; k <= steps; ++k) {
        const double value = scale.low + k * scale.step;
        const int y = scale.Y(value, g);
        surface.SetPenColor(CPlotDrawing::kGridColor);
        if (k > 0 && k < steps) // the frame draws the outermost lines
            Line(canvas, surface, g.frameLeft, y, g.FrameRight(), y);
        const QString label = GridLabel(value);
        canvas.TextAt(g.frameLeft - g.lineHeight / 2 - surface.TextWidth(label), y - h / 2, label,
                      surface);
    }
    surface.SetPenColor(CPlotDrawing::kFrameColor);
    Line(canvas, surface, g.frameLeft, g.frameTop, g.FrameRight(), g.frameTop);
    Line(canvas, surface, g.frameLeft, g.FrameBottom(), g.FrameRight(), g.FrameBottom());
    Line(canvas, surface, g.frameLeft, g.frameTop, g.frameLeft, g.FrameBottom());
    Line(canvas, surface, g.FrameRight(), g.frameTop, g.FrameRight(), g.FrameBottom());
}

// A tick at the first day of each month below the frame, and the month's short name centred
// under its days when it fits there.
void DrawMonths(const CReportCanvas& canvas, IReportSurface& surface, int year,
                const PlotGeometry& g) {
    if (!QDate(year, 1, 1).isValid())
        return;
    const int L = g.lineHeight;
    const int bottom = g.FrameBottom();
    surface.SetPenColor(CPlotDrawing::kFrameColor);
    for (int month = 1; month <= 12; ++month) {
        const int first = QDate(year, month, 1).dayOfYear() - 1;
        const int next = month < 12 ? QDate(year, month + 1, 1).dayOfYear() - 1
                                    : QDate(year, 12, 31).dayOfYear();
        const int x = g.DayX(first);
        Line(canvas, surface, x, bottom, x, bottom + L / 3);
        const QString name = CAppState::MonthName(month).left(3);
        const int width = surface.TextWidth(name);
        const int span = g.DayX(next) - x;
        if (width < span)
            canvas.TextAt(x + (span - width) / 2, bottom + L / 2, name, surface);
    }
}

void DrawSeries(const CReportCanvas& canvas, IReportSurface& surface,
                const std::vector<PlotReading>& readings, const PlotScale& scale,
                const PlotGeometry& g) {
    // Each reading is joined to the next recorded one: a day without a ride or without the
    // reading has no point, so no line starts or ends there.
    for (size_t i = 1; i < readings.size(); ++i)
        Line(canvas, surface, DayCentre(g, readings[i - 1].day), scale.Y(readings[i - 1].value, g),
             DayCentre(g, readings[i].day), scale.Y(readings[i].value, g));
    if (readings.size() == 1) {
        // A lone reading has no line: a small cross marks it.
        const int x = DayCentre(g, readings[0].day), y = scale.Y(readings[0].value, g);
        const int r = std::max(2, g.lineHeight / 4);
        Line(canvas, surface, x - r, y - r, x + r, y + r);
        Line(canvas, surface, x - r, y + r, x + r, y - r);
    }
}

} // namespace

int PlotGeometry::DayX(int day) const {
    return frameLeft + static_cast<int>(qint64(day) * frameWidth / kSeriesDays);
}

PlotGeometry PlotGeometry::For(int lineHeight, int pageWidth) {
    PlotGeometry g;
    const int L = std::max(lineHeight, 1);
    g.lineHeight = L;
    g.frameLeft = kLabelColumnLines * L;
    g.frameTop = kFrameTopLines * L;
    g.frameHeight = kFrameHeightLines * L;
    // On screen the drawing starts one line in from the window's edge; the same space on the
    // right keeps the frame's last line in view.
    const int rightSpace = 2 * L;
    const int room = pageWidth - g.frameLeft - rightSpace - 1;
    g.frameWidth = std::max(kSeriesDays, std::min(kFrameWidthLines * L, room));
    g.width = g.frameLeft + g.frameWidth + rightSpace;
    return g;
}

int PlotScale::Y(double value, const PlotGeometry& g) const {
    const double share = std::clamp((high - value) / (high - low), 0.0, 1.0);
    return g.frameTop + static_cast<int>(std::lround(share * g.frameHeight));
}

PlotScale PlotScale::For(const TemperaturePlot& plot) {
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (const auto& series : plot.readings)
        for (const PlotReading& r : series) {
            lo = std::min(lo, r.value);
            hi = std::max(hi, r.value);
        }
    if (!plot.HasReadings()) {
        lo = plot.usualLow;
        hi = plot.usualHigh;
    }
    // Steps of 10, 20, 50, 100, 200, 500, ... degrees; a damaged reading far out of range ends
    // the search at the largest step tried.
    constexpr double kFactors[] = {2.0, 2.5, 2.0};
    PlotScale scale;
    for (int i = 0; i < 900; ++i) {
        scale.low = std::floor(lo / scale.step) * scale.step;
        scale.high = std::ceil(hi / scale.step) * scale.step;
        if (scale.high <= scale.low)
            scale.high = scale.low + scale.step;
        if ((scale.high - scale.low) / scale.step <= kMaxSteps)
            break;
        scale.step *= kFactors[i % 3];
    }
    return scale;
}

QString CPlotDrawing::Heading(const TemperaturePlot& plot) {
    return QStringLiteral("%1 Temperatures for %2").arg(plot.year).arg(plot.cyclistName);
}

QString CPlotDrawing::NothingRecorded(const TemperaturePlot& plot) {
    return QStringLiteral("No temperatures recorded in %1").arg(plot.year);
}

QColor CPlotDrawing::SeriesColor(int series) {
    return ChartColor(series);
}

QString CPlotDrawing::SeriesLabel(const TemperaturePlot& plot, int series) {
    return QStringLiteral("%1 (%2)").arg(plot.names[series], plot.unitLabel);
}

void CPlotDrawing::Draw(const CReportCanvas& canvas, IReportSurface& surface,
                        const TemperaturePlot& plot, const PlotGeometry& geometry) {
    surface.SetTextColor(kTextColor);
    canvas.TextAt(geometry.frameLeft, 0, Heading(plot), surface);
    DrawLegend(canvas, surface, plot, geometry);
    surface.SetTextColor(kTextColor);
    const PlotScale scale = PlotScale::For(plot);
    DrawGrid(canvas, surface, scale, geometry);
    DrawMonths(canvas, surface, plot.year, geometry);
    if (!plot.HasReadings()) {
        const QString text = NothingRecorded(plot);
        const int h = surface.Metrics().height;
        canvas.TextAt(geometry.frameLeft + (geometry.frameWidth - surface.TextWidth(text)) / 2,
                      geometry.frameTop + (geometry.frameHeight - h) / 2, text, surface);
        return;
    }
    surface.SetPenWidth(ScreenLineWidth(surface, kSeriesLinePixels));
    for (int s = 0; s < TemperaturePlot::kSeriesCount; ++s) {
        surface.SetPenColor(SeriesColor(s));
        DrawSeries(canvas, surface, plot.readings[s], scale, geometry);
    }
    surface.SetPenWidth(0);
}
