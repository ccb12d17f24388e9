// Ride units and elapsed time, the two readings every period, distance, bike and course report
// shares.
#include "reports/stats/RideUnits.h"
#include "reports/stats/RideTimes.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Three rides of 1, 2 and 4 miles on one day and a ride of 8 miles the next day.
std::vector<RideUnit> Units(std::initializer_list<int> flagged) {
    // Ride IDs add a ride number to the day: +1 to +3 are June 1's rides, and +101 lands on June
    // 2. The second field is each ride's start date.
    const qint64 day = 2003060100;
    std::vector<ReportRide> rides{{day + 1, 6012003, 1.0},
                                  {day + 2, 6012003, 2.0},
                                  {day + 3, 6012003, 4.0},
                                  {day + 101, 6022003, 8.0}};
    // A flag set here marks a ride as merging the rest of its day.
    for (int i : flagged)
        rides[i].combineDay = true;
    std::vector<RideUnit> units;
    // Each unit reaches the callback as the merger hands it over. Finish is called after the last
    // ride, so the unit still being built reaches the callback too.
    CRideUnits merger;
    auto done = [&](const RideUnit& u) { units.push_back(u); };
    for (const ReportRide& r : rides)
        merger.Add(r, done);
    merger.Finish(done);
    return units;
}

std::vector<double> Distances(const std::vector<RideUnit>& units) {
    std::vector<double> d;
    for (const RideUnit& u : units)
        d.push_back(u.distance);
    return d;
}

} // namespace

TEST(RideUnits, AFlaggedRideMergesTheRestOfItsDay) {
    struct Case {
        const char* name;
        std::initializer_list<int> flagged;
        std::vector<double> distances;
    };
    // A flag merges its ride with the later rides of the same day. On the middle ride that gives 2
    // + 4 = 6, while the first ride stays alone. On a day's last ride, or the log's last ride,
    // nothing follows, so nothing changes.
    const Case cases[] = {
        {"no flag", {}, {1, 2, 4, 8}},
        {"flag on the first ride", {0}, {7, 8}},
        {"flag on a middle ride", {1}, {1, 6, 8}},
        {"flag on the last ride of the day", {2}, {1, 2, 4, 8}},
        {"flag on the last ride of the log", {3}, {1, 2, 4, 8}},
        {"a flagged ride ends a merged day and starts the next", {0, 3}, {7, 8}},
        {"flags on every ride of the day", {0, 1, 2}, {7, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Distances(Units(c.flagged)), c.distances) << c.name;

    // The merged unit takes the flagged ride's ID and counts its two rides; Year and Month come
    // from that ID.
    const std::vector<RideUnit> merged = Units({1});
    EXPECT_EQ(merged[1].id, 2003060102);
    EXPECT_EQ(merged[1].rides, 2);
    EXPECT_EQ(merged[1].Year(), 2003);
    EXPECT_EQ(merged[1].Month(), 6);
}

TEST(RideTimes, ElapsedSecondsOfARide) {
    const qint64 id = 2003060101; // 1 June 2003
    struct Case {
        const char* name;
        qint32 startDate, startTime, finishDate, finishTime;
        qint64 seconds;
    };
    // Times are HHMMSS numbers, and dates are written like 6012003 for the ride ID's 1 June 2003.
    // 230000 to 10000 the next day is two hours. Every case with a missing, backward, equal or
    // impossible date or time gives 0, never a negative.
    const Case cases[] = {
        {"an hour and a half", 6012003, 80000, 6012003, 93000, 5400},
        {"past midnight", 6012003, 230000, 6022003, 10000, 7200},
        {"a start date of 0 is the ride ID's day", 0, 80000, 6012003, 90000, 3600},
        {"a start at midnight", 6012003, 0, 6012003, 4000, 2400},
        {"no finish date", 6012003, 80000, 0, 90000, 0},
        {"finish before start", 6012003, 90000, 6012003, 80000, 0},
        {"finish equal to start", 6012003, 90000, 6012003, 90000, 0},
        {"a time that is no clock time", 6012003, 80000, 6012003, 256000, 0},
        {"a finish date that is no day", 6012003, 80000, 2312003, 90000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RideElapsedSeconds(id, c.startDate, c.startTime, c.finishDate, c.finishTime),
                  c.seconds)
            << c.name;
}
