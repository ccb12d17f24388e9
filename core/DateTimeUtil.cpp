/*
 * Implements the encodings, checks and conversions declared with CDateTimeUtil. A typed text goes
 * through a fixed order of steps. ValidateDateText or ValidateTimeText comes first. Then SplitDate
 * or ClockFields takes the fields apart by position, and the parts are packed by plain decimal
 * arithmetic into date numbers, time numbers, date keys or ride IDs. The field readers assume a
 * text that has already passed its check, so every parser validates before it reads. Moments in
 * local time go through QDateTime in the system's zone, bounded by kLocalTimeLimit, and no state
 * is kept between calls.
 */
#include "core/DateTimeUtil.h"

#include "core/LeadingNumber.h"
#include "core/ValueTexts.h"
#include "resources/StringTable.h"

#include <QStringView>
#include <QTime>

namespace {

// A code is added to its base to find the message, so DateBadYear (3) loads string 10603 and
// TimeBadHour (3) loads string 10653.
constexpr int kDateMessageBase = 10600;
constexpr int kTimeMessageBase = 10650;
constexpr qint64 kSecondsPerDay = 86400;
// Local time values beyond about ±9500 years are out of range for every conversion here.
constexpr qint64 kLocalTimeLimit = 300000000000LL;

// Reads a field the way the C library reads a decimal number ("0a" reads 0, "a0" reads 0). Fields
// are at most four characters, so the value cannot overflow.
int ReadNumber(QStringView field) {
    return static_cast<int>(core::LeadingInteger(field));
}

// A date field of digits only, as a number; -1 for anything else (empty, a sign, a blank, a
// letter), so that no text is read as a date it does not spell. Fields are at most three
// characters long, so the value cannot overflow.
int DateField(QStringView field) {
    if (field.isEmpty())
        return -1;
    int value = 0;
    for (QChar c : field) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Takes a date text "M/D/YYYY" apart by the places of its slashes counted from the end: the year
// is the four characters after the slash at L-5, the day one or two characters before it, the
// month one or two before the day's slash. Blanks around the text do not count. The code of a
// text of the wrong length or without its slashes; else 0, with -1 for a field that is not all
// digits.
short SplitDate(QStringView text, DateParts* parts) {
    text = text.trimmed();
    const qsizetype n = text.size();
    if (n == 0)
        return CDateTimeUtil::DateEmpty;
    if (n < 8 || n > 10)
        return CDateTimeUtil::DateBadLength;
    if (text[n - 5] != u'/')
        return CDateTimeUtil::DateMissingSlash;
    // For "12/5/2024" (length 9) the slash at 4 holds the year off, and position 2 is the day's
    // slash. That gives month "12", day "5" (one character, 9 - 6 - 2) and year "2024". For
    // "1/15/2024" the slash at 1 is found instead, giving day "15".
    const qsizetype daySlash = text[n - 7] == u'/' ? n - 7 : text[n - 8] == u'/' ? n - 8 : -1;
    if (daySlash < 0)
        return CDateTimeUtil::DateMissingSlash;
    if (daySlash > 2) // a month of three characters
        return CDateTimeUtil::DateBadLength;
    *parts = {DateField(text.sliced(n - 4)), DateField(text.first(daySlash)),
              DateField(text.sliced(daySlash + 1, n - 6 - daySlash))};
    return CDateTimeUtil::DateOk;
}

// The fields of a date text that has passed the check.
DateParts DateFields(const QString& text) {
    // SplitDate's code is ignored here, because ValidateDateText has already refused every text
    // that SplitDate would refuse.
    DateParts parts;
    SplitDate(text, &parts);
    return parts;
}

// The fields of a clock or duration text whose length and separators have been checked: the hours
// are everything before the colon at L-6, minutes two characters at L-5, seconds two at L-2.
ClockParts ClockFields(const QString& text) {
    // "7:05:09" gives hours "7", minutes "05" and seconds "09". A text shorter than six characters
    // would make the hours slice invalid, which is why the check must come first.
    const qsizetype n = text.size();
    const QStringView view(text);
    return {ReadNumber(view.first(n - 6)), ReadNumber(view.mid(n - 5, 2)),
            ReadNumber(view.mid(n - 2, 2))};
}

// Months outside 1 to 12 fall through to 31; ValidateDateText rejects such months before asking
// for a month's length.
int DaysInMonth(int year, int month) {
    switch (month) {
    case 2:
        return CDateTimeUtil::IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// The local date and time of a value, or an invalid value when it is out of range.
QDateTime ToLocal(LocalTime value) {
    if (value.secondsSinceEpoch > kLocalTimeLimit || value.secondsSinceEpoch < -kLocalTimeLimit)
        return {};
    return QDateTime::fromSecsSinceEpoch(value.secondsSinceEpoch, Qt::LocalTime);
}

// Builds a local time from a local date and clock time. A clock time that daylight saving skips
// over is moved forward by the length of the gap, as the C library does.
std::optional<LocalTime> FromLocal(QDate date, QTime time) {
    QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid())
        local =
            QDateTime(date, QTime(0, 0), Qt::LocalTime).addSecs(time.msecsSinceStartOfDay() / 1000);
    // Nothing is returned when even midnight plus the clock's seconds gives no valid local time.
    if (!local.isValid())
        return std::nullopt;
    return LocalTime{local.toSecsSinceEpoch()};
}

// A clock text as a 24-hour time number; with a pm flag the hour is read on a 12-hour clock
// (1..11 pm add 12, 12 am is 0). Failure gives the bad-time number with the parts zeroed.
int ParseClockNumber(const QString& text, std::optional<bool> pm, ClockParts* parts) {
    // The check used is the 24-hour one, so a 12-hour caller sees hours 0 to 23 accepted.
    if (CDateTimeUtil::ValidateTimeText(text, true) != CDateTimeUtil::TimeOk) {
        if (parts)
            *parts = {};
        return CDateTimeUtil::kBadTimeNumber;
    }
    ClockParts fields = ClockFields(text);
    // An empty pm equals neither true nor false, so a 24-hour text is left alone. With the flag,
    // "1:30:00" pm gives 133000 and "12:15:00" am gives 1500. "12:15:00" pm stays 121500, and an
    // hour of 13 or more is kept as written.
    if (pm == true && fields.hour >= 1 && fields.hour <= 11)
        fields.hour += 12;
    else if (pm == false && fields.hour == 12)
        fields.hour = 0;
    if (parts)
        *parts = fields;
    return CDateTimeUtil::TimeNumberFromParts(fields.hour, fields.minute, fields.second);
}

} // namespace

// Value types ------------------------------------------------------------------------------------

CalendarDateTime CalendarDateTime::FromParts(int year, int month, int day, int hour, int minute,
                                             int second) {
    CalendarDateTime value{year, month, day, hour, minute, second, false};
    // The year floor of 100 is narrower than QDate's own range; that is the CalendarDateTime rule.
    value.valid = year >= 100 && year <= 9999 && QDate::isValid(year, month, day) &&
                  QTime::isValid(hour, minute, second);
    return value;
}

CalendarDateTime CalendarDateTime::FromQDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return {};
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return FromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                     time.second());
}

TimeSpan TimeSpan::FromSeconds(qint64 totalSeconds) {
    // C++ division truncates toward zero, so a negative total gives parts that are all negative or
    // zero. 90061 seconds is one day, hour, minute and second each, and -90061 is -1 of each.
    return {static_cast<int>(totalSeconds / kSecondsPerDay),
            static_cast<int>(totalSeconds % kSecondsPerDay / 3600),
            static_cast<int>(totalSeconds % 3600 / 60), static_cast<int>(totalSeconds % 60)};
}

qint64 TimeSpan::TotalSeconds() const {
    // Each part is widened to 64 bits before multiplying, so a large day count cannot overflow
    // int.
    return qint64(days) * kSecondsPerDay + qint64(hours) * 3600 + qint64(minutes) * 60 + seconds;
}

// Checks -----------------------------------------------------------------------------------------

short CDateTimeUtil::ValidateDateText(const QString& text) {
    DateParts parts;
    if (const short code = SplitDate(text, &parts); code != DateOk)
        return code;
    // The fields are checked in the order year, month, day, so a text wrong in several fields
    // reports the first of these. A field that is not all digits arrives as -1 and fails its
    // range. The day bound uses IsLeapYear, so "2/29/1900" passes here.
    if (parts.year < 1900 || parts.year > 9999)
        return DateBadYear;
    if (parts.month < 1 || parts.month > 12)
        return DateBadMonth;
    if (parts.day < 1 || parts.day > DaysInMonth(parts.year, parts.month))
        return DateBadDay;
    return DateOk;
}

short CDateTimeUtil::ValidateTimeText(const QString& text, bool checkHour, bool twelveHour) {
    // Unlike dates, time texts are not trimmed: a blank counts toward the length and sits at a
    // fixed position.
    const qsizetype n = text.size();
    if (n == 0)
        return TimeEmpty;
    // A clock time is seven or eight characters (H:MM:SS or HH:MM:SS); a duration may have nine,
    // for an hour part of three characters.
    if (n < 7 || n > (checkHour ? 8 : 9))
        return TimeBadLength;
    // Both colons must sit at fixed places from the end, so "12:3:45" fails here instead of being
    // read.
    if (text[n - 3] != u':' || text[n - 6] != u':')
        return TimeMissingColon;
    const ClockParts parts = ClockFields(text);
    if (parts.second < 0 || parts.second > 59)
        return TimeBadSecond;
    if (parts.minute < 0 || parts.minute > 59)
        return TimeBadMinute;
    // A signed hour part ("-1:00:00") is never a clock time nor a duration.
    if (parts.hour < 0)
        return TimeBadHour;
    if (checkHour) {
        const bool badHour = twelveHour ? (parts.hour < 1 || parts.hour > 12) : parts.hour > 23;
        if (badHour)
            return TimeBadHour;
    }
    return TimeOk;
}

std::optional<int> CDateTimeUtil::ParseYearText(const QString& text) {
    const std::optional<qint64> year = core::WholeTextInteger(text);
    if (!year || *year < 1 || *year > 9999)
        return std::nullopt;
    return static_cast<int>(*year);
}

QString CDateTimeUtil::YearTextMessage() {
    return QStringLiteral("Please enter a year from 1 to 9999.");
}

bool CDateTimeUtil::IsLeapYear(int year) {
    // C++ keeps the dividend's sign in the remainder, but a zero remainder is zero either way.
    // 2024 gives -24 % 4 == 0, and 2023 gives -3.
    return (2000 - year) % 4 == 0;
}

bool CDateTimeUtil::IsAcceptedCode(short code, bool mayBeEmpty) {
    // DateEmpty and TimeEmpty are both 6, so this test serves time codes as well as date codes.
    return code == 0 || (mayBeEmpty && code == DateEmpty);
}

QString CDateTimeUtil::DateCodeText(short code) {
    return LoadString(kDateMessageBase + code);
}

QString CDateTimeUtil::TimeCodeText(short code) {
    return LoadString(kTimeMessageBase + code);
}

QString CDateTimeUtil::DateCheckMessage(short code, const QString& text) {
    return DateCodeText(code) + QStringLiteral("  ") + text;
}

QString CDateTimeUtil::TimeCheckMessage(short code, const QString& text) {
    return TimeCodeText(code) + QStringLiteral("  ") + text;
}

// Integer encodings ------------------------------------------------------------------------------

int CDateTimeUtil::DateNumberFromParts(int year, int month, int day) {
    // Month 7, day 4, year 2003 gives 7042003, and the largest date, 12319999, fits in an int.
    return month * 1000000 + day * 10000 + year;
}

DateParts CDateTimeUtil::PartsFromDateNumber(int dateNumber) {
    // The year is the last four digits, the month is the digits above the sixth place and the day
    // is the two digits between them.
    return {dateNumber % 1000000 % 10000, dateNumber / 1000000, dateNumber % 1000000 / 10000};
}

int CDateTimeUtil::DateKeyFromParts(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

int CDateTimeUtil::DateKeyFromDateNumber(int dateNumber) {
    const DateParts parts = PartsFromDateNumber(dateNumber);
    return DateKeyFromParts(parts.year, parts.month, parts.day);
}

int CDateTimeUtil::DateNumberFromDateKey(int dateKey) {
    return DateNumberFromParts(dateKey / 10000, dateKey % 10000 / 100, dateKey % 100);
}

int CDateTimeUtil::DateNumberFromDate(const QDate& date) {
    return date.isValid() ? DateNumberFromParts(date.year(), date.month(), date.day()) : 0;
}

QDate CDateTimeUtil::DateFromDateKey(int dateKey) {
    // The month is dateKey / 100 % 100, so 20030704 gives QDate(2003, 7, 4).
    return QDate(dateKey / 10000, dateKey / 100 % 100, dateKey % 100);
}

QDate CDateTimeUtil::DateFromDateNumber(int dateNumber) {
    const DateParts parts = PartsFromDateNumber(dateNumber);
    return QDate(parts.year, parts.month, parts.day);
}

int CDateTimeUtil::DateKeyFromDate(const QDate& date) {
    return date.isValid() ? DateKeyFromParts(date.year(), date.month(), date.day()) : 0;
}

int CDateTimeUtil::TimeNumberFromTime(const QTime& time) {
    return time.isValid() ? TimeNumberFromParts(time.hour(), time.minute(), time.second()) : 0;
}

QTime CDateTimeUtil::TimeOfClockText(const QString& text) {
    ClockParts parts;
    // A text that fails ParseTimeNumber gives midnight.
    if (ParseTimeNumber(text, &parts) == kBadTimeNumber)
        return QTime(0, 0);
    return QTime(parts.hour, parts.minute, parts.second);
}

int CDateTimeUtil::TimeNumberFromParts(int hour, int minute, int second) {
    return hour * 10000 + minute * 100 + second;
}

ClockParts CDateTimeUtil::PartsFromTimeNumber(int timeNumber) {
    return {timeNumber / 10000, timeNumber % 10000 / 100, timeNumber % 100};
}

int CDateTimeUtil::SecondsToTimeNumber(int seconds) {
    return TimeNumberFromParts(seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

int CDateTimeUtil::TimeNumberToSeconds(int timeNumber) {
    const ClockParts parts = PartsFromTimeNumber(timeNumber);
    return parts.hour * 3600 + parts.minute * 60 + parts.second;
}

// Ride IDs ---------------------------------------------------------------------------------------

qint64 CDateTimeUtil::RideIdFromParts(int dateKey, int daySequence) {
    // The sequence fills the last two digits: key 20030704 with sequence 3 gives 2003070403.
    // DateKeyFromRideId drops those two digits again by dividing by 100.
    return qint64(dateKey) * 100 + daySequence;
}

int CDateTimeUtil::DateKeyFromRideId(qint64 rideId) {
    return static_cast<int>(rideId / 100);
}

int CDateTimeUtil::NewRideSequence(int ridesOnDay) {
    // The first ride of a day gets sequence 1, so FirstRideIdFrom's sequence 0 lies below every
    // ride of that day.
    return ridesOnDay + 1;
}

qint64 CDateTimeUtil::NewRideId(int dateKey, int ridesOnDay) {
    return RideIdFromParts(dateKey, NewRideSequence(ridesOnDay));
}

qint64 CDateTimeUtil::FirstRideIdFrom(int dateKey) {
    return RideIdFromParts(dateKey, 0);
}

// Text forms -------------------------------------------------------------------------------------

QString CDateTimeUtil::FormatDateNumber(int dateNumber) {
    const DateParts parts = PartsFromDateNumber(dateNumber);
    return core::DayText(parts.year, parts.month, parts.day);
}

QString CDateTimeUtil::FormatTimeNumber(int timeNumber) {
    const ClockParts parts = PartsFromTimeNumber(timeNumber);
    return core::ClockText(parts.hour, parts.minute, parts.second);
}

void CDateTimeUtil::FormatDateTime(const CalendarDateTime& value, QString& dateText,
                                   QString& timeText) {
    if (!value.IsValid()) {
        dateText.clear();
        timeText.clear();
        return;
    }
    dateText = core::DayText(value.year, value.month, value.day);
    timeText = core::ClockText(value.hour, value.minute, value.second);
}

QString CDateTimeUtil::FormatSpan(const TimeSpan& span) {
    return core::ClockText(span.TotalSeconds());
}

QString CDateTimeUtil::FormatLocalDate(LocalTime value) {
    const QDateTime local = ToLocal(value);
    if (!local.isValid())
        return {};
    return core::DayText(local.date());
}

bool CDateTimeUtil::FormatLocalTime(LocalTime value, QString& timeText) {
    const QDateTime local = ToLocal(value);
    if (!local.isValid()) {
        timeText.clear();
        return false;
    }
    timeText = core::ClockText(local.time());
    // The result is the 24-hour check of the text just written, not only whether the value was in
    // range.
    return ValidateTimeText(timeText, true) == TimeOk;
}

int CDateTimeUtil::DateNumberFromLocalTime(LocalTime value) {
    const QDateTime local = ToLocal(value);
    if (!local.isValid())
        return 0;
    return DateNumberFromDate(local.date());
}

int CDateTimeUtil::TimeNumberFromLocalTime(LocalTime value) {
    const QDateTime local = ToLocal(value);
    if (!local.isValid())
        return 0;
    return TimeNumberFromTime(local.time());
}

// Parsing ----------------------------------------------------------------------------------------

int CDateTimeUtil::ParseDateNumber(const QString& text, DateParts* parts) {
    if (ValidateDateText(text) != DateOk) {
        if (parts)
            *parts = {};
        return kBadDateNumber;
    }
    // The check does not hand back its fields, so they are taken apart again here.
    const DateParts fields = DateFields(text);
    if (parts)
        *parts = fields;
    return DateNumberFromParts(fields.year, fields.month, fields.day);
}

int CDateTimeUtil::ParseTimeNumber(const QString& text, ClockParts* parts) {
    return ParseClockNumber(text, std::nullopt, parts);
}

int CDateTimeUtil::ParseClockNumber12(const QString& text, bool pm, ClockParts* parts) {
    return ParseClockNumber(text, pm, parts);
}

int CDateTimeUtil::ParseDurationNumber(const QString& text) {
    if (ValidateTimeText(text) != TimeOk)
        return kBadDurationNumber;
    // The hour part may have three digits: "999:59:59" gives 9995959, still below the failure
    // number 99999999.
    const ClockParts fields = ClockFields(text);
    return TimeNumberFromParts(fields.hour, fields.minute, fields.second);
}

bool CDateTimeUtil::ParseSpanText(const QString& text, TimeSpan& span) {
    if (ValidateTimeText(text) != TimeOk)
        return false;
    const ClockParts fields = ClockFields(text);
    // Hours beyond a day move into days, so "100:00:00" is 4 days and 4 hours.
    span = {fields.hour / 24, fields.hour % 24, fields.minute, fields.second};
    return true;
}

TimeSpan CDateTimeUtil::SpanFromTimeNumber(int durationNumber) {
    const ClockParts parts = PartsFromTimeNumber(durationNumber);
    // A time number's hours are its value over 10000, so dividing by 240000 counts whole days. For
    // example, 1000000 (100 hours) gives 4 days and 4 hours.
    return {durationNumber / 240000, parts.hour % 24, parts.minute, parts.second};
}

bool CDateTimeUtil::ParseDateTimeText(const QString& dateText, const QString& timeText,
                                      CalendarDateTime& value) {
    // Texts can pass both checks and still fail FromParts, because the date check counts 1900 as a
    // leap year and QDate does not. The value is written in that case too.
    if (ValidateTimeText(timeText, true) != TimeOk || ValidateDateText(dateText) != DateOk)
        return false;
    const DateParts date = DateFields(dateText);
    const ClockParts time = ClockFields(timeText);
    value = CalendarDateTime::FromParts(date.year, date.month, date.day, time.hour, time.minute,
                                        time.second);
    return value.IsValid();
}

bool CDateTimeUtil::DateTimeFromNumbers(int dateNumber, int timeNumber, CalendarDateTime& value) {
    const DateParts date = PartsFromDateNumber(dateNumber);
    const ClockParts time = PartsFromTimeNumber(timeNumber);
    value = CalendarDateTime::FromParts(date.year, date.month, date.day, time.hour, time.minute,
                                        time.second);
    return value.IsValid();
}

TimeSpan CDateTimeUtil::SpanBetween(const CalendarDateTime& start, const CalendarDateTime& finish) {
    if (!start.IsValid() || !finish.IsValid())
        return {};
    // Days and the time-of-day difference are added before splitting, so a negative seconds part
    // borrows from the days. From 1 January 23:00:00 to 2 January 01:00:00 is 1 day and -79200
    // seconds, a span of 2 hours.
    const qint64 days = QDate(finish.year, finish.month, finish.day).toJulianDay() -
                        QDate(start.year, start.month, start.day).toJulianDay();
    const qint64 seconds = (finish.hour - start.hour) * 3600 + (finish.minute - start.minute) * 60 +
                           (finish.second - start.second);
    return TimeSpan::FromSeconds(days * kSecondsPerDay + seconds);
}

bool CDateTimeUtil::LocalTimeFromTexts(const std::optional<QString>& dateText,
                                       const std::optional<QString>& timeText, LocalTime& value) {
    // These defaults stand in for a missing text; with both texts missing, the result is local
    // midnight of 1 January 1970.
    DateParts date{1970, 1, 1};
    ClockParts time{};
    if (dateText) {
        if (ValidateDateText(*dateText) != DateOk)
            return false;
        date = DateFields(*dateText);
    }
    if (timeText) {
        if (ValidateTimeText(*timeText, true) != TimeOk)
            return false;
        time = ClockFields(*timeText);
    }
    const QDate day(date.year, date.month, date.day);
    // QDate refuses a day such as 2/29/1900 that ValidateDateText lets through.
    if (!day.isValid())
        return false;
    const std::optional<LocalTime> local =
        FromLocal(day, QTime(time.hour, time.minute, time.second));
    if (!local)
        return false;
    value = *local;
    return true;
}

bool CDateTimeUtil::To24HourText(QString& text, bool pm) {
    ClockParts fields;
    // The text is checked on the 12-hour clock first, so the conversion, which checks only hours 0
    // to 23, always succeeds and its return value is not needed. "12:30:00" with pm false comes
    // out with hour 0.
    if (ValidateTimeText(text, true, true) != TimeOk)
        return false;
    ParseClockNumber12(text, pm, &fields);
    text = core::ClockText(fields.hour, fields.minute, fields.second);
    return true;
}

bool CDateTimeUtil::To12HourText(QString& text, bool& pm) {
    if (ValidateTimeText(text, true) != TimeOk)
        return false;
    ClockParts fields = ClockFields(text);
    // Hour 0 becomes 12 am and 12 stays 12 pm, while hours 13 to 23 lose 12 and are pm.
    pm = fields.hour >= 12;
    if (fields.hour > 12)
        fields.hour -= 12;
    else if (fields.hour == 0)
        fields.hour = 12;
    text = core::ClockText(fields.hour, fields.minute, fields.second);
    return true;
}
