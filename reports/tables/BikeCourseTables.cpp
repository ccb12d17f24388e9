/*
 * Builds two report tables from the rides: a per-bike statistics table with a totals line, and a
 * course table with one line per ride unit. Both read the bike names first and then stream the
 * rides through CRideUnits, whose callback receives the ride units. Finish is called whenever the
 * bike changes and again after the last ride. Each Measure places the column edges from the widths
 * of sample widest texts plus a "ZZZ" gap.
 */
#include "reports/tables/BikeCourseTables.h"

#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "reports/tables/PeriodTables.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QString NameOf(const std::map<qint32, QString>& names, qint32 bikeId) {
    const auto it = names.find(bikeId);
    // An ID that is missing from Bikes gives an empty name.
    return it == names.end() ? QString() : it->second;
}

// Reads the names first, then the rides: a failure of either leaves the message in *error.
bool ReadNamesAndRides(const ReportSource& source, const RideSelection& selection,
                       const TimeSwitches& times, std::map<qint32, QString>& names,
                       const std::function<void(const ReportRide&)>& each, QString* error) {
    // The && stops before the rides when the names fail, so *error keeps the names' message.
    return ReadBikeNames(source.rides.Connect(), names, error) &&
           source.rides.Read(selection, times, each, error);
}

// The course report's lines, one per ride unit, with the units and bike names of the reading;
// a line's texts are made when it is drawn, as a course may hold thousands of rides.
class CourseLines final : public ITableLines {
public:
    // The preferences are held by value, so the lines can still be drawn after the reading's
    // source is gone.
    explicit CourseLines(const CUnitPrefs& units) : m_units(units) {}

    std::map<qint32, QString> names;

    void Add(const RideUnit& u) { m_lines.push_back(u); }
    qsizetype Count() const override { return static_cast<qsizetype>(m_lines.size()); }
    // The cell texts are rebuilt on every call; i must be within [0, Count()).
    QStringList Line(qsizetype i) const override {
        const RideUnit& u = m_lines[static_cast<size_t>(i)];
        return {CDateTimeUtil::FormatDateNumber(u.startDate),
                ReportCells::Time(m_units, u.elapsed),
                ReportCells::Speed(m_units, u.distance, u.elapsed),
                ReportCells::Time(m_units, u.riding),
                ReportCells::Speed(m_units, u.distance, u.riding),
                ReportCells::Distance(m_units, u.distance),
                NameOf(names, u.bikeId)};
    }

private:
    CUnitPrefs m_units;
    std::vector<RideUnit> m_lines;
};

} // namespace

bool ReadBikeNames(const QString& connect, std::map<qint32, QString>& names, QString* error) {
    // A failure partway through leaves the names read so far in the map.
    names.clear();
    CBikeSet bikes(connect);
    if (!bikes.Open(QStringLiteral("SELECT BikeID, BikeName FROM Bikes ORDER BY BikeID"))) {
        if (error)
            *error = bikes.LastError();
        return false;
    }
    const int id = bikes.ColumnIndex(QStringLiteral("BikeID"));
    const int name = bikes.ColumnIndex(QStringLiteral("BikeName"));
    while (!bikes.IsEOF()) {
        // A repeated BikeID keeps the last name read.
        names[bikes.GetLong(id)] = bikes.GetText(name);
        if (!bikes.MoveNext()) {
            if (error)
                *error = bikes.LastError();
            return false;
        }
    }
    return true;
}

bool ReadBikeUnits(const ReportSource& source, const RideSelection& selection,
                   const TimeSwitches& times, std::map<qint32, QString>& names,
                   const std::function<void(const RideUnit&)>& each, QString* error,
                   const std::function<void(const ReportRide&)>& eachRide) {
    // The callback starts a new merge whenever the bike ID changes, so it depends on this byBike
    // reading delivering each bike's rides together.
    RideSelection byBike = selection;
    byBike.byBike = true;
    CRideUnits merger;
    // Bike IDs <= 0 are skipped, so 0 never equals a real bike. The first ride with a bike
    // therefore calls Finish on a merger that has not been given anything yet.
    qint32 current = 0;
    const bool read = ReadNamesAndRides(
        source, byBike, times, names,
        [&](const ReportRide& ride) {
            if (ride.bikeId <= 0)
                return; // rides without a bike belong to no bike
            // For bikes 3, 3, 5, the units of bike 3 are delivered when the first ride of bike 5
            // arrives.
            if (ride.bikeId != current) {
                merger.Finish(each);
                current = ride.bikeId;
            }
            merger.Add(ride, each);
            if (eachRide)
                eachRide(ride);
        },
        error);
    // This runs even when the read failed, so the rides read before the failure still yield units;
    // the result stays false.
    merger.Finish(each);
    return read;
}

// Bike statistics --------------------------------------------------------------------------------

QStringList CBikeStatsTable::Heading() const {
    return {QStringLiteral("Bicycle Name"), QStringLiteral("Total Dist"),
            QStringLiteral("Avg Dist"),     QStringLiteral("Total Elev"),
            QStringLiteral("Total Time"),   QStringLiteral("Riding Time"),
            QStringLiteral("Total Rides")};
}

bool CBikeStatsTable::Build(const ReportSource& source, TableText& text, QString* error) {
    const CUnitPrefs& units = source.units;
    auto line = [&](const QString& name, const PeriodSums& s) {
        const int withDistance = s.DistanceRides();
        // The average divides by the rides that have a distance. For example, 120 display units
        // over 3 such rides gives 40. No such rides, or no distance, prints 0.00 instead of
        // dividing.
        const QString average =
            withDistance > 0 && s.distance > 0
                ? DisplayText(units.ToDisplay(s.distance, kUnitDistance) / withDistance) +
                      QLatin1Char(' ') + units.UnitLabel(kUnitDistance)
                : QStringLiteral("0.00 ") + units.UnitLabel(kUnitDistance);
        text.AddRow({name, ReportCells::Distance(units, s.distance), average,
                     ReportCells::Elevation(units, s.elevation),
                     ReportCells::Time(units, s.elapsed), ReportCells::Time(units, s.riding),
                     QString::number(s.rides) + QStringLiteral(" rides")});
    };

    std::map<qint32, QString> names;
    // std::map keeps its keys ordered, so the lines come out by BikeID.
    std::map<qint32, PeriodSums> bikes; // in BikeID order
    std::vector<ReportRide> counted;    // the rides of every line
    const bool read = ReadBikeUnits(
        source, Selection(), Times(source.state), names,
        [&](const RideUnit& unit) { bikes[unit.bikeId].Add(unit); }, error,
        [&](const ReportRide& ride) { counted.push_back(ride); });
    // Only bikes that received a unit get a line.
    for (const auto& [id, sums] : bikes)
        line(NameOf(names, id), sums);

    // Each bike's line counts the part of a merged day it carried; the totals count the
    // selection's ride units once, merged in ride ID order as the period tables merge them.
    std::sort(counted.begin(), counted.end(),
              [](const ReportRide& a, const ReportRide& b) { return a.id < b.id; });
    PeriodSums total;
    CRideUnits merger;
    auto add = [&total](const RideUnit& unit) { total.Add(unit); };
    for (const ReportRide& ride : counted)
        merger.Add(ride, add);
    // Delivers the last unit to the totals.
    merger.Finish(add);
    // The empty row separates the totals line from the bike lines.
    text.AddRow(QStringList());
    line(QStringLiteral("Totals"), total);
    return read;
}

TableGeometry CBikeStatsTable::Measure(const IReportSurface& s) const {
    const QString z = QStringLiteral("ZZZ");
    const int first = s.TextWidth(QStringLiteral("LONGEST BICYCLE NAME POSSIBLE")) +
                      s.TextWidth(QStringLiteral("999999.99 mi")) + s.TextWidth(z);
    const QString time = QStringLiteral("99999:99:99 hrs");
    const QList<int> edges = EdgesAfter(first, s, z,
                                        {QStringLiteral("999.99 mi"), QStringLiteral("1000000 ft"),
                                         time, time, QStringLiteral("999 rides")});
    // The right edge is the last column edge plus one gap.
    TableGeometry g{0, edges.last() + s.TextWidth(z), {{0, true}}};
    for (int e : edges)
        g.columns.append({e, false});
    return g;
}

// Course report ----------------------------------------------------------------------------------

QStringList CCourseStatsTable::Heading() const {
    return {QStringLiteral("Date"),        QStringLiteral("Overall Tm"),
            QStringLiteral("Overall Avg"), QStringLiteral("Riding Time"),
            QStringLiteral("Riding Avg"),  QStringLiteral("Distance"),
            QStringLiteral("Bike Name")};
}

bool CCourseStatsTable::Build(const ReportSource& source, TableText& text, QString* error) {
    // With no course chosen, the table is empty and the build counts as a success.
    if (!Selection().course)
        return true; // no course chosen: nothing to list
    // Shared because the table text keeps the lines, which hold only ride units until they are
    // drawn.
    auto lines = std::make_shared<CourseLines>(source.units);
    CRideUnits merger;
    auto line = [&](const RideUnit& u) { lines->Add(u); };
    const bool read = ReadNamesAndRides(
        source, Selection(), Times(source.state), lines->names,
        [&](const ReportRide& ride) { merger.Add(ride, line); }, error);
    // Delivers the last unit even after a failed read, so the lines read before the failure are
    // still listed.
    merger.Finish(line);
    text.SetLines(std::move(lines));
    return read;
}

TableGeometry CCourseStatsTable::Measure(const IReportSurface& s) const {
    const QString z = QStringLiteral("ZZZ");
    // Wide enough for a four-digit year.
    const int first = s.TextWidth(QStringLiteral("99/99/9999"));
    const QString time = QStringLiteral("9999:99:99 hrs"), speed = QStringLiteral("99999 mph");
    const QList<int> edges =
        EdgesAfter(first, s, z, {time, speed, time, speed, QStringLiteral("99999 mi")});
    TableGeometry g{0, 0, {}};
    for (int e : edges)
        g.columns.append({e, false});
    // The bike-name column starts one gap after the last edge, and the right edge leaves a further
    // gap plus the sample name's width.
    const int nameLeft = edges.last() + s.TextWidth(z);
    g.columns.append({nameLeft, true});
    g.right =
        nameLeft + s.TextWidth(z) + s.TextWidth(QStringLiteral("_____Longest Bike Name________"));
    return g;
}
