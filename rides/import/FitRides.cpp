// The rides of a decoded FIT activity: one per session, with the session's own totals and, where
// the device wrote none, the figures of the session's records.
#include "rides/import/RideFileReader.h"
#include "rides/import/RideSamples.h"

#include <cmath>

namespace {

// A local time offset beyond this is not a real time zone.
constexpr qint64 kMaxZoneOffset = 14 * 3600;

// The offset of the device's local time from UTC, when the activity message records it.
std::optional<int> LocalOffset(const fit::Activity& activity) {
    for (const fit::Message& m : activity.activities) {
        if (m.Has(fit::kLocalTimestamp) && m.Has(fit::kTimestamp)) {
            const qint64 offset = static_cast<qint64>(m[fit::kLocalTimestamp]) -
                                  static_cast<qint64>(m[fit::kTimestamp]);
            if (std::llabs(offset) <= kMaxZoneOffset)
                return static_cast<int>(offset);
        }
    }
    return std::nullopt;
}

QDateTime WallClock(qint64 fitSeconds, std::optional<int> offset) {
    const QDateTime utc =
        QDateTime::fromSecsSinceEpoch(fit::kEpochUnixSeconds + fitSeconds, Qt::UTC);
    if (!offset)
        return utc.toLocalTime();
    // The wall-clock time of the device's zone, kept as a plain date and time: as a local time of
    // this machine it could fall in an hour its clocks skip and be moved.
    const QDateTime zoned = utc.toOffsetFromUtc(*offset);
    return QDateTime(zoned.date(), zoned.time(), Qt::UTC);
}

std::optional<int> WholeOf(const fit::Message& m, fit::Slot s) {
    if (!m.Has(s))
        return std::nullopt;
    return static_cast<int>(std::lround(m[s]));
}

} // namespace

QList<ImportedRide> CRideFileReader::FitRides(const fit::Activity& activity, const QString& path) {
    QList<ImportedRide> rides;
    const std::optional<int> offset = LocalOffset(activity);
    for (const fit::Message& s : activity.sessions) {
        qint64 start = 0;
        if (s.Has(fit::kStartTime))
            start = static_cast<qint64>(s[fit::kStartTime]);
        else if (!activity.records.empty())
            start = activity.records.front().time;
        qint64 elapsed = 0;
        if (s.Has(fit::kElapsedTime))
            elapsed = std::llround(s[fit::kElapsedTime]);
        else if (s.Has(fit::kTimestamp))
            elapsed = static_cast<qint64>(s[fit::kTimestamp]) - start;
        if (start <= 0 || elapsed < 0)
            continue; // a session with no time is no ride
        const qint64 finish = start + elapsed;

        std::vector<RideSample> samples;
        for (const fit::Record& r : activity.records) {
            if (r.time >= start && r.time <= finish) {
                samples.push_back({r.time, r.altitude, r.heartRate > 0 ? r.heartRate : NAN,
                                   r.temperature, r.distance});
            }
        }

        ImportedRide ride;
        ride.sourceFile = path;
        ride.start = WallClock(start, offset);
        ride.utcStart = QDateTime::fromSecsSinceEpoch(fit::kEpochUnixSeconds + start, Qt::UTC);
        ride.finish = WallClock(finish, offset);
        if (s.Has(fit::kDistance)) {
            ride.distanceMeters = s[fit::kDistance];
        } else {
            for (auto it = samples.rbegin(); it != samples.rend(); ++it) {
                if (!std::isnan(it->distance)) {
                    ride.distanceMeters = it->distance;
                    break;
                }
            }
        }
        // The device's timer time, else its moving time, else the whole time.
        const fit::Slot timeSlots[] = {fit::kTimerTime, fit::kMovingTime};
        ride.ridingSeconds = elapsed;
        for (fit::Slot slot : timeSlots) {
            if (s.Has(slot)) {
                ride.ridingSeconds = std::llround(s[slot]);
                break;
            }
        }
        if (s.Has(fit::kAscent))
            ride.ascentMeters = s[fit::kAscent];
        ride.heartRateMax = WholeOf(s, fit::kMaxHeartRate);
        ride.heartRateAvg = WholeOf(s, fit::kAvgHeartRate);
        ride.heartRateMin = WholeOf(s, fit::kMinHeartRate);
        ride.calories = WholeOf(s, fit::kCalories);
        if (s.Has(fit::kMaxTemperature))
            ride.maxTempC = s[fit::kMaxTemperature];
        CRideSamples::FillFromSamples(samples, &ride);
        rides << ride;
    }
    return rides;
}
