/*
 * Reads report rides through a new record object for each call and folds them into ride units.
 * Read turns each row into a ReportRide, zeroing the times the switches leave out, and hands it
 * on. ReadUnits sends those rides through a CRideUnits, so each completed unit reaches the caller
 * at once, then flushes a merged day still open.
 */
#include "reports/stats/RideUnits.h"

#include "core/DateTimeUtil.h"
#include "db/Tables.h"
#include "reports/stats/RideTimes.h"

#include <algorithm>

qint64 CRideUnits::DayEnd(qint64 rideId) {
    // Uses the end of the day's ID range, so any later ride with an ID below it belongs to the
    // same day and joins the merge.
    return RideIdRange::ForDay(CDateTimeUtil::DateKeyFromRideId(rideId)).end;
}

void CRideUnits::Start(const ReportRide& ride) {
    // A unit opens with one ride and takes its first ride's ID, start date and bike; Join never
    // changes these.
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

CReportRides::CReportRides(const QString& connect) : m_connect(connect) {}

bool CReportRides::Read(const RideSelection& selection, const TimeSwitches& times,
                        const std::function<void(const ReportRide&)>& each, QString* error) {
    const RideQuery query =
        selection.Query(QStringLiteral("ID, StartDate, StartTime, FinishDate, FinishTime, "
                                       "Distance, ElevationGain, RidingTime, CombineDay, BikeID"));
    CCranksheetSet rides(m_connect);
    // The last error is copied only when the caller passed somewhere to put it.
    auto fail = [&] {
        if (error)
            *error = rides.LastError();
        return false;
    };
    if (!rides.Open(query.sql, query.params))
        return fail();
    // Column indexes are looked up once, before the loop.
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
        // The raw StartDate is kept because RideElapsedSeconds applies the ride-ID fallback
        // itself.
        const qint32 start = rides.GetLong(startDate);
        ride.startDate = RideStartDate(ride.id, start);
        ride.distance = rides.GetDouble(distance);
        ride.elevation = rides.GetDouble(elevation);
        ride.elapsed =
            times.elapsed ? RideElapsedSeconds(ride.id, start, rides.GetLong(startTime),
                                               rides.GetLong(finishDate), rides.GetLong(finishTime))
                          : 0;
        // A negative stored riding time counts as 0.
        ride.riding = times.riding ? std::max<qint64>(rides.GetLong(riding), 0) : 0;
        ride.combineDay = rides.GetBool(combine);
        ride.bikeId = rides.GetLong(bike);
        // The count keeps growing across readings and includes rides handed over before a reading
        // failed.
        ++m_count;
        each(ride);
        // A failing MoveNext ends the reading with false, after the rides already handed over.
        if (!rides.MoveNext())
            return fail();
    }
    return true;
}

bool CReportRides::ReadUnits(const RideSelection& selection, const TimeSwitches& times,
                             const std::function<void(const RideUnit&)>& each, QString* error) {
    CRideUnits units;
    const bool read = Read(
        selection, times, [&](const ReportRide& ride) { units.Add(ride, each); }, error);
    // Runs even when reading failed, so an open merged day still goes out. Example: rides A
    // (CombineDay set) and B on the same day give one unit with rides = 2 and the summed distance.
    units.Finish(each);
    return read;
}
