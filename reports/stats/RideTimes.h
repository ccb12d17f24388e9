#pragma once
// A ride's start and finish as instants, and its elapsed time. Every report that shows elapsed
// time takes it from here, so they agree on rides with a missing start date or odd times.

#include <QtGlobal>
#include <optional>

// The instant of a date number and time number as seconds from the start of the Julian day count;
// nothing when either does not name a real calendar day and time of day.
std::optional<qint64> RideInstantSeconds(qint32 dateNumber, qint32 timeNumber);

// The start date of a ride: its StartDate, or, where that is 0 (rides stored by older versions),
// the day its ride ID names.
qint32 RideStartDate(qint64 rideId, qint32 startDate);

// The whole seconds from start to finish of a ride with a finish date; 0 (no elapsed time) when
// it has none, when a date or time is not real, or when the finish is not after the start.
qint64 RideElapsedSeconds(qint64 rideId, qint32 startDate, qint32 startTime, qint32 finishDate,
                          qint32 finishTime);
