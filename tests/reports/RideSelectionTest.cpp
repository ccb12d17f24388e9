// The one query a selection of rides reads with: its SQL text and bound parameters, by the bounds
// each report keeps.
#include "reports/stats/RideSelection.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

namespace {

const QString kAll = QStringLiteral("SELECT * FROM Rides WHERE ");

TEST(RideSelectionTest, EachReportKeepsItsOwnBounds) {
    RideSelection byBike = RideSelection::AllYears(3);
    byBike.byBike = true;
    struct Case {
        const char* name;
        RideSelection selection;
        const char* where;
        QVariantList params;
    };
    const Case cases[] = {
        {"all years", RideSelection::AllYears(3), "CyclistID = ? ORDER BY ID", {3}},
        {"all years by bike", byBike, "CyclistID = ? ORDER BY BikeID, ID", {3}},
        // The period tables and charts end a year with its December.
        {"a year of the period tables",
         RideSelection::Year(3, 2004),
         "CyclistID = ? AND ID > ? AND ID < ? ORDER BY ID",
         {3, 2004000000LL, 2004130000LL}},
        {"a year of the lists and rider statistics",
         RideSelection::Period(3, RideIdRange::ForYear(2004)),
         "CyclistID = ? AND ID > ? AND ID < ? ORDER BY ID",
         {3, 2004000000LL, 2005000000LL}},
        {"a week across the year's end",
         RideSelection::Period(3, RideIdRange::ForDays(QDate(2025, 12, 28), QDate(2026, 1, 3))),
         "CyclistID = ? AND ID > ? AND ID < ? ORDER BY ID",
         {3, 2025122800LL, 2026010400LL}},
        {"the calendar's year and grid",
         RideSelection::Within(3, {2003122800, 2005000000}),
         "CyclistID = ? AND ID >= ? AND ID < ? ORDER BY ID",
         {3, 2003122800LL, 2005000000LL}},
        {"a course from a day",
         RideSelection::Course(3, 7, QDate(2004, 6, 1)),
         "CyclistID = ? AND ID > ? AND Course = ? ORDER BY ID",
         {3, 2004060100LL, 7}},
        // Every cyclist's rides with the wheel, the in-use day's first ride included.
        {"a component from its in-use day",
         RideSelection::Component({{"FrontWheelID", "RearWheelID"}, 9}, 20040501),
         "(FrontWheelID = ? OR RearWheelID = ?) AND (DisableMaintenance IS NULL OR "
         "DisableMaintenance = 0) AND ID >= ? ORDER BY ID",
         {9, 9, 2004050100LL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RideQuery q = c.selection.Query(QStringLiteral("*"));
        EXPECT_EQ(q.sql, kAll + QLatin1String(c.where));
        EXPECT_EQ(q.params, c.params);
    }
}

} // namespace
