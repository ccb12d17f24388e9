#pragma once
// The integer encodings of dates, clock times and durations, their text forms, the checks of typed
// dates and times, and the ride ID that is built from a date.
//
//   date number   month × 1000000 + day × 10000 + year    (7042003 is 4 July 2003; 0 is no date)
//   time number   hours × 10000 + minutes × 100 + seconds  (160509 is 16:05:09)
//   date key      year × 10000 + month × 100 + day         (20030704; sorts chronologically)
//   ride ID       date key × 100 + day sequence            (2003070403 is the third ride that day)
//
// Typed texts are taken apart by character positions counted from their end, never by searching
// for the separators. A time's fields are read the way the C library reads a decimal number
// (leading digits; "0a" reads 0); a date's fields must be digits and nothing else.

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

// A calendar date and time of day with its status; years 100 to 9999, Gregorian, no time zone.
struct CalendarDateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    bool valid = false;

    // The value of these parts; marked invalid unless they name a real day and time of day.
    static CalendarDateTime FromParts(int year, int month, int day, int hour, int minute,
                                      int second);
    // The date and time as a picker holds them; invalid for an invalid picker value.
    static CalendarDateTime FromQDateTime(const QDateTime& dateTime);
    bool IsValid() const { return valid; }
    bool operator==(const CalendarDateTime&) const = default;
};

// A length of time; the parts all carry the sign of the whole.
struct TimeSpan {
    int days = 0, hours = 0, minutes = 0, seconds = 0;

    static TimeSpan FromSeconds(qint64 totalSeconds);
    qint64 TotalSeconds() const;
    bool operator==(const TimeSpan&) const = default;
};

// A moment as the date and time pickers hold it: seconds since 1 January 1970, built from a local
// date and time with daylight saving left to the system. 64-bit, so every accepted year fits.
struct LocalTime {
    qint64 secondsSinceEpoch = 0;
    auto operator<=>(const LocalTime&) const = default;
};

struct DateParts {
    int year = 0, month = 0, day = 0;
    bool operator==(const DateParts&) const = default;
};

struct ClockParts {
    int hour = 0, minute = 0, second = 0;
    bool operator==(const ClockParts&) const = default;
};

// Stateless: every operation is static, so a caller may equally keep an instance.
class CDateTimeUtil {
public:
    // Result codes of ValidateDateText; the message for code c is string c + 10600.
    enum DateCode : short {
        DateOk = 0,
        DateBadLength = 1,
        DateMissingSlash = 2,
        DateBadYear = 3,
        DateBadDay = 4,
        DateBadMonth = 5,
        DateEmpty = 6,
    };
    // Result codes of ValidateTimeText; the message for code c is string c + 10650.
    enum TimeCode : short {
        TimeOk = 0,
        TimeBadLength = 1,
        TimeMissingColon = 2,
        TimeBadHour = 3,
        TimeBadMinute = 4,
        TimeBadSecond = 5,
        TimeEmpty = 6,
    };

    // Checks
    // ---------------------------------------------------------------------------------------

    // "M/D/YYYY": month and day of one or two digits, years 1900 to 9999, every field all digits
    // (blanks around the text do not count).
    static short ValidateDateText(const QString& text);
    // "H:MM:SS" or "HH:MM:SS". Without checkHour the hour part is not examined and may have up to
    // three digits, which is how durations are checked; twelveHour accepts hours 1 to 12.
    static short ValidateTimeText(const QString& text, bool checkHour = false,
                                  bool twelveHour = false);
    // A year typed on its own (the year prompts): a whole number from 1 to 9999 and nothing
    // else, blanks around it allowed ("20x6" is no year); nothing for any other text.
    static std::optional<int> ParseYearText(const QString& text);
    // What a year prompt says of a text that is no year.
    static QString YearTextMessage();
    // Every fourth year counted from 2000; the century rule is not applied, so 1900 is leap.
    static bool IsLeapYear(int year);
    // A field passes with code 0, or with the empty-text code where it may be left empty.
    static bool IsAcceptedCode(short code, bool mayBeEmpty);

    // Messages for the codes, and the form an editor reports a failed field in: the code's text,
    // two blanks, the offending text.
    static QString DateCodeText(short code);
    static QString TimeCodeText(short code);
    static QString DateCheckMessage(short code, const QString& text);
    static QString TimeCheckMessage(short code, const QString& text);

    // Integer encodings
    // ----------------------------------------------------------------------------

    static int DateNumberFromParts(int year, int month, int day);
    static DateParts PartsFromDateNumber(int dateNumber);
    static int DateKeyFromParts(int year, int month, int day);
    static int DateKeyFromDateNumber(int dateNumber);
    static int DateNumberFromDateKey(int dateKey);
    // The numbers of a calendar day and a clock time as the pickers hold them; 0 for an invalid
    // value.
    static int DateNumberFromDate(const QDate& date);
    static int DateKeyFromDate(const QDate& date);
    // The day of a date key (YYYYMMDD); an invalid date when the key is no real day.
    static QDate DateFromDateKey(int dateKey);
    // The day of a date number (MDDYYYY); an invalid date when the number is no real day.
    static QDate DateFromDateNumber(int dateNumber);
    static int TimeNumberFromTime(const QTime& time);
    static int TimeNumberFromParts(int hour, int minute, int second);
    static ClockParts PartsFromTimeNumber(int timeNumber);
    // Hours are not reduced modulo 24: 90061 seconds is 250101.
    static int SecondsToTimeNumber(int seconds);
    static int TimeNumberToSeconds(int timeNumber);

    // Ride IDs
    // ------------------------------------------------------------------------------------- The day
    // sequence has two digits, so a day holds at most 99 rides. IDs are 64-bit because an ID of a
    // year past 2147 does not fit in 32 bits.

    static qint64 RideIdFromParts(int dateKey, int daySequence);
    static int DateKeyFromRideId(qint64 rideId);
    // The sequence of a new ride when ridesOnDay rides (of every cyclist) are already stored that
    // day.
    static int NewRideSequence(int ridesOnDay);
    static qint64 NewRideId(int dateKey, int ridesOnDay);
    // The lowest ID of the rides on or after the day of this date key; the ranges of a day's,
    // month's and year's IDs are RideIdRange's.
    static qint64 FirstRideIdFrom(int dateKey);

    // Text forms
    // -----------------------------------------------------------------------------------

    // The day and clock texts of core/ValueTexts.h for the encoded values.
    static QString FormatDateNumber(int dateNumber);
    static QString FormatTimeNumber(int timeNumber);
    // Empty texts for an invalid value.
    static void FormatDateTime(const CalendarDateTime& value, QString& dateText, QString& timeText);
    // Total hours (days included), minutes and seconds; a negative span is shown with a leading
    // "-".
    static QString FormatSpan(const TimeSpan& span);
    static QString FormatLocalDate(LocalTime value);
    // True when the text is a valid clock time; the text is empty for a value out of range.
    static bool FormatLocalTime(LocalTime value, QString& timeText);
    // 0 for a value out of range.
    static int DateNumberFromLocalTime(LocalTime value);
    static int TimeNumberFromLocalTime(LocalTime value);

    // Parsing: each parser checks the text first
    // ----------------------------------------------------

    static constexpr int kBadDateNumber = 0;
    static constexpr int kBadTimeNumber = 999999;
    static constexpr int kBadDurationNumber = 99999999;

    // The date number, or 0 with the parts zeroed when the text fails the check.
    static int ParseDateNumber(const QString& text, DateParts* parts = nullptr);
    // The time number of a 24-hour clock text, or 999999 (parts zeroed) when it fails the check.
    static int ParseTimeNumber(const QString& text, ClockParts* parts = nullptr);
    // A clock text such as a default start time as a time of day; midnight when it is not one.
    static QTime TimeOfClockText(const QString& text);
    // A 12-hour clock text with its pm flag as a 24-hour time number; 999999 when it fails.
    static int ParseClockNumber12(const QString& text, bool pm, ClockParts* parts = nullptr);
    // A duration as a time number whose hour part is unbounded; 99999999 when it fails.
    static int ParseDurationNumber(const QString& text);
    // False, leaving the span unchanged, when the text fails the duration check.
    static bool ParseSpanText(const QString& text, TimeSpan& span);
    static TimeSpan SpanFromTimeNumber(int durationNumber);
    // False, leaving the value unchanged, when either text fails its check; false too when the
    // texts pass but do not name a real calendar day (2/29/1900): the value is then set and
    // invalid.
    static bool ParseDateTimeText(const QString& dateText, const QString& timeText,
                                  CalendarDateTime& value);
    // Sets the value; true when it is a real calendar date and time of day.
    static bool DateTimeFromNumbers(int dateNumber, int timeNumber, CalendarDateTime& value);
    // Finish minus start; the span of two valid values.
    static TimeSpan SpanBetween(const CalendarDateTime& start, const CalendarDateTime& finish);
    // A missing date text means 1/01/1970, a missing time text 0:00:00. False, leaving the value
    // unchanged, when a given text fails its check or names no real day.
    static bool LocalTimeFromTexts(const std::optional<QString>& dateText,
                                   const std::optional<QString>& timeText, LocalTime& value);
    // Rewrites a valid 12-hour text as 24-hour text; false, text unchanged, when it fails the
    // check.
    static bool To24HourText(QString& text, bool pm);
    // Rewrites a valid 24-hour text as 12-hour text and sets pm; false, both unchanged, on failure.
    static bool To12HourText(QString& text, bool& pm);
};
