/*
 * Converts stored date and time numbers to seconds on the Julian day scale and derives elapsed
 * time, using the ride ID's day when the stored start date is 0.
 */
#include "reports/stats/RideTimes.h"

#include "core/DateTimeUtil.h"

#include <QDate>

std::optional<qint64> RideInstantSeconds(qint32 dateNumber, qint32 timeNumber) {
    const QDate date = CDateTimeUtil::DateFromDateNumber(dateNumber);
    const ClockParts t = CDateTimeUtil::PartsFromTimeNumber(timeNumber);
    // A date number of 0 or below is rejected even if converting it gives a valid date.
    if (dateNumber <= 0 || !date.isValid() || timeNumber < 0 || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    // Example: 1:05:30 on Julian day J gives J*86400 + 3600 + 300 + 30.
    return date.toJulianDay() * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

qint32 RideStartDate(qint64 rideId, qint32 startDate) {
    if (startDate != 0)
        return startDate;
    return CDateTimeUtil::DateNumberFromDateKey(CDateTimeUtil::DateKeyFromRideId(rideId));
}

qint64 RideElapsedSeconds(qint64 rideId, qint32 startDate, qint32 startTime, qint32 finishDate,
                          qint32 finishTime) {
    // Without a finish date the start is never looked at.
    if (finishDate <= 0)
        return 0;
    const auto from = RideInstantSeconds(RideStartDate(rideId, startDate), startTime);
    const auto to = RideInstantSeconds(finishDate, finishTime);
    // A finish equal to the start gives 0, just as one before it does.
    if (!from || !to || *to <= *from)
        return 0;
    return *to - *from;
}
