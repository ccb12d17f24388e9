#include "reports/tables/RiderStatsTable.h"

#include "reports/page/ReportTable.h"
#include "resources/StringTable.h"

namespace {

// String numbers of the heading texts and of the ride-count rows.
constexpr int kStrDescription = 14510, kStrTotal = 14511, kStrCount = 14512, kStrMax = 14513,
              kStrAvg = 14514, kStrAllRides = 14515, kStrZeroDistance = 14516, kStrRides = 14517;

// Statistic indices of a row: the one whose label, total, unit and count the row shows, and the
// ones shown as Max and Avg. The two ride-count rows have no statistic of their own.
constexpr int kNoCell = -1;
constexpr int kAllRides = -2;
constexpr int kZeroDistanceRides = -3;
constexpr int kDistance = 0;

struct RowDef {
    int stat;
    int max = kNoCell;
    int avg = kNoCell;
};

constexpr RowDef kRowDefs[CRiderStatsTable::kRows] = {
    {0, 28, 57},  // distance
    {2, 30, 59},  // elevation gain
    {71, 76},     // elevation rate
    {70, 79, 80}, // elapsed time
    {1, 29, 58},  // riding time
    {78, 82},     // overall speed
    {77, 81},     // riding speed
    {kAllRides},  {kZeroDistanceRides},
    {20},        // maximum heart rate
    {50, 27},    // average heart rate, the highest per-ride average as Max
    {40},        // minimum heart rate
    {8, 36, 65}, // calories burned
    {3, 31, 60}, // water
    {4, 32, 61}, // calories
    {5, 33, 62}, // carbos
    {6, 34, 63}, // fat
    {7, 35, 64}, // protein
    {73},         {84},
    {75}, // temperature: highest, mean, lowest
    {72},         {83},
    {74}, // wind: highest, mean, lowest
};

QString ValueOf(const StatResults& results, int stat) {
    return stat >= 0 ? results[stat].valueText : QString();
}

} // namespace

RiderStatsColumns RiderStatsColumns::Measure(const IReportSurface& surface) {
    auto w = [&](const char* sample) { return surface.TextWidth(QString::fromLatin1(sample)); };
    RiderStatsColumns c;
    c.totalRight = w("Maximum Ride Start Wind") + w("1000000.00");
    c.unitLeft = c.totalRight + w("Z");
    c.maxRight = c.totalRight + w("pastunits") + w("90000.00");
    c.avgRight = c.maxRight + w("ZZZ90000.00");
    c.countLeft = c.avgRight + w("ZZZ90000");
    c.rowEnd = c.avgRight + 2 * w("ZZZ90000");
    return c;
}

RiderStatsRow CRiderStatsTable::Heading() {
    return {LoadString(kStrDescription), LoadString(kStrTotal), QString(),
            LoadString(kStrCount),       LoadString(kStrMax),   LoadString(kStrAvg)};
}

CRiderStatsTable::Rows CRiderStatsTable::Contents(const StatResults& results) {
    Rows rows;
    const StatResult& distance = results[kDistance];
    for (int i = 0; i < kRows; ++i) {
        const RowDef& def = kRowDefs[i];
        RiderStatsRow& row = rows[i];
        if (def.stat == kAllRides || def.stat == kZeroDistanceRides) {
            const bool all = def.stat == kAllRides;
            row.description = LoadString(all ? kStrAllRides : kStrZeroDistance);
            row.total = QString::number(all ? distance.rides : distance.rides - distance.count);
            row.unit = LoadString(kStrRides);
            continue;
        }
        const StatResult& r = results[def.stat];
        // The label comes from the catalogue, so a pass that failed still names its rows.
        row.description = CStatCatalogue::Entry(def.stat).longLabel.toString() + QLatin1Char(':');
        row.total = r.valueText;
        row.unit = r.unitLabel;
        row.count = QString::number(r.count);
        row.max = ValueOf(results, def.max);
        row.avg = ValueOf(results, def.avg);
    }
    return rows;
}

int CRiderStatsTable::Draw(const CReportCanvas& canvas, IReportSurface& surface,
                           const StatResults& results) {
    const RiderStatsColumns columns = RiderStatsColumns::Measure(surface);
    const int lineHeight = canvas.Layout().lineHeight;
    int y = 0;
    DrawRow(canvas, surface, columns, y, Heading(), true);
    for (const RiderStatsRow& row : Contents(results)) {
        y += lineHeight;
        DrawRow(canvas, surface, columns, y, row, false);
    }
    surface.SetTextColor(kLabelText);
    return y + lineHeight;
}

void CRiderStatsTable::DrawRow(const CReportCanvas& canvas, IReportSurface& surface,
                               const RiderStatsColumns& columns, int y, const RiderStatsRow& row,
                               bool heading) {
    if (heading) {
        if (const auto bar =
                canvas.FillRectAt(0, y, columns.rowEnd, surface.Metrics().height, surface))
            surface.FillRect(*bar, CReportTable::kHeadingBar);
    }
    auto put = [&](int x, const QString& text, const QColor& color) {
        if (text.isEmpty())
            return;
        surface.SetTextColor(heading ? CReportTable::kHeadingText : color);
        canvas.TextAt(x, y, text, surface);
    };
    auto putRight = [&](int right, const QString& text, const QColor& color) {
        put(right - surface.TextWidth(text), text, color);
    };
    put(0, row.description, kLabelText);
    putRight(columns.totalRight, row.total, kValueText);
    put(columns.unitLeft, row.unit, kLabelText);
    putRight(columns.maxRight, row.max, kValueText);
    putRight(columns.avgRight, row.avg, kValueText);
    put(columns.countLeft, row.count, kCountText);
    // The blank column, from rowEnd, holds no text in any row.
}
