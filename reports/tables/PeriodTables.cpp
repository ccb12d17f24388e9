/*
 * Adds ride units into period sums and writes them as tables: the twelve months of one year, one
 * line per year, and the distance of each month of each year. Each Build passes ReadUnits a
 * callback that adds each unit to its period's sums. It then writes the rows through PeriodCells,
 * plus a totals line for the first two tables. PeriodSums keeps the running sums. PeriodGeometry
 * gives the first two tables their shared column layout. A failed read still writes rows, and its
 * flag is returned.
 */
#include "reports/tables/PeriodTables.h"

#include "core/AppState.h"
#include "core/UnitPrefs.h"

#include <map>

namespace {

const QString kTotals = QStringLiteral("Totals");

// The sums of each year that has rides.
using YearSums = std::map<int, PeriodSums>;

// The columns of a period table: its label, the distance, then average distance, elevation, two
// times and three counts. The samples are the widest texts the label, distance and times take.
TableGeometry PeriodGeometry(const IReportSurface& s, const QString& labelSample,
                             const QString& distanceSample, const QString& timeSample) {
    // The first edge lies past the label sample, one gap and the distance sample. Seven more
    // columns follow, sized by their samples, and the width ends one gap past the last edge.
    const QString z = QStringLiteral("ZZZ"), count = QStringLiteral("999");
    const int first = s.TextWidth(labelSample) + s.TextWidth(z) + s.TextWidth(distanceSample);
    const QList<int> edges = EdgesAfter(first, s, z,
                                        {QStringLiteral("999.99 mi"), QStringLiteral("1000000 ft"),
                                         timeSample, timeSample, count, count, count});
    TableGeometry g{0, edges.last() + s.TextWidth(z), {{0, true}}};
    for (int e : edges)
        g.columns.append({e, false});
    return g;
}

} // namespace

// Any unit with a distance of 0 or less counts as a zero ride. Example: units of 10, 0 and 5 give
// rides 3, zeroRides 1 and DistanceRides 2.
void PeriodSums::Add(const RideUnit& unit) {
    distance += unit.distance;
    elevation += unit.elevation;
    elapsed += unit.elapsed;
    riding += unit.riding;
    ++rides;
    if (unit.distance <= 0)
        ++zeroRides;
}

// Merges a whole period's sums, which is how the totals lines are built.
void PeriodSums::Add(const PeriodSums& other) {
    distance += other.distance;
    elevation += other.elevation;
    elapsed += other.elapsed;
    riding += other.riding;
    rides += other.rides;
    zeroRides += other.zeroRides;
}

// The average distance is over DistanceRides, so zero-distance rides do not pull it down;
// `noAverage` stands in when there are none.
QStringList PeriodCells(const CUnitPrefs& units, const PeriodSums& sums, const QString& noAverage) {
    return {ReportCells::Distance(units, sums.distance),
            ReportCells::AverageDistance(units, sums.distance, sums.DistanceRides(), noAverage),
            ReportCells::Elevation(units, sums.elevation),
            ReportCells::Time(units, sums.elapsed),
            ReportCells::Time(units, sums.riding),
            ReportCells::Count(sums.rides),
            ReportCells::Count(sums.DistanceRides()),
            ReportCells::Count(sums.zeroRides)};
}

// Months of a year ------------------------------------------------------------------------------

QStringList CMonthsInYearTable::Heading() const {
    return {QStringLiteral("Month"), QStringLiteral("Distance"), QStringLiteral("Avg Dist"),
            QStringLiteral("Elev"),  QStringLiteral("Tot Tm"),   QStringLiteral("Ride Tm"),
            QStringLiteral("Rides"), QStringLiteral("Dist"),     QStringLiteral("0Dist")};
}

bool CMonthsInYearTable::Build(const ReportSource& source, TableText& text, QString* error) {
    // Reset so that Months() holds only this read's sums, not a mix with an earlier build's.
    m_months = {};
    const bool read = source.rides.ReadUnits(
        Selection(), Times(source.state),
        [this](const RideUnit& unit) {
            // Units whose month is outside 1 to 12 are dropped and so are also absent from the
            // totals.
            if (unit.Month() >= 1 && unit.Month() <= 12)
                m_months[unit.Month() - 1].Add(unit);
        },
        error);
    // The months table shows "0.0 " where a month has no average; the years table uses "0 ".
    const QString none = QStringLiteral("0.0 ");
    PeriodSums total;
    // All twelve months get a line, empty ones included, and the total is built from them.
    for (int m = 0; m < 12; ++m) {
        text.AddRow(QStringList{CAppState::MonthName(m + 1)} +
                    PeriodCells(source.units, m_months[m], none));
        total.Add(m_months[m]);
    }
    text.AddRow(QStringList());
    text.AddRow(QStringList{kTotals} + PeriodCells(source.units, total, none));
    return read;
}

TableGeometry CMonthsInYearTable::Measure(const IReportSurface& s) const {
    // A year holds at most 8784 hours; the sample carries the plural unit the cells show.
    return PeriodGeometry(s, QStringLiteral("_September__"), QStringLiteral("99999.99 mi"),
                          QStringLiteral("9999:99:99 hrs"));
}

// All years ------------------------------------------------------------------------------------

QStringList CAllYearsTable::Heading() const {
    return {QStringLiteral("Year"),      QStringLiteral("Distance"), QStringLiteral("Avg Dist"),
            QStringLiteral("Elevation"), QStringLiteral("Tot Time"), QStringLiteral("Ride Time"),
            QStringLiteral("Rides"),     QStringLiteral("Dist"),     QStringLiteral("0Dist")};
}

bool CAllYearsTable::Build(const ReportSource& source, TableText& text, QString* error) {
    // Ordered by year, so the lines come out in ascending order.
    YearSums years;
    const bool read = source.rides.ReadUnits(
        Selection(), Times(source.state),
        [&years](const RideUnit& unit) { years[unit.Year()].Add(unit); }, error);
    const QString none = QStringLiteral("0 ");
    PeriodSums total;
    // Gaps are filled: rides in years Y and Y+2 give a zero line for Y+1.
    ForEachYear(years, [&](int year, const PeriodSums* sums) {
        // A missing year becomes empty sums, which also add nothing to the total.
        const PeriodSums line = sums ? *sums : PeriodSums{};
        text.AddRow(QStringList{QString::number(year)} + PeriodCells(source.units, line, none));
        total.Add(line);
    });
    text.AddRow(QStringList());
    text.AddRow(QStringList{kTotals} + PeriodCells(source.units, total, none));
    return read;
}

TableGeometry CAllYearsTable::Measure(const IReportSurface& s) const {
    return PeriodGeometry(s, QStringLiteral("9999"), QStringLiteral("9999999.99 mi"),
                          QStringLiteral("99999:99:99 hrs"));
}

// Monthly all years ----------------------------------------------------------------------------

QStringList CMonthlyAllYearsTable::Heading() const {
    QStringList heading{QStringLiteral("Year")};
    for (int m = 1; m <= 12; ++m)
        heading << CAppState::MonthName(m);
    return heading;
}

bool CMonthlyAllYearsTable::Build(const ReportSource& source, TableText& text, QString* error) {
    // A value-initialized array is all zeros, so months without rides show 0.00.
    std::map<int, std::array<double, 12>> years;
    // Only distances are shown, so no times are read.
    const bool read = source.rides.ReadUnits(
        Selection(), TimeSwitches{false, false},
        [&years](const RideUnit& unit) {
            // The year's entry is created before the month check, so a year whose units all have
            // invalid months still gets a line of zeros.
            auto& months = years.try_emplace(unit.Year()).first->second;
            if (unit.Month() >= 1 && unit.Month() <= 12)
                months[unit.Month() - 1] += unit.distance;
        },
        error);
    // This table has no totals line; a missing year between two others gets a line of zeros.
    ForEachYear(years, [&](int year, const std::array<double, 12>* months) {
        QStringList cells{QString::number(year)};
        for (int m = 0; m < 12; ++m) {
            const double miles = months ? (*months)[m] : 0.0;
            // Each month is converted to display units, with two decimals and a trailing space.
            cells << QString::asprintf("%.2f ", source.units.ToDisplay(miles, kUnitDistance));
        }
        text.AddRow(cells);
    });
    return read;
}

TableGeometry CMonthlyAllYearsTable::Measure(const IReportSurface& s) const {
    const int m = s.TextWidth(QStringLiteral("9000.00 km"));
    const int first = s.TextWidth(QStringLiteral("2004__")) + m;
    const QList<int> edges =
        EdgesAfter(first, s, QStringLiteral("Z"), QStringList(11, QStringLiteral("9000.00 km")));
    TableGeometry g{0, edges.last() + s.TextWidth(QStringLiteral("Z")), {{0, true}}};
    for (int e : edges)
        g.columns.append({e, false});
    return g;
}
