// What the ride editor's date and time pickers make of a typed text: a real date or time is taken
// as typed, anything else gets the code of the check that says what is wrong.
#include "rides/PickerText.h"
#include "core/DateTimeUtil.h"

#include <gtest/gtest.h>

namespace {

using D = CDateTimeUtil;

// A refused text must leave the output date equal to a null QDate, and the reported code names the
// part that failed.
TEST(PickerText, TypedDatesAreTakenAsTypedOrRefusedWithTheirCode) {
    const struct {
        const char* typed;
        short code;
        QDate day;
    } cases[] = {
        {"7/04/2003", D::DateOk, QDate(2003, 7, 4)},
        {"07/04/2003", D::DateOk, QDate(2003, 7, 4)},
        {"7/4/2003", D::DateOk, QDate(2003, 7, 4)},
        {" 12/31/2026 ", D::DateOk, QDate(2026, 12, 31)},
        {"2/29/2004", D::DateOk, QDate(2004, 2, 29)},
        {"02/30/2026", D::DateBadDay, {}},
        {"2/29/2003", D::DateBadDay, {}},
        {"2/29/1900", D::DateBadDay, {}}, // the check's leap years still name no such day
        {"4/31/2026", D::DateBadDay, {}},
        {"13/01/2003", D::DateBadMonth, {}},
        {"0/10/2003", D::DateBadMonth, {}},
        {"7/04/1899", D::DateBadYear, {}},
        {"7/4/03", D::DateBadLength, {}},
        {"07-04-2003", D::DateMissingSlash, {}},
        {"1a/04/2003", D::DateBadMonth, {}},
        {"7/4a/2003", D::DateBadDay, {}},
        {"", D::DateEmpty, {}},
    };
    // Each case below pairs a typed text with its code and date. Surrounding spaces are accepted,
    // "7/4/03" is refused for its length before the year is checked, and a letter within the month
    // or day gives that part's code.
    for (const auto& c : cases) {
        QDate day;
        EXPECT_EQ(CPickerText::ReadDate(QString::fromLatin1(c.typed), &day), c.code) << c.typed;
        EXPECT_EQ(day, c.day) << c.typed;
    }
    // DateText writes the month without a leading zero and the day with two digits, the same form
    // as the first accepted case.
    EXPECT_EQ(CPickerText::DateText(QDate(2003, 7, 4)), QStringLiteral("7/04/2003"));
}

// Both clocks are accepted. With AM or PM, 12 AM gives hour 0 and 12 PM hour 12, and hours 0 or 13
// are refused. Without a half of the day, hours up to 23 pass and 24 is refused. "7:3" and words
// fail on length before the colons are checked, while "8-00-00" has a valid length and so fails on
// its missing colons.
TEST(PickerText, TypedTimesAreTakenAsTypedWithOrWithoutSecondsAndHalfOfTheDay) {
    const struct {
        const char* typed;
        short code;
        QTime time;
    } cases[] = {
        {"7:30:00 AM", D::TimeOk, QTime(7, 30)},
        {"09:45:00 AM", D::TimeOk, QTime(9, 45)},
        {"7:30 am", D::TimeOk, QTime(7, 30)},
        {"7:30PM", D::TimeOk, QTime(19, 30)},
        {"7:30:15 p.m.", D::TimeOk, QTime(19, 30, 15)},
        {"12:05:00 AM", D::TimeOk, QTime(0, 5)},
        {"12:05:00 PM", D::TimeOk, QTime(12, 5)},
        {"19:30", D::TimeOk, QTime(19, 30)},
        {"0:00:00", D::TimeOk, QTime(0, 0)},
        {"23:59:59", D::TimeOk, QTime(23, 59, 59)},
        {"24:00:00", D::TimeBadHour, {}},
        {"13:00 PM", D::TimeBadHour, {}},
        {"0:30 AM", D::TimeBadHour, {}},
        {"7:75 AM", D::TimeBadMinute, {}},
        {"7:30:61", D::TimeBadSecond, {}},
        {"7:3", D::TimeBadLength, {}},
        {"half past seven", D::TimeBadLength, {}},
        {"8-00-00", D::TimeMissingColon, {}},
        {"", D::TimeEmpty, {}},
    };
    for (const auto& c : cases) {
        QTime time;
        EXPECT_EQ(CPickerText::ReadTime(QString::fromLatin1(c.typed), &time), c.code) << c.typed;
        EXPECT_EQ(time, c.time) << c.typed;
    }
    // The flag selects the clock: true gives hours 1 to 12 with seconds and AM or PM, so 0:05
    // becomes "12:05:00 AM"; false gives 24-hour time.
    EXPECT_EQ(CPickerText::TimeText(QTime(0, 5), true), QStringLiteral("12:05:00 AM"));
    EXPECT_EQ(CPickerText::TimeText(QTime(19, 30), true), QStringLiteral("7:30:00 PM"));
    EXPECT_EQ(CPickerText::TimeText(QTime(19, 30), false), QStringLiteral("19:30:00"));
}

} // namespace
