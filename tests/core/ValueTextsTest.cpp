// The value texts every window, report and message shows: days, clock times, lengths of time and
// distances with their unit.
#include "core/ValueTexts.h"

#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace {

TEST(ValueTexts, DaysAndDatesOrBlank) {
    const struct {
        QDate day;
        const char* text;
    } days[] = {
        {QDate(2003, 7, 4), "7/04/2003"},
        {QDate(2003, 12, 31), "12/31/2003"},
        {QDate(1900, 1, 1), "1/01/1900"},
        {QDate(9999, 12, 31), "12/31/9999"},
    };
    for (const auto& d : days) {
        EXPECT_EQ(core::DayText(d.day), d.text) << d.text;
        const int number = CDateTimeUtil::DateNumberFromDate(d.day);
        EXPECT_EQ(CDateTimeUtil::FormatDateNumber(number), d.text) << d.text;
        EXPECT_EQ(core::DateOrBlank(number), d.text) << d.text;
    }
    EXPECT_EQ(core::DateOrBlank(0), QString());
    EXPECT_EQ(CDateTimeUtil::DateNumberFromDate(QDate()), 0);
    EXPECT_EQ(CDateTimeUtil::DateKeyFromDate(QDate(2003, 12, 31)), 20031231);
    EXPECT_EQ(CDateTimeUtil::DateKeyFromDate(QDate()), 0);
}

TEST(ValueTexts, ClockTexts) {
    const struct {
        qint64 seconds;
        const char* text;
    } lengths[] = {
        {0, "0:00:00"},
        {59 * 60 + 59, "0:59:59"},
        {23 * 3600 + 59 * 60 + 59, "23:59:59"},
        {100 * 3600 + 5 * 60 + 9, "100:05:09"},
        {1000LL * 3600, "1000:00:00"},
        {-5400, "-1:30:00"},
    };
    for (const auto& c : lengths)
        EXPECT_EQ(core::ClockText(c.seconds), c.text) << c.seconds;

    EXPECT_EQ(core::ClockText(QTime(16, 5, 9)), "16:05:09");
    EXPECT_EQ(core::ClockText(QTime(0, 0)), "0:00:00");
    EXPECT_EQ(CDateTimeUtil::TimeNumberFromTime(QTime(16, 5, 9)), 160509);
    EXPECT_EQ(CDateTimeUtil::TimeNumberFromTime(QTime()), 0);
    // Typed fields are shown as they were typed, so a message can quote them.
    EXPECT_EQ(core::ClockText(1, 75, 0), "1:75:00");
    EXPECT_EQ(core::ClockText(1, -5, 0), "1:-5:00");
}

TEST(ValueTexts, DistancesInTheUsersUnitRoundedToTwoDecimals) {
    CUnitPrefs miles;
    CUnitPrefs kilometres;
    ASSERT_TRUE(kilometres.SetUnitCode(kUnitDistance, 1001));
    EXPECT_EQ(core::DistanceWithUnit(0, miles), "0.00 mi");
    EXPECT_EQ(core::DistanceWithUnit(12.5, miles), "12.50 mi");
    // Rounded to the nearest hundredth, not cut as the editors' fields are.
    EXPECT_EQ(core::DistanceWithUnit(2.019, miles), "2.02 mi");
    EXPECT_EQ(core::DistanceWithUnit(10, kilometres), "16.09 km");
    EXPECT_EQ(core::DistanceWithUnit(100, kilometres), "160.93 km");
}

} // namespace
