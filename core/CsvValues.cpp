/*
 * Turns the texts of an imported table into values, and stored values back into text. Headers are
 * split into a name and a unit. Dates are recognised by three anchored patterns, and the same
 * patterns read them. Clock times, durations and numbers each have their own anchored pattern, so
 * a value passes only when the whole trimmed text matches. The date patterns are built once, on
 * first use, and are shared by FormOf, ParseDate and DatesUnambiguous. DateText and ClockText
 * decode CDateTimeUtil's date and time numbers.
 */
#include "core/CsvValues.h"

#include "core/DateTimeUtil.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace {

// The unit words a header may end with, in the forms the header is matched by.
const char* const kUnitWords[] = {"km",         "mi",         "m",      "ft",     "c",    "f",
                                  "mph",        "kph",        "kmh",    "bpm",    "kcal", "miles",
                                  "kilometres", "kilometers", "meters", "metres", "feet", "°c",
                                  "°f",         "s",          "sec",    "h",      "min"};

// Each word is compared both read as Latin-1 and read as UTF-8. A unit word holding a non-ASCII
// character such as "°c" can then match in its UTF-8 form, and plain ASCII words read the same
// either way.
bool IsUnitWord(const QString& word) {
    for (const char* unit : kUnitWords) {
        if (word == QLatin1String(unit) || word == QString::fromUtf8(unit))
            return true;
    }
    return false;
}

const QRegularExpression& IsoDate() {
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    return re;
}
const QRegularExpression& SlashDate() {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    return re;
}
const QRegularExpression& DotDate() {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    return re;
}

} // namespace

CCsvValues::Header CCsvValues::SplitHeader(const QString& header) {
    Header h;
    QString text = header.trimmed().toLower();
    // The first bracketed part, round or square, is the unit and is cut out before the words are
    // split. For example, "distance (km) total" becomes "distance  total" with the unit "km".
    static const QRegularExpression bracket(QStringLiteral("[\\(\\[]([^\\)\\]]*)[\\)\\]]"));
    const QRegularExpressionMatch m = bracket.match(text);
    if (m.hasMatch()) {
        h.unit = m.captured(1).trimmed();
        text.remove(m.capturedStart(), m.capturedLength());
    }
    text.replace(u'_', u' ').replace(u'-', u' ');
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // A last word becomes the unit only when no bracket gave one and another word stays as the
    // name. So "speed_mph" gives the name "speed" and the unit "mph", while "min" alone stays the
    // name "min".
    if (h.unit.isEmpty() && words.size() > 1 && IsUnitWord(words.back()))
        h.unit = words.takeLast();
    h.name = words.join(u' ');
    return h;
}

std::optional<CCsvValues::DateForm> CCsvValues::FormOf(const QString& date) {
    const QString text = date.trimmed();
    if (IsoDate().match(text).hasMatch())
        return DateForm::Iso;
    if (SlashDate().match(text).hasMatch())
        return DateForm::MonthFirst;
    if (DotDate().match(text).hasMatch())
        return DateForm::DayFirst;
    return std::nullopt;
}

// Each branch reorders the captures into year, month and day, so "31.5.2024" gives QDate(2024, 5,
// 31). A text that matches but names no real day, such as "2/30/2024", gives an invalid QDate, as
// does a text matching no pattern.
QDate CCsvValues::ParseDate(const QString& text) {
    const QString t = text.trimmed();
    QRegularExpressionMatch m = IsoDate().match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = SlashDate().match(t);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    m = DotDate().match(t);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

// Only slash dates are looked at, by their first number. "13/5/2024" stops the loop and goes into
// firstBad, while "5/13/2024" and ISO or dotted dates pass. firstBad is written only on failure.
bool CCsvValues::DatesUnambiguous(const QStringList& dates, QString* firstBad) {
    for (const QString& date : dates) {
        const QRegularExpressionMatch m = SlashDate().match(date.trimmed());
        if (m.hasMatch() && m.captured(1).toInt() > 12) {
            *firstBad = date.trimmed();
            return false;
        }
    }
    return true;
}

QString CCsvValues::AmbiguousDatesText(const QString& date) {
    return QStringLiteral("the dates can be read month first or day first (%1 is day first): "
                          "please write them as YYYY-MM-DD and import the file again")
        .arg(date);
}

std::optional<QTime> CCsvValues::ParseTime(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toLower();
    // With AM or PM only hours 1 to 12 are taken. 12 AM becomes 0, 12 PM stays 12 and other PM
    // hours gain 12, so "7:05 pm" is 19:05.
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half == u"pm" ? 12 : 0);
    }
    // Without a marker the hour is taken as written, and QTime refuses hours above 23, so "24:00"
    // gives nothing. A missing seconds capture reads as 0.
    const QTime time(hour, m.captured(2).toInt(), m.captured(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<qint64> CCsvValues::ParseDuration(const QString& text) {
    static const QRegularExpression clock(QStringLiteral("^(\\d+):(\\d{2})(?::(\\d{2}))?$"));
    static const QRegularExpression seconds(QStringLiteral("^\\d+$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = clock.match(t);
    if (m.hasMatch()) {
        bool ok = false;
        const qint64 hours = m.captured(1).toLongLong(&ok);
        const int minutes = m.captured(2).toInt();
        const int secs = m.captured(3).toInt();
        // The hour bound keeps the sum far from overflow. "1:30" is 1 hour 30 minutes, which is
        // 5400 seconds, and "0:75" fails on its minutes.
        if (!ok || hours > 1000000 || minutes > 59 || secs > 59)
            return std::nullopt;
        return hours * 3600 + minutes * 60 + secs;
    }
    // A plain number of at most twelve digits is taken as seconds.
    if (seconds.match(t).hasMatch() && t.size() <= 12)
        return t.toLongLong();
    return std::nullopt;
}

std::optional<double> CCsvValues::ParseNumber(const QString& text) {
    // Accepts an optional sign and digits with at most one decimal point, including "5.", ".5" and
    // "+3". Exponents, thousands separators and decimal commas fail the pattern.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    const double value = t.toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Written with snprintf: an export writes a few of these per ride, for hundreds of thousands of
// rides.
QString CCsvValues::DateText(int dateNumber) {
    // The number is decoded by CDateTimeUtil and checked by QDate. So 7042003 gives "2003-07-04",
    // and 2302024 (30 February) gives an empty text.
    const DateParts d = CDateTimeUtil::PartsFromDateNumber(dateNumber);
    if (!QDate::isValid(d.year, d.month, d.day))
        return {};
    char text[16];
    const int size = std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return QString::fromLatin1(text, size);
}

QString CCsvValues::ClockText(int timeNumber) {
    // 160509 gives "16:05:09". A number whose parts are no time of day, such as 250000 (hour 25),
    // gives an empty text.
    const ClockParts c = CDateTimeUtil::PartsFromTimeNumber(timeNumber);
    if (!QTime::isValid(c.hour, c.minute, c.second))
        return {};
    char text[16];
    const int size = std::snprintf(text, sizeof text, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    return QString::fromLatin1(text, size);
}
