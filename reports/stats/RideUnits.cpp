#include "reports/stats/RideUnits.h"

#include "db/Tables.h"
#include "reports/stats/RideTimes.h"

#include <algorithm>

RideSelection RideSelection::AllYears(qint32 cyclistId) {
    RideSelection s;
    s.cyclistId = cyclistId;
    return s;
}

RideSelection RideSelection::Year(qint32 cyclistId, int year) {
    // IDs are 64-bit, so a year of any size keeps its bounds in order.
    constexpr qint64 kYearSpan = 1000000, kYearEnd = 130000;
    RideSelection s = AllYears(cyclistId);
    s.afterId = year * kYearSpan;
    s.beforeId = year * kYearSpan + kYearEnd;
    return s;
}

RideSelection RideSelection::Course(qint32 cyclistId, qint32 course, qint64 afterId) {
    RideSelection s = AllYears(cyclistId);
    s.course = course;
    s.afterId = afterId;
    return s;
}

void CRideUnits::Start(const ReportRide& ride) {
    m_unit = {ride.id,        ride.startDate, 1,           ride.distance,
              ride.elevation, ride.elapsed,   ride.riding, ride.bikeId};
}

void CRideUnits::Join(const ReportRide& ride) {
    ++m_unit.rides;
    m_unit.distance += ride.distance;
    m_unit.elevation += ride.elevation;
    m_unit.elapsed += ride.elapsed;
    m_unit.riding += ride.riding;
}

namespace {

// " WHERE ..." of the selection's rides, its values appended to params.
QString SelectionWhere(const RideSelection& selection, QVariantList& params) {
    QString sql = QStringLiteral(" WHERE ");
    if (const auto& c = selection.component) {
        QStringList uses;
        for (const QString& column : c->columns) {
            uses << column + QStringLiteral(" = ?");
            params << c->id;
        }
        sql += QStringLiteral("(") + uses.join(QStringLiteral(" OR ")) +
               QStringLiteral(") AND (DisableMaintenance IS NULL OR DisableMaintenance = 0)");
    } else {
        sql += QStringLiteral("CyclistID = ?");
        params << selection.cyclistId;
    }
    if (selection.afterId) {
        sql += QStringLiteral(" AND ID > ?");
        params << *selection.afterId;
    }
    if (selection.beforeId) {
        sql += QStringLiteral(" AND ID < ?");
        params << *selection.beforeId;
    }
    if (selection.course) {
        sql += QStringLiteral(" AND Course = ?");
        params << *selection.course;
    }
    return sql;
}

} // namespace

bool AnyReportRide(CCranksheetSet& rides, const RideSelection& selection, bool* any,
                   QString* error) {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ID FROM Rides") + SelectionWhere(selection, params) +
                        QStringLiteral(" LIMIT 1");
    const bool read = rides.Open(sql, params);
    if (!read && error)
        *error = rides.LastError();
    if (any)
        *any = read && !rides.IsEOF();
    // The record object is shared: it never stays open after a reading.
    rides.Close();
    return read;
}

bool ReadReportRides(CCranksheetSet& rides, const RideSelection& selection,
                     const TimeSwitches& times, const std::function<void(const ReportRide&)>& each,
                     QString* error) {
    QVariantList params;
    QString sql = QStringLiteral("SELECT ID, StartDate, StartTime, FinishDate, FinishTime, "
                                 "Distance, ElevationGain, RidingTime, CombineDay, BikeID "
                                 "FROM Rides") +
                  SelectionWhere(selection, params);
    sql +=
        selection.byBike ? QStringLiteral(" ORDER BY BikeID, ID") : QStringLiteral(" ORDER BY ID");

    auto fail = [&] {
        if (error)
            *error = rides.LastError();
        // The record object is shared: it never stays open after a reading.
        rides.Close();
        return false;
    };
    if (!rides.Open(sql, params))
        return fail();
    const int id = rides.ColumnIndex(QStringLiteral("ID"));
    const int startDate = rides.ColumnIndex(QStringLiteral("StartDate"));
    const int startTime = rides.ColumnIndex(QStringLiteral("StartTime"));
    const int finishDate = rides.ColumnIndex(QStringLiteral("FinishDate"));
    const int finishTime = rides.ColumnIndex(QStringLiteral("FinishTime"));
    const int distance = rides.ColumnIndex(QStringLiteral("Distance"));
    const int elevation = rides.ColumnIndex(QStringLiteral("ElevationGain"));
    const int riding = rides.ColumnIndex(QStringLiteral("RidingTime"));
    const int combine = rides.ColumnIndex(QStringLiteral("CombineDay"));
    const int bike = rides.ColumnIndex(QStringLiteral("BikeID"));
    ReportRide ride;
    while (!rides.IsEOF()) {
        ride.id = rides.GetLong(id);
        const qint32 start = rides.GetLong(startDate);
        ride.startDate = RideStartDate(ride.id, start);
        ride.distance = rides.GetDouble(distance);
        ride.elevation = rides.GetDouble(elevation);
        ride.elapsed =
            times.elapsed ? RideElapsedSeconds(ride.id, start, rides.GetLong(startTime),
                                               rides.GetLong(finishDate), rides.GetLong(finishTime))
                          : 0;
        ride.riding = times.riding ? std::max<qint64>(rides.GetLong(riding), 0) : 0;
        ride.combineDay = rides.GetBool(combine);
        ride.bikeId = rides.GetLong(bike);
        each(ride);
        if (!rides.MoveNext())
            return fail();
    }
    rides.Close();
    return true;
}

bool ReadReportUnits(CCranksheetSet& rides, const RideSelection& selection,
                     const TimeSwitches& times, const std::function<void(const RideUnit&)>& each,
                     QString* error) {
    CRideUnits units;
    const bool read = ReadReportRides(
        rides, selection, times, [&](const ReportRide& ride) { units.Add(ride, each); }, error);
    units.Finish(each);
    return read;
}
