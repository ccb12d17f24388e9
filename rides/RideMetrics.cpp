/*
 * Provides the number arithmetic of the ride editor. Rounding and number reading are passed to the
 * core helpers; durations, speeds and the elevation rate are computed here. The seconds results
 * are kept within the 32-bit range.
 */
#include "rides/RideMetrics.h"

#include "core/DisplayRounding.h"
#include "core/LeadingNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Seconds computed from a speed are clamped to ±2147483647.
constexpr qint64 kSecondsLimit = std::numeric_limits<qint32>::max();

} // namespace

double CRideMetrics::DisplayRound(double value, int decimals) {
    return ::DisplayRound(value, decimals);
}

double CRideMetrics::LeadingNumber(const QString& text) {
    return core::LeadingNumber(text);
}

int CRideMetrics::LeadingInteger(const QString& text) {
    // The core reader can return a 64-bit value; it is clamped to int rather than wrapped.
    return static_cast<int>(std::clamp<qint64>(core::LeadingInteger(text),
                                               std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

bool CRideMetrics::ParseNumber(const QString& text, double* value) {
    const std::optional<double> v = core::WholeTextNumber(text);
    // On a text that is not wholly a number, *value is left as it was and false is returned.
    if (v)
        *value = *v;
    return v.has_value();
}

bool CRideMetrics::ParseInteger(const QString& text, qint64* value) {
    const std::optional<qint64> v = core::WholeTextInteger(text);
    if (v)
        *value = *v;
    return v.has_value();
}

QString CRideMetrics::Fixed2(double value) {
    return QString::asprintf("%.2f", value);
}

QString CRideMetrics::Whole(qint64 value) {
    return QString::number(value);
}

HoursMinutesSeconds CRideMetrics::Split(qint64 seconds) {
    // Splits 3725 seconds into 1 h, 2 min and 5 s. Negative seconds give negative parts, since
    // integer division truncates toward zero.
    return {seconds / 3600, static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60)};
}

qint64 CRideMetrics::Join(qint64 hours, qint64 minutes, qint64 seconds) {
    return hours * 3600 + minutes * 60 + seconds;
}

qint64 CRideMetrics::SecondsBetween(const QDateTime& start, const QDateTime& finish) {
    const CalendarDateTime a = CalendarDateTime::FromQDateTime(start);
    const CalendarDateTime b = CalendarDateTime::FromQDateTime(finish);
    // A picker without a valid date or time yields a duration of 0 instead of a span from an
    // invalid point.
    if (!a.IsValid() || !b.IsValid())
        return 0;
    return CDateTimeUtil::SpanBetween(a, b).TotalSeconds();
}

double CRideMetrics::Speed(double distance, qint64 seconds) {
    // Writing the test as !(distance > 0.0) also sends a NaN distance to 0. For example, 30 over
    // 5400 s is 30 / 1.5 = 20.
    if (!(distance > 0.0) || seconds <= 0)
        return 0.0;
    return DisplayRound(distance / (static_cast<double>(seconds) / 3600.0));
}

qint64 CRideMetrics::SecondsAtSpeed(double distance, double speed) {
    // An infinite or NaN speed gives 0, just as 0 does. A negative speed passes and gives negative
    // seconds.
    if (speed == 0.0 || !std::isfinite(speed))
        return 0;
    // Whole seconds as the fields show them: 0.3 mi at 0.1 mph is 3:00:00, though the division
    // comes out a hair below 10800.
    const double s = DisplayRound(distance / speed * 3600.0, 0);
    // A non-finite distance can still make the quotient non-finite, so it is tested again before
    // the cast.
    if (!std::isfinite(s))
        return 0;
    return static_cast<qint64>(std::clamp<double>(s, -kSecondsLimit, kSecondsLimit));
}

QString CRideMetrics::ElevationRateText(double elevation, double distance, const QString& label) {
    // The test is written as !(distance > 0) so that a NaN distance also gives the empty text.
    if (!(distance > 0))
        return QString();
    return DisplayText(elevation / distance) + QLatin1Char(' ') + label;
}
