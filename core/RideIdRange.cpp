/*
 * Builds ride id ranges that include the first id and exclude the end. A day spans 100 ids, and a
 * month starts at year × 1,000,000 plus month × 10,000; for example, month 3 starts 30,000 ids
 * after its year.
 */
#include "core/RideIdRange.h"

#include "core/DateTimeUtil.h"

#include <algorithm>

namespace {

constexpr qint64 kDayIds = 100, kMonthIds = 10000, kYearIds = 1000000;

int DateKeyOf(const QDate& day) {
    return CDateTimeUtil::DateKeyFromDate(day);
}

} // namespace

RideIdRange RideIdRange::ForDay(int dateKey) {
    const qint64 first = CDateTimeUtil::FirstRideIdFrom(dateKey);
    // The end is the first id of the next 100-id block, so it lies outside the day.
    return {first, first + kDayIds};
}

RideIdRange RideIdRange::ForDay(const QDate& day) {
    return ForDay(DateKeyOf(day));
}

RideIdRange RideIdRange::ForDays(const QDate& firstDay, const QDate& lastDay) {
    // Ending at the first id of the following day keeps the whole last day inside the range.
    return {ForDay(firstDay).first, ForDay(lastDay.addDays(1)).first};
}

RideIdRange RideIdRange::ForMonth(int year, int month) {
    const qint64 first = qint64(year) * kYearIds + qint64(month) * kMonthIds;
    return {first, first + kMonthIds};
}

RideIdRange RideIdRange::ForMonthFrom(const QDate& day) {
    const qint64 first = ForDay(day).first;
    return {first, first + kMonthIds};
}

RideIdRange RideIdRange::ForYear(int year) {
    const qint64 first = qint64(year) * kYearIds;
    return {first, first + kYearIds};
}

RideIdRange RideIdRange::From(int dateKey) {
    // There is no upper bound; kNoEnd marks the open end.
    return {CDateTimeUtil::FirstRideIdFrom(dateKey), kNoEnd};
}

RideIdRange RideIdRange::From(const QDate& day) {
    return From(DateKeyOf(day));
}

RideIdRange RideIdRange::FromUntil(int fromDateKey, int untilDateKey) {
    // The until day itself is excluded, because the end is its first id.
    return {From(fromDateKey).first, From(untilDateKey).first};
}

RideIdRange RideIdRange::Spanning(const RideIdRange& a, const RideIdRange& b) {
    // The result also covers any gap between the two ranges.
    return {std::min(a.first, b.first), std::max(a.end, b.end)};
}
