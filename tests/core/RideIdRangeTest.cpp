// The ride ID ranges at their edges: the first and last day of a year, a leap day, a day of 99
// rides, December, years past 32 bits, and ranges over several days.
#include "core/RideIdRange.h"
#include "core/DateTimeUtil.h"

#include <gtest/gtest.h>

namespace {

qint64 Ride(int year, int month, int day, int n) {
    return CDateTimeUtil::RideIdFromParts(CDateTimeUtil::DateKeyFromParts(year, month, day), n);
}

TEST(RideIdRangeTest, NamedRangesHoldTheirFirstAndLastRide) {
    struct Case {
        const char* name;
        RideIdRange range;
        qint64 first, end;
        qint64 firstRide, lastRide; // inside
        qint64 before, after;       // the rides next to the range, outside
    };
    const Case cases[] = {
        {"a day of 99 rides", RideIdRange::ForDay(20031225), 2003122500, 2003122600,
         Ride(2003, 12, 25, 1), Ride(2003, 12, 25, 99), Ride(2003, 12, 24, 99),
         Ride(2003, 12, 26, 1)},
        {"a leap day", RideIdRange::ForDay(QDate(2004, 2, 29)), 2004022900, 2004023000,
         Ride(2004, 2, 29, 1), Ride(2004, 2, 29, 99), Ride(2004, 2, 28, 99), Ride(2004, 3, 1, 1)},
        {"the year's first day", RideIdRange::ForDay(QDate(2004, 1, 1)), 2004010100, 2004010200,
         Ride(2004, 1, 1, 1), Ride(2004, 1, 1, 99), Ride(2003, 12, 31, 99), Ride(2004, 1, 2, 1)},
        {"a year", RideIdRange::ForYear(2003), 2003000000, 2004000000, Ride(2003, 1, 1, 1),
         Ride(2003, 12, 31, 99), Ride(2002, 12, 31, 99), Ride(2004, 1, 1, 1)},
        // December ends at month "13", which no ride uses.
        {"December", RideIdRange::ForMonth(2003, 12), 2003120000, 2003130000, Ride(2003, 12, 1, 1),
         Ride(2003, 12, 31, 99), Ride(2003, 11, 30, 99), Ride(2004, 1, 1, 1)},
        {"a leap February", RideIdRange::ForMonth(2004, 2), 2004020000, 2004030000,
         Ride(2004, 2, 1, 1), Ride(2004, 2, 29, 99), Ride(2004, 1, 31, 99), Ride(2004, 3, 1, 1)},
        {"a month from its 1st", RideIdRange::ForMonthFrom(QDate(2004, 12, 1)), 2004120100,
         2004130100, Ride(2004, 12, 1, 1), Ride(2004, 12, 31, 99), Ride(2004, 11, 30, 99),
         Ride(2005, 1, 1, 1)},
        {"a week across the year's end",
         RideIdRange::ForDays(QDate(2025, 12, 28), QDate(2026, 1, 3)), 2025122800, 2026010400,
         Ride(2025, 12, 28, 1), Ride(2026, 1, 3, 99), Ride(2025, 12, 27, 99), Ride(2026, 1, 4, 1)},
        // IDs of year 9999 pass 32 bits.
        {"year 9999", RideIdRange::ForYear(9999), 9999000000, 10000000000, Ride(9999, 1, 1, 1),
         Ride(9999, 12, 31, 99), Ride(9998, 12, 31, 99), Ride(10000, 1, 1, 1)},
        {"from a service day to another", RideIdRange::FromUntil(20040301, 20040401), 2004030100,
         2004040100, Ride(2004, 3, 1, 1), Ride(2004, 3, 31, 99), Ride(2004, 2, 29, 99),
         Ride(2004, 4, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.range, (RideIdRange{c.first, c.end}));
        EXPECT_TRUE(c.range.Contains(c.firstRide));
        EXPECT_TRUE(c.range.Contains(c.lastRide));
        EXPECT_FALSE(c.range.Contains(c.before));
        EXPECT_FALSE(c.range.Contains(c.after));
    }
}

TEST(RideIdRangeTest, OpenEndsAndSpans) {
    EXPECT_FALSE(RideIdRange::All().HasFirst());
    EXPECT_FALSE(RideIdRange::All().HasEnd());
    const RideIdRange from = RideIdRange::From(QDate(2004, 5, 1));
    EXPECT_EQ(from.first, 2004050100);
    EXPECT_FALSE(from.HasEnd());
    EXPECT_TRUE(from.Contains(Ride(9999, 12, 31, 99)));
    EXPECT_EQ(RideIdRange::From(20040501), from);
    // A later day than the first gives an empty range.
    EXPECT_FALSE(RideIdRange::FromUntil(20040401, 20040301).Contains(Ride(2004, 3, 15, 1)));
    // The calendar's query: a year widened to the grid days around it.
    const RideIdRange grid = RideIdRange::ForDays(QDate(2003, 12, 28), QDate(2004, 2, 7));
    EXPECT_EQ(RideIdRange::Spanning(RideIdRange::ForYear(2004), grid),
              (RideIdRange{2003122800, 2005000000}));
}

} // namespace
