// Ranges found by searching the rows in memory give what walking exactly the rows of the range
// gives: over a generated two-year log, every statistic of a day, a week, a month or an arbitrary
// ID range equals the all-statistics pass over a result set that holds only that range's rows.
#include "core/RideIdRange.h"
#include "tests/reports/StatEngineFixture.h"

#include <random>

namespace {

// Rides over 2003 and 2004 with several rides on some days, zero values, missing readings,
// overnight rides and rides without times.
std::vector<RideRow> GeneratedLog(quint32 variant) {
    std::mt19937 random(variant);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(random); };
    auto cents = [&](int lo, int hi) { return between(lo * 100, hi * 100) / 100.0; };
    auto reading = [&](int lo, int hi) { return chance(0.2) ? kStatNoValue : cents(lo, hi); };

    std::vector<RideRow> log;
    for (QDate d(2003, 1, 1); d.year() < 2005; d = d.addDays(1)) {
        if (!chance(0.45))
            continue;
        const int rides = chance(0.2) ? between(2, 4) : 1;
        for (int n = 1; n <= rides; ++n) {
            RideRow r;
            r.id = RideId(d.year(), d.month(), d.day(), n);
            r.distance = chance(0.15) ? 0 : cents(0, 90);
            r.ridingTime = chance(0.1) ? 0 : between(300, 5 * 3600);
            r.elevation = chance(0.3) ? 0 : cents(0, 4000);
            if (!chance(0.1)) {
                r.startTime = chance(0.05) ? 0 : between(5, 22) * 10000 + between(0, 59) * 100;
                const int finish =
                    CDateTimeUtil::TimeNumberToSeconds(r.startTime) + between(0, 6 * 3600);
                r.finishDays = finish / 86400;
                r.finishTime = CDateTimeUtil::SecondsToTimeNumber(finish % 86400);
            }
            r.hrMax = chance(0.3) ? 0 : between(120, 205);
            r.hrAvg = chance(0.3) ? 0 : between(90, 170);
            r.hrMin = chance(0.3) ? 0 : between(50, 110);
            r.startTemp = reading(-20, 95);
            r.maxTemp = reading(-15, 105);
            r.endTemp = reading(-20, 100);
            r.startWind = reading(0, 30);
            r.maxWind = reading(0, 45);
            r.endWind = reading(0, 30);
            r.water = chance(0.3) ? 0 : cents(0, 120);
            r.carbos = chance(0.4) ? 0 : cents(0, 900);
            r.fat = chance(0.4) ? 0 : cents(0, 300);
            r.protein = chance(0.4) ? 0 : cents(0, 200);
            r.calories = chance(0.4) ? 0 : between(0, 3000);
            r.caloriesBurned = chance(0.3) ? 0 : between(0, 4000);
            log.push_back(r);
        }
    }
    return log;
}

class StatEngineRangeTest : public StatEngineFixture,
                            public ::testing::WithParamInterface<quint32> {
protected:
    // Every statistic of the range by the engine over the whole log, against the all-statistics
    // pass over a result set of just the range's rows.
    void ExpectRangeMatchesWalk(CStatEngine& engine, qint64 fromId, qint64 toId, bool asDay) {
        SCOPED_TRACE(QString("IDs %1 to %2").arg(fromId).arg(toId).toStdString());
        CCranksheetSet only(connect);
        OpenRange(only, fromId, toId);
        CStatEngine walker(units);
        walker.AttachRides(&only);
        StatResults walked;
        ASSERT_TRUE(walker.AllStats(walked));
        for (const StatEntry& e : CStatCatalogue::Entries()) {
            if (e.IsEmpty() || (e.index >= 10 && e.index <= 14))
                continue; // the all-statistics pass leaves totals 10-14 out
            QString text, unit, label;
            const bool found = asDay ? engine.DayStat(e.index, fromId, text, unit, label)
                                     : engine.RangeStat(e.index, fromId, toId, text);
            EXPECT_EQ(text, walked[e.index].valueText) << "statistic " << e.index;
            EXPECT_EQ(found, !text.isEmpty()) << "statistic " << e.index;
        }
    }
};

TEST_P(StatEngineRangeTest, SearchedRangesEqualWalkedRanges) {
    const std::vector<RideRow> log = GeneratedLog(GetParam());
    AddRides(log);
    units.SetUnitCode(kUnitDistance, 1001);
    units.SetUnitCode(kUnitTemperature, 1017);
    CCranksheetSet rides(connect);
    OpenAll(rides);
    CStatEngine engine(units);
    engine.AttachRides(&rides);

    std::mt19937 random(GetParam() * 7919u);
    auto pick = [&] {
        return log[std::uniform_int_distribution<size_t>(0, log.size() - 1)(random)];
    };
    auto near = [&](qint64 id) { return id + std::uniform_int_distribution<>(-1, 1)(random); };

    // Single days, with and without rides.
    for (int i = 0; i < 8; ++i) {
        const qint64 day = pick().id / 100 * 100;
        ExpectRangeMatchesWalk(engine, day, day + 100, true);
        ExpectRangeMatchesWalk(engine, day + 100, day + 200, true);
    }
    // Weeks and months, as the calendar asks them.
    for (int i = 0; i < 4; ++i) {
        const int key = CDateTimeUtil::DateKeyFromRideId(pick().id);
        const QDate start(key / 10000, key / 100 % 100, key % 100);
        const QDate end = start.addDays(7);
        ExpectRangeMatchesWalk(engine, qint64(key) * 100,
                               RideId(end.year(), end.month(), end.day(), 0), false);
        const RideIdRange month = RideIdRange::ForMonth(start.year(), start.month());
        ExpectRangeMatchesWalk(engine, month.first, month.end, false);
    }
    // Bounds on, just before and just after ride IDs, in either order.
    for (int i = 0; i < 8; ++i) {
        const qint64 a = near(pick().id), b = near(pick().id);
        ExpectRangeMatchesWalk(engine, std::min(a, b), std::max(a, b), false);
        if (a != b)
            ExpectRangeMatchesWalk(engine, std::max(a, b), std::min(a, b), false);
    }
    // Before, after and around the whole log.
    ExpectRangeMatchesWalk(engine, 0, log.front().id, false);
    ExpectRangeMatchesWalk(engine, log.back().id + 1, RideId(2100, 1, 1), false);
    ExpectRangeMatchesWalk(engine, 0, RideId(2100, 1, 1), false);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Logs, StatEngineRangeTest, ::testing::Values(1u, 2u, 3u));

} // namespace
