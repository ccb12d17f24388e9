/*
 * Reads typed dates and times against a fixed pattern. The numbers found are rebuilt into the
 * program's own text and CDateTimeUtil's check runs on that, so a value typed in any accepted
 * spelling gets the same code. A text outside the pattern gets the check's code for the raw text,
 * or a fallback code when the check finds no fault. The out-parameter is written only when the
 * code is ok.
 */
#include "rides/PickerText.h"

#include "core/DateTimeUtil.h"
#include "core/ValueTexts.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool AllDigits(const QString& text) {
    // An empty field fails this test, so an empty middle field is blamed on the day.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The code of a date text that does not have the form M/D/YYYY: the date check's own, else the
// first of its three fields that is not a number.
short MalformedDateCode(const QString& text) {
    const short code = CDateTimeUtil::ValidateDateText(text);
    if (code != CDateTimeUtil::DateOk && code != CDateTimeUtil::DateEmpty)
        return code;
    // Reached only when the check finds no fault. If the check lets them through, "1-2-2000" gives
    // one field and DateMissingSlash, "1/x/2000" gives DateBadDay, and "1/2/20" leaves only the
    // year to blame.
    const QStringList fields = text.split(u'/');
    if (fields.size() != 3)
        return CDateTimeUtil::DateMissingSlash;
    if (!AllDigits(fields[0]))
        return CDateTimeUtil::DateBadMonth;
    if (!AllDigits(fields[1]))
        return CDateTimeUtil::DateBadDay;
    return CDateTimeUtil::DateBadYear;
}

} // namespace

short CPickerText::ReadDate(const QString& typed, QDate* day) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return CDateTimeUtil::DateEmpty;
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return MalformedDateCode(text);
    const int month = m.captured(1).toInt(), dayOfMonth = m.captured(2).toInt(),
              year = m.captured(3).toInt();
    // The check sees the rebuilt text rather than the typed one, so typing leading zeros or not
    // gives the same code.
    short code = CDateTimeUtil::ValidateDateText(core::DayText(year, month, dayOfMonth));
    // The check counts every fourth year as a leap year; 2/29/1900 is still no day.
    const QDate value(year, month, dayOfMonth);
    if (code == CDateTimeUtil::DateOk && !value.isValid())
        code = CDateTimeUtil::DateBadDay;
    if (code == CDateTimeUtil::DateOk && day)
        *day = value;
    return code;
}

short CPickerText::ReadTime(const QString& typed, QTime* time) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return CDateTimeUtil::TimeEmpty;
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*(?:([AaPp])\\.?(?:[Mm]\\.?)?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) {
        const short code = CDateTimeUtil::ValidateTimeText(text, true);
        // A text that does not match the pattern is never ok. If the check accepts it or calls it
        // empty, it gets TimeBadLength instead.
        return code == CDateTimeUtil::TimeOk || code == CDateTimeUtil::TimeEmpty
                   ? short(CDateTimeUtil::TimeBadLength)
                   : code;
    }
    const int hour = m.captured(1).toInt(), minute = m.captured(2).toInt(),
              second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString half = m.captured(4).toUpper();
    // The check is also told whether A or P was typed.
    const short code = CDateTimeUtil::ValidateTimeText(core::ClockText(hour, minute, second), true,
                                                       !half.isEmpty());
    if (code != CDateTimeUtil::TimeOk)
        return code;
    int hour24 = hour;
    // 12 A becomes hour 0, 1 to 11 P become 13 to 23, and 12 P stays 12. For example, "7:05 pm"
    // gives 19:05:00.
    if (half == u'A' && hour == 12)
        hour24 = 0;
    else if (half == u'P' && hour < 12)
        hour24 = hour + 12;
    if (time)
        *time = QTime(hour24, minute, second);
    return code;
}

QString CPickerText::DateText(const QDate& day) {
    return core::DayText(day);
}

QString CPickerText::TimeText(const QTime& time, bool twelveHour) {
    if (!twelveHour)
        return core::ClockText(time);
    // Hours 0 and 12 show as 12, and 13 shows as 1. The suffix comes from the 24-hour value, so
    // hour 0 is AM and hour 12 is PM.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return core::ClockText(hour, time.minute(), time.second()) +
           (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}
