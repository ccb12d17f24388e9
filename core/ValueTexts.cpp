/*
 * Builds the display texts for days, clock times, lengths of time and distances. The QDate and
 * QTime overloads pass their parts to the integer forms. DistanceWithUnit converts stored miles
 * through the unit preferences before formatting them.
 */
#include "core/ValueTexts.h"

#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"

#include <QDate>
#include <QTime>

namespace core {

QString DayText(int year, int month, int day) {
    return QString::asprintf("%d/%.2d/%.4d", month, day, year);
}

QString DayText(const QDate& day) {
    return DayText(day.year(), day.month(), day.day());
}

QString DateOrBlank(int dateNumber) {
    return dateNumber > 0 ? CDateTimeUtil::FormatDateNumber(dateNumber) : QString();
}

QString ClockText(qint64 hours, qint64 minutes, qint64 seconds) {
    const QChar zero(u'0');
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, zero)
        .arg(seconds, 2, 10, zero);
}

QString ClockText(const QTime& time) {
    return ClockText(time.hour(), time.minute(), time.second());
}

QString ClockText(qint64 seconds) {
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;
    // Works on the magnitude and adds the sign afterwards. For example, -3725 splits into 1 hour,
    // 125 / 60 = 2 minutes and 5 seconds, giving "-1:02:05". 90000 gives "25:00:00".
    const QString text = ClockText(magnitude / 3600, magnitude % 3600 / 60, magnitude % 60);
    return seconds < 0 ? u'-' + text : text;
}

QString DistanceWithUnit(double miles, const CUnitPrefs& units) {
    return QString::asprintf("%.2f ", units.ToDisplay(miles, kUnitDistance)) +
           units.UnitLabel(kUnitDistance);
}

} // namespace core
