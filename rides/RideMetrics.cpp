#include "rides/RideMetrics.h"

#include "core/DisplayRounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Length of the number at position i of the text (sign, digits, point, exponent), 0 when none.
qsizetype NumberLength(const QString& t, qsizetype i, bool allowFraction) {
    const qsizetype start = i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++digits;
    if (allowFraction && i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (allowFraction && i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        if (j < t.size() && IsDigit(t[j])) {
            while (j < t.size() && IsDigit(t[j]))
                ++j;
            i = j;
        }
    }
    return i - start;
}

qsizetype SkipBlanks(const QString& t, qsizetype i) {
    while (i < t.size() && t[i].isSpace())
        ++i;
    return i;
}

double ToDouble(const QString& t, qsizetype from, qsizetype length) {
    bool ok = false;
    const double v = QStringView(t).mid(from, length).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v;
}

constexpr qint64 kSecondsLimit = std::numeric_limits<qint32>::max();

} // namespace

double CRideMetrics::DisplayRound(double value, int decimals) {
    return ::DisplayRound(value, decimals);
}

double CRideMetrics::LeadingNumber(const QString& text) {
    const qsizetype i = SkipBlanks(text, 0);
    const qsizetype n = NumberLength(text, i, true);
    return n > 0 ? ToDouble(text, i, n) : 0.0;
}

int CRideMetrics::LeadingInteger(const QString& text) {
    const qsizetype i = SkipBlanks(text, 0);
    const qsizetype n = NumberLength(text, i, false);
    if (n == 0)
        return 0;
    const double v = ToDouble(text, i, n);
    return static_cast<int>(
        std::clamp<double>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool CRideMetrics::ParseNumber(const QString& text, double* value) {
    const qsizetype i = SkipBlanks(text, 0);
    const qsizetype n = NumberLength(text, i, true);
    if (n == 0 || SkipBlanks(text, i + n) != text.size())
        return false;
    bool ok = false;
    const double v = QStringView(text).mid(i, n).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool CRideMetrics::ParseInteger(const QString& text, qint64* value) {
    const qsizetype i = SkipBlanks(text, 0);
    const qsizetype n = NumberLength(text, i, false);
    if (n == 0 || SkipBlanks(text, i + n) != text.size())
        return false;
    bool ok = false;
    const qint64 v = QStringView(text).mid(i, n).toLongLong(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

QString CRideMetrics::Fixed2(double value) {
    return QString::asprintf("%.2f", value);
}

QString CRideMetrics::Whole(qint64 value) {
    return QString::number(value);
}

HoursMinutesSeconds CRideMetrics::Split(qint64 seconds) {
    return {seconds / 3600, static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60)};
}

qint64 CRideMetrics::Join(qint64 hours, qint64 minutes, qint64 seconds) {
    return hours * 3600 + minutes * 60 + seconds;
}

qint64 CRideMetrics::SecondsBetween(const QDateTime& start, const QDateTime& finish) {
    const CalendarDateTime a = CalendarDateTime::FromQDateTime(start);
    const CalendarDateTime b = CalendarDateTime::FromQDateTime(finish);
    if (!a.IsValid() || !b.IsValid())
        return 0;
    return CDateTimeUtil::SpanBetween(a, b).TotalSeconds();
}

double CRideMetrics::Speed(double distance, qint64 seconds) {
    if (!(distance > 0.0) || seconds <= 0)
        return 0.0;
    return DisplayRound(distance / (static_cast<double>(seconds) / 3600.0));
}

qint64 CRideMetrics::SecondsAtSpeed(double distance, double speed) {
    if (speed == 0.0 || !std::isfinite(speed))
        return 0;
    const double s = std::trunc(distance / speed * 3600.0);
    if (!std::isfinite(s))
        return 0;
    return static_cast<qint64>(std::clamp<double>(s, -kSecondsLimit, kSecondsLimit));
}

QString CRideMetrics::ElevationRateText(double elevation, double distance, const QString& label) {
    return QString::asprintf("%0.2f", DisplayRound(elevation / distance)) + QLatin1Char(' ') +
           label;
}
