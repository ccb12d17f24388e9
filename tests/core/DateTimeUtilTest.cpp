/*
 * Checks CDateTimeUtil's text checks and conversions. M/DD/YYYY and H:MM:SS texts are validated
 * into result codes, then parsed into MDDYYYY date numbers, YYYYMMDD date keys, HHMMSS time
 * numbers, parts, spans, calendar values and local times, and formatted back. Each parser either
 * returns a fixed failure value or leaves its output as it was, and the tests pin which one it
 * does. Several cases lock in behaviour that differs from the calendar, such as a leap-year rule
 * with no century exception. The last test runs under a fixture that switches TZ to a zone with
 * daylight saving and restores it afterwards.
 */
#include "core/DateTimeUtil.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

using U = CDateTimeUtil;

namespace {

struct DateCase {
    const char* what;
    QString text;
    short code;
};

// Each text yields the first problem found, so a part of the wrong width is often reported as a
// length or slash error rather than a bad value, as with a three-digit day or a five-digit year.
// Years before 1900 are refused, outer blanks are trimmed and inner blanks are not.
TEST(DateTimeUtilTest, DateTextCodes) {
    const DateCase cases[] = {
        {"two-digit month", "12/25/2003", U::DateOk},
        {"one-digit month", "7/04/2003", U::DateOk},
        {"blanks around the text", " 7/04/2003 ", U::DateOk},
        {"last accepted day", "12/31/9999", U::DateOk},
        {"month and day of one digit", "1/1/2030", U::DateOk},
        {"day of one digit", "7/4/2003", U::DateOk},
        {"two-digit month, one-digit day", "12/1/2003", U::DateOk},
        {"both padded", "07/04/2003", U::DateOk},
        {"text too short", "1/1/203", U::DateBadLength},
        {"text too long", "07/04/20031", U::DateBadLength},
        {"month of three digits", "123/4/2003", U::DateBadLength},
        {"day of three digits", "1/123/2003", U::DateMissingSlash},
        {"no month", "/04/2003", U::DateBadMonth},
        {"no day", "12//2003", U::DateMissingSlash},
        {"dashes", "07-04-2003", U::DateMissingSlash},
        {"first slash missing", "7-04/2003", U::DateMissingSlash},
        {"five-digit year shifts the slash", "1/01/10000", U::DateMissingSlash},
        {"year before 1900", "7/04/1899", U::DateBadYear},
        {"letters read as year 0", "ab/cd/efgh", U::DateBadYear},
        {"full-width digits are not digits", QString::fromUtf8("7/04/２００３"), U::DateBadYear},
        {"February 30", "2/30/2004", U::DateBadDay},
        {"April 31", "4/31/2003", U::DateBadDay},
        {"April 30", "4/30/2003", U::DateOk},
        {"day 0", "1/00/2003", U::DateBadDay},
        {"day with a letter", "7/0a/2003", U::DateBadDay},
        {"day with a letter after a digit", "1/1a/2030", U::DateBadDay},
        {"month with a letter", "1a/01/2030", U::DateBadMonth},
        {"year with a letter", "1/01/20x6", U::DateBadYear},
        {"blank inside", "1/ 1/2030", U::DateBadDay},
        {"month 13", "13/01/2003", U::DateBadMonth},
        {"month 0", "0/10/2003", U::DateBadMonth},
        {"negative month", "-1/04/2003", U::DateBadMonth},
        {"non-ASCII month", QString::fromUtf8("é/04/2003"), U::DateBadMonth},
        {"empty", "", U::DateEmpty},
        {"leap day 2004", "2/29/2004", U::DateOk},
        {"leap day 1900 (no century rule)", "2/29/1900", U::DateOk},
        {"no leap day 2003", "2/29/2003", U::DateBadDay},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(U::ValidateDateText(c.text), c.code) << c.what << ": " << c.text.toStdString();
}

// With checkHour false the text is read as a duration with up to three hour digits. twelveHour
// makes a checked hour of 0 or 13 fail.
struct TimeCase {
    const char* what;
    QString text;
    bool checkHour;
    bool twelveHour;
    short code;
};

// Every text needs H:MM:SS, so 8:00 fails on length. Seconds are checked before minutes, so
// 1:99:99 reports the second. A duration's hour is not checked for digits, yet a leading minus
// still gives TimeBadHour.
TEST(DateTimeUtilTest, TimeTextCodes) {
    const TimeCase cases[] = {
        {"morning", "8:00:00", true, false, U::TimeOk},
        {"last second of the day", "23:59:59", true, false, U::TimeOk},
        {"leading zero hour", "08:00:00", true, false, U::TimeOk},
        {"hour 24", "24:00:00", true, false, U::TimeBadHour},
        {"minute 60", "12:60:00", true, false, U::TimeBadMinute},
        {"second 61", "1:00:61", true, false, U::TimeBadSecond},
        {"seconds checked before minutes", "1:99:99", true, false, U::TimeBadSecond},
        {"no seconds", "8:00", true, false, U::TimeBadLength},
        {"dashes", "8-00-00", true, false, U::TimeMissingColon},
        {"empty", "", true, false, U::TimeEmpty},
        {"negative hour on the clock", "-1:00:00", true, false, U::TimeBadHour},
        {"12-hour midnight as 0", "0:30:00", true, true, U::TimeBadHour},
        {"12-hour noon", "12:30:00", true, true, U::TimeOk},
        {"12-hour 13", "13:00:00", true, true, U::TimeBadHour},
        {"duration of 100 hours", "100:00:00", false, false, U::TimeOk},
        {"100 hours on the clock", "100:00:00", true, false, U::TimeBadLength},
        {"longest duration", "999:59:59", false, false, U::TimeOk},
        {"four hour digits", "1000:00:00", false, false, U::TimeBadLength},
        {"duration hour part not examined", "ab:00:00", false, false, U::TimeOk},
        {"negative duration", "-1:30:00", false, false, U::TimeBadHour},
        {"duration minute 75", "8:75:00", false, false, U::TimeBadMinute},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(U::ValidateTimeText(c.text, c.checkHour, c.twelveHour), c.code)
            << c.what << ": " << c.text.toStdString();
}

// Every fourth year counts as leap here, including 1900 and 2100, while the calendar behind
// ParseDateTimeText refuses 2/29/1900.
TEST(DateTimeUtilTest, LeapYearsIgnoreTheCenturyRule) {
    const std::pair<int, bool> cases[] = {{2000, true},  {2004, true}, {1996, true},
                                          {2003, false}, {1900, true}, {2100, true}};
    for (const auto& [year, leap] : cases)
        EXPECT_EQ(U::IsLeapYear(year), leap) << year;
}

// Messages join the code's text and the input with two spaces, and they follow the code passed
// rather than rechecking the text: 7/4/2003 is valid yet gets the length message. IsAcceptedCode
// lets DateEmpty through only when its second argument is true.
TEST(DateTimeUtilTest, MessagesAndAcceptance) {
    EXPECT_EQ(U::TimeCheckMessage(U::TimeBadMinute, "8:75:00"),
              QStringLiteral("ERROR Invalid Minute  8:75:00"));
    EXPECT_EQ(U::DateCheckMessage(U::DateBadLength, "7/4/2003"),
              QStringLiteral("ERROR Invalid Date Length (MM/DD/YYYY)  7/4/2003"));
    EXPECT_EQ(U::DateCodeText(U::DateOk), QStringLiteral("Date No Error"));
    EXPECT_EQ(U::TimeCodeText(U::TimeEmpty), QStringLiteral("ERROR Zero Length Date"));
    EXPECT_TRUE(U::IsAcceptedCode(U::DateEmpty, true));
    EXPECT_FALSE(U::IsAcceptedCode(U::DateEmpty, false));
    EXPECT_FALSE(U::IsAcceptedCode(U::DateBadDay, true));
}

// Hours are not wrapped at 24, so 90061 s is 25 h 1 min 1 s, giving 250101. In the other
// direction, 13000 is 1:30:00, which is 5400 s.
TEST(DateTimeUtilTest, IntegerEncodings) {
    EXPECT_EQ(U::DateNumberFromParts(2003, 7, 4), 7042003);
    EXPECT_EQ(U::PartsFromDateNumber(12252003), (DateParts{2003, 12, 25}));
    EXPECT_EQ(U::DateKeyFromDateNumber(12252003), 20031225);
    EXPECT_EQ(U::DateNumberFromDateKey(20031225), 12252003);
    EXPECT_EQ(U::TimeNumberFromParts(16, 5, 9), 160509);
    EXPECT_EQ(U::PartsFromTimeNumber(160509), (ClockParts{16, 5, 9}));
    EXPECT_EQ(U::SecondsToTimeNumber(90061), 250101);
    EXPECT_EQ(U::TimeNumberToSeconds(250101), 90061);
    EXPECT_EQ(U::TimeNumberToSeconds(13000), 5400);
}

TEST(DateTimeUtilTest, TextForms) {
    // Dates show the month unpadded and the day padded to two digits, and clock times leave the
    // hour unpadded.
    EXPECT_EQ(U::FormatDateNumber(7042003), QStringLiteral("7/04/2003"));
    EXPECT_EQ(U::FormatDateNumber(12252003), QStringLiteral("12/25/2003"));
    EXPECT_EQ(U::FormatTimeNumber(U::SecondsToTimeNumber(90061)), QStringLiteral("25:01:01"));
    EXPECT_EQ(U::FormatTimeNumber(80000), QStringLiteral("8:00:00"));
    // A span folds its days into hours, so 1 day 3 h gives 27:15:00, and a negative span shows one
    // leading minus.
    EXPECT_EQ(U::FormatSpan({1, 3, 15, 0}), QStringLiteral("27:15:00"));
    EXPECT_EQ(U::FormatSpan(TimeSpan::FromSeconds(-5400)), QStringLiteral("-1:30:00"));

    QString date, time;
    U::FormatDateTime(CalendarDateTime::FromParts(2003, 7, 4, 16, 5, 9), date, time);
    EXPECT_EQ(date, QStringLiteral("7/04/2003"));
    EXPECT_EQ(time, QStringLiteral("16:05:09"));
    // An invalid picker value gives empty texts, which the checks report as empty.
    U::FormatDateTime(CalendarDateTime::FromQDateTime(QDateTime()), date, time);
    EXPECT_EQ(U::ValidateDateText(date), U::DateEmpty);
    EXPECT_EQ(U::ValidateTimeText(time, true), U::TimeEmpty);
}

// A ride ID is a date key times 100 plus a sequence. FirstRideIdFrom gives sequence 00, NewRideId
// adds one to the number passed (2 gives 03), and dividing by 100 recovers the key.
TEST(DateTimeUtilTest, RideIds) {
    const int key = U::DateKeyFromParts(2003, 12, 25);
    EXPECT_EQ(key, 20031225);
    EXPECT_EQ(U::FirstRideIdFrom(key), 2003122500);
    EXPECT_EQ(U::DateKeyFromRideId(2003070403), 20030704);

    EXPECT_EQ(U::NewRideSequence(0), 1);
    EXPECT_EQ(U::NewRideId(20030704, 0), 2003070401);
    EXPECT_EQ(U::NewRideId(20030704, 2), 2003070403);

    // Year 9999 IDs pass 32 bits.
    EXPECT_EQ(U::NewRideId(99991231, 98), 9999123199LL);
}

// On failure ParseDateNumber returns 0 and ParseTimeNumber returns 999999, and both reset their
// parts to defaults. ParseDurationNumber returns 99999999 on failure.
TEST(DateTimeUtilTest, ParsersAndTheirFailureValues) {
    DateParts date{1, 1, 1};
    EXPECT_EQ(U::ParseDateNumber("12/25/2003", &date), 12252003);
    EXPECT_EQ(date, (DateParts{2003, 12, 25}));
    EXPECT_EQ(U::ParseDateNumber("1/1/2030", &date), 1012030);
    EXPECT_EQ(date, (DateParts{2030, 1, 1}));
    EXPECT_EQ(U::FormatDateNumber(U::ParseDateNumber("12/1/2003")), QStringLiteral("12/01/2003"));
    EXPECT_EQ(U::ParseDateNumber("2/30/2004", &date), 0);
    EXPECT_EQ(date, DateParts{});
    CalendarDateTime value;
    EXPECT_TRUE(U::ParseDateTimeText("7/4/2003", "16:05:09", value));
    EXPECT_EQ(value, CalendarDateTime::FromParts(2003, 7, 4, 16, 5, 9));

    ClockParts clock{1, 1, 1};
    EXPECT_EQ(U::ParseTimeNumber("16:05:09", &clock), 160509);
    EXPECT_EQ(clock, (ClockParts{16, 5, 9}));
    EXPECT_EQ(U::ParseTimeNumber("24:00:00", &clock), 999999);
    EXPECT_EQ(clock, ClockParts{});

    EXPECT_EQ(U::ParseDurationNumber("27:15:00"), 271500);
    // Three hour digits widen the number, so 100:00:00 becomes the seven-digit 1000000.
    EXPECT_EQ(U::ParseDurationNumber("100:00:00"), 1000000);
    EXPECT_EQ(U::ParseDurationNumber("8:75:00"), 99999999);

    TimeSpan span;
    EXPECT_TRUE(U::ParseSpanText("27:15:00", span));
    EXPECT_EQ(span, (TimeSpan{1, 3, 15, 0}));
    // Unlike the number parsers, a failed ParseSpanText leaves span as it was.
    EXPECT_FALSE(U::ParseSpanText("8:75:00", span));
    EXPECT_EQ(span, (TimeSpan{1, 3, 15, 0}));
    // 27 hours split into 1 day 3 h, and 27 × 3600 + 15 × 60 = 98100 s.
    EXPECT_EQ(U::SpanFromTimeNumber(271500), (TimeSpan{1, 3, 15, 0}));
    EXPECT_EQ(U::SpanFromTimeNumber(271500).TotalSeconds(), 98100);
}

// Outer spaces and a plus sign are allowed. Inner spaces, fractions, trailing letters, zero,
// values above 9999 and very long digit runs are refused.
TEST(DateTimeUtilTest, AYearIsAWholeNumberFrom1To9999) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2026", 2026},  {" 1 ", 1},  {"9999", 9999}, {"+7", 7},           {"20x6", {}},
        {"2026abc", {}}, {"0", {}},   {"10000", {}},  {"-12", {}},         {"2004.5", {}},
        {"", {}},        {"1 2", {}}, {"abc", {}},    {"99999999999", {}},
    };
    for (const auto& [text, year] : cases)
        EXPECT_EQ(U::ParseYearText(QString::fromLatin1(text)), year) << text;
    EXPECT_EQ(U::YearTextMessage(), QStringLiteral("Please enter a year from 1 to 9999."));
}

struct TwelveHourCase {
    const char* text;
    bool pm;
    int number; // 24-hour time number, or 999999
};

// A PM hour from 1 to 11 gains 12 hours, 12 AM becomes hour 0, and 13:00:00 and 0:05:00 keep their
// 24-hour meaning. 24:00:00 fails with 999999.
TEST(DateTimeUtilTest, TwelveHourClock) {
    const TwelveHourCase cases[] = {
        {"12:30:00", false, 3000},   {"12:30:00", true, 123000}, {"1:15:00", true, 131500},
        {"11:59:59", false, 115959}, {"13:00:00", true, 130000}, {"0:05:00", false, 500},
        {"24:00:00", false, 999999},
    };
    for (const TwelveHourCase& c : cases) {
        EXPECT_EQ(U::ParseClockNumber12(c.text, c.pm), c.number) << c.text << " pm=" << c.pm;
        if (c.number == 999999)
            continue;
        QString text = c.text;
        // pm starts opposite to the case's value so the test shows To12HourText setting it.
        bool pm = !c.pm;
        // To24HourText may refuse a text not in 12-hour form, so only a success is compared.
        if (U::To24HourText(text, c.pm)) {
            EXPECT_EQ(text, U::FormatTimeNumber(c.number)) << c.text;
        }
        // Back to the 12-hour form: noon and midnight both show as 12.
        text = U::FormatTimeNumber(c.number);
        ASSERT_TRUE(U::To12HourText(text, pm));
        // Every time from 12:00:00 on is PM, so noon reads back as 12 PM and midnight as 12 AM.
        EXPECT_EQ(pm, c.number >= 120000) << c.text;
        EXPECT_EQ(U::ParseClockNumber12(text, pm), c.number) << c.text;
    }
    QString text = "0:30:00";
    EXPECT_FALSE(U::To24HourText(text, true)); // not a 12-hour text
    EXPECT_EQ(text, QStringLiteral("0:30:00"));
}

TEST(DateTimeUtilTest, CalendarValues) {
    CalendarDateTime value;
    EXPECT_TRUE(U::ParseDateTimeText("7/04/2003", "16:05:09", value));
    EXPECT_EQ(value, CalendarDateTime::FromParts(2003, 7, 4, 16, 5, 9));
    // A refused time leaves value as it was.
    EXPECT_FALSE(U::ParseDateTimeText("7/04/2003", "24:00:00", value));
    EXPECT_EQ(value, CalendarDateTime::FromParts(2003, 7, 4, 16, 5, 9)); // unchanged
    // The text check accepts 2/29/1900, the calendar does not.
    EXPECT_FALSE(U::ParseDateTimeText("2/29/1900", "8:00:00", value));
    // This failure, unlike the previous one, leaves value invalid rather than unchanged.
    EXPECT_FALSE(value.IsValid());

    // The arguments are MDDYYYY and HHMMSS numbers, and zero, 2/30/2004 and 25:00:00 are refused.
    EXPECT_TRUE(U::DateTimeFromNumbers(7042003, 160509, value));
    EXPECT_FALSE(U::DateTimeFromNumbers(0, 0, value));
    EXPECT_FALSE(U::DateTimeFromNumbers(2302004, 80000, value));
    EXPECT_FALSE(U::DateTimeFromNumbers(7042003, 250000, value));

    const auto start = CalendarDateTime::FromParts(2003, 7, 4, 23, 0, 0);
    const auto finish = CalendarDateTime::FromParts(2003, 7, 5, 1, 30, 0);
    // SpanBetween is signed and crosses midnight: 23:00 to 1:30 the next day is 2.5 h, which is
    // 9000 s.
    EXPECT_EQ(U::SpanBetween(start, finish).TotalSeconds(), 9000);
    EXPECT_EQ(U::SpanBetween(finish, start).TotalSeconds(), -9000);
}

TEST(DateTimeUtilTest, LocalTimes) {
    LocalTime value{12345};
    // With both texts absent the value becomes 1/01/1970 0:00:00, replacing the 12345 it held.
    ASSERT_TRUE(U::LocalTimeFromTexts(std::nullopt, std::nullopt, value));
    QString time;
    EXPECT_EQ(U::FormatLocalDate(value), QStringLiteral("1/01/1970"));
    EXPECT_TRUE(U::FormatLocalTime(value, time));
    EXPECT_EQ(time, QStringLiteral("0:00:00"));

    ASSERT_TRUE(U::LocalTimeFromTexts(QString("7/04/2003"), QString("16:05:09"), value));
    EXPECT_EQ(U::DateNumberFromLocalTime(value), 7042003);
    EXPECT_EQ(U::TimeNumberFromLocalTime(value), 160509);

    // The last second of year 9999 lies far beyond a 32-bit count of seconds.
    ASSERT_TRUE(U::LocalTimeFromTexts(QString("12/31/9999"), QString("23:59:59"), value));
    // This value passes qint32's maximum, yet it still formats back to 12/31/9999 23:59:59.
    EXPECT_GT(value.secondsSinceEpoch, std::numeric_limits<qint32>::max());
    EXPECT_EQ(U::DateNumberFromLocalTime(value), 12319999);
    EXPECT_EQ(U::TimeNumberFromLocalTime(value), 235959);
    EXPECT_EQ(U::FormatLocalDate(value), QStringLiteral("12/31/9999"));

    // A failed text leaves the value as it was.
    const LocalTime before = value;
    EXPECT_FALSE(U::LocalTimeFromTexts(QString("2/30/2004"), std::nullopt, value));
    EXPECT_FALSE(U::LocalTimeFromTexts(std::nullopt, QString("25:00:00"), value));
    EXPECT_FALSE(U::LocalTimeFromTexts(QString("2/29/1900"), std::nullopt, value));
    // All three failures leave value untouched, including 2/29/1900, which ParseDateTimeText
    // leaves invalid instead.
    EXPECT_EQ(value, before);

    // Values no calendar can show give empty texts and no date.
    const LocalTime huge{std::numeric_limits<qint64>::max()};
    // qint64's maximum lies outside any calendar date, so the date text is empty, the time
    // formatter returns false and the date number is 0.
    EXPECT_EQ(U::FormatLocalDate(huge), QString());
    EXPECT_FALSE(U::FormatLocalTime(huge, time));
    EXPECT_EQ(U::DateNumberFromLocalTime(huge), 0);
}

TEST(DateTimeUtilTest, BadInputFailsCleanly) {
    const QString surrogate(QChar(0xD800));
    const QString inputs[] = {
        QString(),
        QString(100000, QLatin1Char('9')),
        QString::fromUtf8("日本語のテキスト"),
        QString(9, QChar(0)),
        surrogate.repeated(8),
        QStringLiteral("////////"),
        QStringLiteral("12/25/2003 08:00:00"),
    };
    // Every parser must refuse each input. span, local and copy start with set values, so any
    // write made on failure shows up.
    for (const QString& text : inputs) {
        DateParts date;
        ClockParts clock;
        TimeSpan span{1, 2, 3, 4};
        CalendarDateTime value;
        LocalTime local{7};
        QString copy = text;
        bool pm = false;
        EXPECT_EQ(U::ParseDateNumber(text, &date), 0);
        EXPECT_EQ(U::ParseTimeNumber(text, &clock), 999999);
        EXPECT_EQ(U::ParseClockNumber12(text, true, &clock), 999999);
        EXPECT_EQ(U::ParseDurationNumber(text), 99999999);
        EXPECT_FALSE(U::ParseSpanText(text, span));
        EXPECT_FALSE(U::ParseDateTimeText(text, text, value));
        EXPECT_FALSE(U::LocalTimeFromTexts(text, text, local));
        EXPECT_FALSE(U::To24HourText(copy, true));
        EXPECT_FALSE(U::To12HourText(copy, pm));
        EXPECT_EQ(copy, text);
        EXPECT_EQ(span, (TimeSpan{1, 2, 3, 4}));
        EXPECT_EQ(local, LocalTime{7});
    }
}

} // namespace

namespace {

// Runs the test body in a fixed time zone with daylight saving, and restores the zone after it.
class DaylightSavingZone : public ::testing::Test {
protected:
    // The old TZ is read before it is overwritten. m_hadTz is kept separately because an unset TZ
    // and an empty one both read as empty, and tzset makes the C library read TZ again.
    void SetUp() override {
        m_oldTz = qgetenv("TZ");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override {
        // TZ is restored or removed as it was found, so later tests run in the process's own zone.
        if (m_hadTz)
            qputenv("TZ", m_oldTz);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_oldTz;
    bool m_hadTz = false;
};

TEST_F(DaylightSavingZone, ClockTimeSkippedBySpringForwardMovesOn) {
    // On 30 March 2003 the clocks went from 2:00 straight to 3:00.
    LocalTime value;
    // 2:30 does not exist on that day in this zone. It is accepted and moved one hour on, reading
    // back as 3:30:00.
    ASSERT_TRUE(U::LocalTimeFromTexts(QString("3/30/2003"), QString("2:30:00"), value));
    EXPECT_EQ(U::DateNumberFromLocalTime(value), 3302003);
    EXPECT_EQ(U::TimeNumberFromLocalTime(value), 33000);

    LocalTime summer;
    // A summer time that does exist reads back unchanged.
    ASSERT_TRUE(U::LocalTimeFromTexts(QString("7/04/2003"), QString("16:05:09"), summer));
    EXPECT_EQ(U::TimeNumberFromLocalTime(summer), 160509);
}

} // namespace
