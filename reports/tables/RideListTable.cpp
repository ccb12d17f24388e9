#include "reports/tables/RideListTable.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// What the summary lines add up. Zero-distance rides count apart, so that the averages are over
// rides with a distance.
struct ListSums {
    double distance = 0.0;
    double elevation = 0.0; // stored feet, unrounded: the sum is cut once, when it is shown
    qint64 elapsed = 0, riding = 0;
    int lines = 0;
    int zeroRides = 0;
    qint64 zeroElapsed = 0, zeroRiding = 0;

    void Add(const RideUnit& u) {
        distance += u.distance;
        elevation += u.elevation;
        elapsed += u.elapsed;
        riding += u.riding;
        ++lines;
        if (u.distance == 0.0) {
            ++zeroRides;
            zeroElapsed += u.elapsed;
            zeroRiding += u.riding;
        }
    }
};

// A time cell that the switch leaves out: the unit alone.
QString NoTime(const CUnitPrefs& units) {
    return QLatin1Char(' ') + units.UnitLabel(kUnitTime) + QLatin1Char('s');
}

// What a line shows of its ride or merged day.
struct ListLine {
    qint32 startDate = 0;
    double distance = 0.0;
    double elevation = 0.0;
    qint64 elapsed = 0;
    qint64 riding = 0;
};

// The lines of a list, with the units and switches of the reading that made their texts.
class RideLines final : public ITableLines {
public:
    RideLines(const CUnitPrefs& units, const TimeSwitches& times)
        : m_units(units), m_times(times) {}

    void Add(const RideUnit& u) {
        m_lines.push_back({u.startDate, u.distance, u.elevation, u.elapsed, u.riding});
    }
    qsizetype Count() const override { return static_cast<qsizetype>(m_lines.size()); }
    QStringList Line(qsizetype i) const override;

private:
    CUnitPrefs m_units;
    TimeSwitches m_times;
    std::vector<ListLine> m_lines;
};

QStringList RideLines::Line(qsizetype i) const {
    const ListLine& u = m_lines[static_cast<size_t>(i)];
    const CUnitPrefs& units = m_units;
    const QString speedUnit = units.UnitLabel(kUnitBikeSpeed);
    // Times are already 0 where the switches leave them out; a line without an elapsed time
    // shows none, as does one whose finish is missing.
    const bool elapsed = m_times.elapsed && u.elapsed > 0;
    return {CDateTimeUtil::FormatDateNumber(u.startDate),
            ReportCells::Distance(units, u.distance),
            ReportCells::Elevation(units, u.elevation),
            ReportCells::Speed(units, u.distance, u.elapsed),
            elapsed ? ReportCells::Time(units, u.elapsed) : NoTime(units),
            m_times.riding ? ReportCells::Speed(units, u.distance, u.riding) : speedUnit,
            m_times.riding ? ReportCells::Time(units, u.riding) : NoTime(units)};
}

void SummaryLines(const CUnitPrefs& units, const ListSums& s, TableText& text) {
    const QString none;
    text.AddRow({QStringLiteral("Totals"), ReportCells::Distance(units, s.distance),
                 ReportCells::Elevation(units, s.elevation), none,
                 ReportCells::Time(units, s.elapsed), none, ReportCells::Time(units, s.riding)});
    const qint64 elapsed = s.elapsed - s.zeroElapsed, riding = s.riding - s.zeroRiding;
    if (s.zeroRides > 0) {
        text.AddRow({QStringLiteral("Dist Totals"), none, none, none,
                     ReportCells::Time(units, elapsed), none, ReportCells::Time(units, riding)});
        text.AddRow({QStringLiteral("0 Dist Totals"), none, none, none,
                     ReportCells::Time(units, s.zeroElapsed), none,
                     ReportCells::Time(units, s.zeroRiding)});
    }
    const int n = s.lines - s.zeroRides;
    // The whole display units of the sum as the Totals line shows them, shared out in whole units.
    constexpr double kLimit = 9e18; // within 64 bits
    const auto shown = static_cast<qint64>(
        std::clamp(DisplayRound(units.ToDisplay(s.elevation, kUnitElevation), 0), -kLimit, kLimit));
    const qint64 perRide = n > 0 ? shown / n : 0;
    text.AddRow({QStringLiteral("Averages"),
                 ReportCells::AverageDistance(units, s.distance, n, QStringLiteral("0 ")),
                 QString::number(perRide) + QLatin1Char(' ') + units.UnitLabel(kUnitElevation),
                 ReportCells::Speed(units, n > 0 ? s.distance : 0.0, elapsed),
                 ReportCells::Time(units, n > 0 ? elapsed / n : 0),
                 ReportCells::Speed(units, n > 0 ? s.distance : 0.0, riding),
                 ReportCells::Time(units, n > 0 ? riding / n : 0)});
    text.AddRow(QStringList());
    text.AddRow({QStringLiteral("Total Rides"), ReportCells::Count(s.lines)});
    if (s.zeroRides > 0) {
        text.AddRow({QStringLiteral("Dist Rides"), ReportCells::Count(n)});
        text.AddRow({QStringLiteral("0 Dist Rides"), ReportCells::Count(s.zeroRides)});
    }
}

} // namespace

QStringList CRideListTable::Heading() const {
    return {QStringLiteral("Date"),       QStringLiteral("Distance"), QStringLiteral("Elevation"),
            QStringLiteral("Avg Ovrall"), QStringLiteral("Tot Time"), QStringLiteral("Avg Ride"),
            QStringLiteral("Rid Time")};
}

bool CRideListTable::Build(const ReportSource& source, TableText& text, QString* error) {
    const TimeSwitches times = Times(source.state);
    // The lines keep their values; their texts are made when a page or the screen shows them.
    auto lines = std::make_shared<RideLines>(source.units, times);
    text.SetLines(lines);
    ListSums sums;
    auto line = [&](const RideUnit& u) {
        lines->Add(u);
        sums.Add(u);
    };
    CRideUnits merger;
    const bool read = source.rides.Read(
        Selection(), times,
        [&](const ReportRide& ride) {
            if (m_mergeDays) {
                merger.Add(ride, line);
                return;
            }
            RideUnit single{ride.id,        ride.startDate, 1,           ride.distance,
                            ride.elevation, ride.elapsed,   ride.riding, ride.bikeId};
            line(single);
        },
        error);
    // A failed reading shows no summary of rides it could not read.
    if (!read)
        return false;
    merger.Finish(line);
    text.AddRow(QStringList());
    SummaryLines(source.units, sums, text);
    return true;
}

TableGeometry CRideListTable::Measure(const IReportSurface& s) const {
    const QString z = QStringLiteral("ZZZ");
    const QString speed = QStringLiteral("99.99 mph"), time = QStringLiteral("999:99:99 hrs");
    // The summary labels stand in the date column; the widest of them must fit beside it.
    const int first = std::max(s.TextWidth(QStringLiteral("99/99/9999")),
                               s.TextWidth(QStringLiteral("0 Dist Totals")));
    const QList<int> edges = EdgesAfter(
        first, s, z,
        {QStringLiteral("999999.99 mi"), QStringLiteral("9999999 ft"), speed, time, speed, time});
    TableGeometry g{0, edges.last() + s.TextWidth(z), {}};
    for (int e : edges)
        g.columns.append({e, false});
    return g;
}
