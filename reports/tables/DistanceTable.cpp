/*
 * Sums one cyclist's ride units into distance bands and writes one line per band, then a blank
 * line and a totals line. Build reads the units with both time switches off, since only distances
 * are used. It sorts each unit with BandOf against the limits from Limits, and converts to
 * kilometres only when a cell is formatted. The band helpers are static, so they can be used
 * without a table.
 */
#include "reports/tables/DistanceTable.h"

#include "core/AppState.h"
#include "resources/StringTable.h"

namespace {

// Base string IDs of the band labels: band k loads base + k, so kilometre band 3 loads 1103.
constexpr int kKmLabels = 1100, kMileLabels = 1130;

// Per-band count and distance sum, kept in the same unit as the ride distances and limits.
struct Band {
    int rides = 0;
    double miles = 0.0;
};

// A percentage with one decimal; a zero whole gives "0.0%" instead of a division by zero. Example:
// 3 of 12 rides gives "25.0%".
QString Share(double part, double whole) {
    return QString::asprintf("%.1f", whole > 0 ? part / whole * 100.0 : 0.0) + QLatin1Char('%');
}

} // namespace

// Yields one limit per band of the kind, so the band count of a table follows its kind.
std::vector<double> CDistanceTable::Limits(const CAppState& state, int kind) {
    const bool km = kind == kKilometres;
    std::vector<double> limits;
    for (int k = 0; k < (km ? CAppState::kKmBands : CAppState::kMileBands); ++k)
        limits.push_back(km ? state.KmBand(k) : state.MileBand(k));
    return limits;
}

QString CDistanceTable::BandLabel(int kind, int band) {
    return LoadString((kind == kKilometres ? kKmLabels : kMileLabels) + band);
}

// The last limit is never tested, so the last band takes every distance not below an earlier
// limit. Example: with limits {5, 10, 15}, a distance of 5 goes to band 1, because 5 > 5 fails.
// Empty limits give band 0.
int CDistanceTable::BandOf(double miles, const std::vector<double>& limits) {
    const int last = static_cast<int>(limits.size()) - 1;
    for (int k = 0; k < last; ++k)
        if (limits[k] > miles)
            return k;
    return std::max(last, 0);
}

QStringList CDistanceTable::Heading() const {
    return {QStringLiteral("Ride Dist"), QStringLiteral("#of Rides"), QStringLiteral("%Tot Rides"),
            QStringLiteral("Range Tot"), QStringLiteral("%Tot Dist"), QStringLiteral("Avg Dist")};
}

// The rows are written even when the read fails; the returned flag reports the failure, and the
// table keeps the units read before it.
bool CDistanceTable::Build(const ReportSource& source, TableText& text, QString* error) {
    const bool km = m_kind == kKilometres;
    const std::vector<double> limits = Limits(source.state, m_kind);
    const int count = static_cast<int>(limits.size());

    std::vector<Band> bands(count);
    Band all;
    auto classify = [&](const RideUnit& unit) {
        Band& b = bands[BandOf(unit.distance, limits)];
        ++b.rides;
        b.miles += unit.distance;
        ++all.rides;
        all.miles += unit.distance;
    };
    const bool read =
        source.rides.ReadUnits(Selection(), TimeSwitches{false, false}, classify, error);

    // Shares are taken from the unconverted sums, so they are the same in either unit.
    const double factor = km ? kKmPerMile : 1.0;
    const QString unit = km ? QStringLiteral(" km") : QStringLiteral(" mi");
    for (int k = 0; k < count; ++k) {
        const Band& b = bands[k];
        // A band without rides shows "0.0" rather than dividing by its zero count.
        const QString average = b.rides > 0
                                    ? QString::asprintf("%.1f", b.miles * factor / b.rides) + unit
                                    : QStringLiteral("0.0") + unit;
        text.AddRow({BandLabel(m_kind, k), QString::number(b.rides), Share(b.rides, all.rides),
                     QString::asprintf("%.1f", b.miles * factor) + unit, Share(b.miles, all.miles),
                     average});
    }
    // The average over the rides outside band 0, which holds the rides without distance.
    const int counted = all.rides - bands[0].rides;
    const double average = counted > 0 ? all.miles * factor / counted : 0.0;
    text.AddRow(QStringList());
    text.AddRow({QStringLiteral("Totals"), QString::number(all.rides), QString(),
                 QString::asprintf("%0.2f", all.miles * factor) + unit, QString(),
                 QString::asprintf("%0.2f", average) + unit});
    return read;
}

// Every numeric column is sized by the widest distance text; the table ends one gap past the last
// edge.
TableGeometry CDistanceTable::Measure(const IReportSurface& s) const {
    const int c = s.TextWidth(QStringLiteral("9999999.99 mi"));
    const QList<int> edges =
        EdgesAfter(c, s, QStringLiteral("ZZZ"), QStringList(5, QStringLiteral("9999999.99 mi")));
    TableGeometry g{0, edges.last() + s.TextWidth(QStringLiteral("ZZZ")), {}};
    for (int e : edges)
        g.columns.append({e, false});
    return g;
}
