#pragma once
// A run of consecutive ride IDs, first <= ID < end. A ride ID is date key x 100 + day sequence
// and the sequence has two digits, so a day holds the IDs date key x 100 to date key x 100 + 99,
// a month those from year x 1000000 + month x 10000 to the next month's, and a year those from
// year x 1000000 to the next year's. IDs are 64-bit: a year past 2147 does not fit in 32 bits,
// and a year of any size keeps its bounds in order.

#include <QDate>
#include <QtGlobal>
#include <limits>

struct RideIdRange {
    static constexpr qint64 kNoFirst = std::numeric_limits<qint64>::min();
    static constexpr qint64 kNoEnd = std::numeric_limits<qint64>::max();

    qint64 first = kNoFirst;
    qint64 end = kNoEnd;

    // Every ride ID.
    static RideIdRange All() { return {}; }
    // The rides of one day, given as a date key.
    static RideIdRange ForDay(int dateKey);
    static RideIdRange ForDay(const QDate& day);
    // The rides of the days from `firstDay` to `lastDay`, both included.
    static RideIdRange ForDays(const QDate& firstDay, const QDate& lastDay);
    // Month 12 ends at month "13" of the same year, which no ID uses, so the range is still exact.
    static RideIdRange ForMonth(int year, int month);
    // From the rides of a day to those of the same day number one month on (month "13" after
    // December, which no ID uses).
    static RideIdRange ForMonthFrom(const QDate& day);
    static RideIdRange ForYear(int year);
    // The rides on or after the day of the date key.
    static RideIdRange From(int dateKey);
    static RideIdRange From(const QDate& day);
    // The rides from the day of one date key on, up to the day of another (whose rides are left
    // out); empty when the second day is not after the first.
    static RideIdRange FromUntil(int fromDateKey, int untilDateKey);
    // The smallest range holding both.
    static RideIdRange Spanning(const RideIdRange& a, const RideIdRange& b);

    bool HasFirst() const { return first != kNoFirst; }
    bool HasEnd() const { return end != kNoEnd; }
    bool Contains(qint64 id) const { return id >= first && id < end; }

    bool operator==(const RideIdRange&) const = default;
};
