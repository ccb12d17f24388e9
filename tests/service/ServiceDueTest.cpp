// The Service Due list read from a real database: the projection of each slot from the rides of
// the last 56 days, its status and texts, and the order of the list.
#include "db/ServiceDue.h"
#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "tests/support/DbFixture.h"

#include <QDate>

namespace {

// Fixing today keeps every projected date, the 56-day window and the service dates the same on any
// run; Day() and DateNumber() both count from it.
const QDate kToday(2026, 6, 15);
constexpr int kKilometres = 1001;

int DateNumber(const QDate& d) {
    return CDateTimeUtil::DateNumberFromDate(d);
}

// The expected projected-due text for a date so many days after today; Day(0) is the text the list
// gives an overdue slot.
QString Day(int daysFromToday) {
    return CDateTimeUtil::FormatDateNumber(DateNumber(kToday.addDays(daysFromToday)));
}

struct Ride {
    int daysAgo;
    double miles;
    qint64 seconds;
    // A tandem ride is stored with DisableMaintenance set, which the list must leave out of the
    // rate.
    bool tandem = false;
};

// One chain with an interval, the bike's rides, and what the list says of the chain.
struct Case {
    const char* name;
    int servicedDaysAgo; // -1: no service date
    double milesSince;
    qint64 secondsSince;
    // Its fields are item type, item ID, slot column, distance, riding time and days; a zero
    // leaves that measure out, and the tab-separated form prints it as an empty field.
    db::ServiceInterval every; // item and slot filled in by the test
    std::vector<Ride> rides;
    int distanceUnit;
    // Expected texts.
    const char* distance;
    const char* used;
    QString projected;
    const char* status;
};

// Riding times are counted in seconds, as RidingTime and ChainTime hold them.
constexpr qint64 kHour = 3600;
// 280 miles and 56 hours over the 56 days: 5 miles and 1 hour a day.
const std::vector<Ride> kSteady = {{1, 140.0, 28 * kHour}, {30, 140.0, 28 * kHour}};

class ServiceDueTest : public DbFixture {
protected:
    db::ServiceDueRow ReadChain(const Case& c) {
        // Each case clears the tables, so rides of an earlier case cannot change this case's
        // 56-day rate or add a second row.
        Exec(QStringLiteral("DELETE FROM Rides"));
        Exec(QStringLiteral("DELETE FROM Bikes"));
        Exec(QStringLiteral("DELETE FROM ServiceIntervals"));
        // A ChainReplace of 0 stands for no service date: the list then gives no used share and no
        // projected date.
        const int serviced =
            c.servicedDaysAgo < 0 ? 0 : DateNumber(kToday.addDays(-c.servicedDaysAgo));
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, ChainReplace, ChainDistance, "
                            "ChainTime) VALUES (100, 'Road', ?, ?, ?)"),
             {serviced, c.milesSince, c.secondsSince});
        int n = 0;
        for (const Ride& r : c.rides) {
            const QDate d = kToday.addDays(-r.daysAgo);
            Exec(QStringLiteral("INSERT INTO Rides (ID, StartDate, Distance, RidingTime, BikeID, "
                                "DisableMaintenance, CyclistID) VALUES (?, ?, ?, ?, 100, ?, 1)"),
                 {CDateTimeUtil::RideIdFromParts(CDateTimeUtil::DateKeyFromDate(d), ++n),
                  DateNumber(d), r.miles, r.seconds, r.tandem ? 1 : 0});
        }
        // Every case measures bike 100's ChainReplace slot, whatever the case's interval holds
        // there.
        db::ServiceInterval every = c.every;
        every.itemType = 2050;
        every.itemId = 100;
        every.slotColumn = QStringLiteral("ChainReplace");
        QString error;
        // The interval must be stored before ReadServiceDue runs, or the chain gives no row.
        EXPECT_TRUE(db::WriteServiceIntervals(database, {every}, &error)) << error.toStdString();
        std::vector<db::ServiceDueRow> rows;
        EXPECT_TRUE(db::ReadServiceDue(database, DateNumber(kToday), &rows, &error))
            << error.toStdString();
        // Any other count of rows yields an empty row, so the text checks fail instead of the test
        // reading past the end.
        return rows.size() == 1 ? rows.front() : db::ServiceDueRow{};
    }
};

TEST_F(ServiceDueTest, EachSlotIsProjectedFromTheRidesOfTheLast56Days) {
    // Used is the largest share of the measures: 30 of 40 hours gives 75% against 100 of 1000
    // miles. Projected is the earliest measure to run out: in the nine-tenths case 5.6 miles over
    // 56 days is 0.1 mile a day, so 80 miles left is 800 days. That case is still Due soon because
    // more than nine tenths is used.
    const Case cases[] = {
        // 500 of 1000 miles left at 5 miles a day: 100 days.
        {"distance only",
         100,
         500.0,
         0,
         {0, 0, {}, 1000.0, 0, 0},
         kSteady,
         0,
         "500.00",
         "50%",
         Day(100),
         "OK"},
        {"distance only, in km",
         100,
         500.0,
         0,
         {0, 0, {}, 1000.0, 0, 0},
         kSteady,
         kKilometres,
         "804.67",
         "50%",
         Day(100),
         "OK"},
        // 20 of 40 hours left at an hour a day.
        {"time only",
         100,
         0.0,
         20 * kHour,
         {0, 0, {}, 0.0, 40 * kHour, 0},
         kSteady,
         0,
         "0.00",
         "50%",
         Day(20),
         "OK"},
        {"days only",
         30,
         0.0,
         0,
         {0, 0, {}, 0.0, 0, 365},
         kSteady,
         0,
         "0.00",
         "8%",
         Day(335),
         "OK"},
        // Distance 100 days, time 180 days, days 265 days.
        {"mixed, distance first",
         100,
         500.0,
         20 * kHour,
         {0, 0, {}, 1000.0, 200 * kHour, 365},
         kSteady,
         0,
         "500.00",
         "50%",
         Day(100),
         "OK"},
        // Distance 180 days, time 10 days: due within 14 days.
        {"mixed, time first",
         10,
         100.0,
         30 * kHour,
         {0, 0, {}, 1000.0, 40 * kHour, 365},
         kSteady,
         0,
         "100.00",
         "75%",
         Day(10),
         "Due soon"},
        // Distance 180 days, time 400 days, days 20 days.
        {"mixed, days first",
         100,
         100.0,
         0,
         {0, 0, {}, 1000.0, 400 * kHour, 120},
         kSteady,
         0,
         "100.00",
         "83%",
         Day(20),
         "OK"},
        // The last ride was 60 days ago.
        {"not ridden lately",
         100,
         500.0,
         0,
         {0, 0, {}, 1000.0, 0, 0},
         {{60, 50.0, kHour}},
         0,
         "500.00",
         "50%",
         QStringLiteral("not ridden lately"),
         "OK"},
        {"over its distance",
         100,
         1100.0,
         0,
         {0, 0, {}, 1000.0, 0, 0},
         kSteady,
         0,
         "1100.00",
         "110%",
         Day(0),
         "Overdue"},
        {"nine tenths used, far off",
         100,
         920.0,
         0,
         {0, 0, {}, 1000.0, 0, 0},
         {{3, 5.6, kHour}},
         0,
         "920.00",
         "92%",
         Day(800),
         "Due soon"},
        {"no service date",
         -1,
         0.0,
         0,
         {0, 0, {}, 1000.0, 0, 0},
         kSteady,
         0,
         "0.00",
         "",
         QString(),
         "OK"},
        // Tandem rides count for no one's equipment: still 5 miles a day, not 55.
        {"tandem rides left out",
         100,
         500.0,
         0,
         {0, 0, {}, 1000.0, 0, 0},
         {{1, 140.0, 28 * kHour}, {30, 140.0, 28 * kHour}, {2, 2800.0, 10 * kHour, true}},
         0,
         "500.00",
         "50%",
         Day(100),
         "OK"},
    };
    // Each case starts from default units, so only the kilometre case shows 500 miles as 804.67.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitPrefs units;
        if (c.distanceUnit) {
            ASSERT_TRUE(units.SetUnitCode(kUnitDistance, c.distanceUnit));
        }
        const db::ServiceDueRow row = ReadChain(c);
        const db::DueTexts t = db::DueRowTexts(row, units);
        EXPECT_EQ(t.component, QStringLiteral("Chain"));
        EXPECT_EQ(t.distance, QLatin1String(c.distance));
        EXPECT_EQ(t.used, QLatin1String(c.used));
        EXPECT_EQ(t.projected, c.projected);
        EXPECT_EQ(t.status, QLatin1String(c.status));
    }
}

// A slot without a service date sorts after the due ones but before an OK one.
TEST_F(ServiceDueTest, TheListRunsMostUrgentFirstAndCountsWhatIsDue) {
    // Four bikes' chains: overdue, due soon, OK far off, and one without a service date.
    const QString insert = QStringLiteral(
        "INSERT INTO Bikes (BikeID, BikeName, ChainReplace, ChainDistance) VALUES (?, ?, ?, ?)");
    // Every chain was serviced ten days ago, so the Days field reads 10, and only the distance
    // decides each status against 1000 miles.
    const int serviced = DateNumber(kToday.addDays(-10));
    Exec(insert, {100, QStringLiteral("Far"), serviced, 10.0});
    Exec(insert, {101, QStringLiteral("Over"), serviced, 1200.0});
    Exec(insert, {102, QStringLiteral("Unknown"), 0, 0.0});
    Exec(insert, {103, QStringLiteral("Soon"), serviced, 950.0});
    std::vector<db::ServiceInterval> every;
    for (qint32 id : {100, 101, 102, 103})
        every.push_back({2050, id, QStringLiteral("ChainReplace"), 1000.0, 0, 0});
    QString error;
    ASSERT_TRUE(db::WriteServiceIntervals(database, every, &error)) << error.toStdString();
    std::vector<db::ServiceDueRow> rows;
    ASSERT_TRUE(db::ReadServiceDue(database, DateNumber(kToday), &rows, &error))
        << error.toStdString();
    QStringList order;
    for (const db::ServiceDueRow& r : rows)
        order << r.itemName;
    // Far's 10 miles is 1% used, and Soon's 950 is 95%. Far was inserted first, so this order
    // comes from urgency, not insertion.
    EXPECT_EQ(order, QStringList({"Over", "Soon", "Unknown", "Far"}));
    // Over and Soon are due. The slot without a service date and the OK slot are not counted.
    EXPECT_EQ(db::CountDue(rows), 2);

    // The command line's form: a heading line, then tab-separated fields.
    const QStringList lines = db::DueTabSeparated(rows, CUnitPrefs()).split(u'\n');
    EXPECT_EQ(lines[0], QStringLiteral("Item Type\tItem\tComponent\tServiced\tDistance (mi)\tEvery "
                                       "Distance (mi)\tRiding Time\tEvery Riding Time\tDays\tEvery "
                                       "Days\tUsed\tProjected Due\tStatus"));
    // The interval's zero time and days print as empty fields, while the chain's own zero riding
    // time prints as 0:00:00. 1200 of 1000 miles is 120%, and the overdue slot's projected date is
    // today.
    EXPECT_EQ(lines[1], QStringLiteral("Bike\tOver\tChain\t%1\t1200.00\t1000.00\t0:00:00\t\t10\t\t"
                                       "120%\t%2\tOverdue")
                            .arg(CDateTimeUtil::FormatDateNumber(serviced), Day(0)));
}

} // namespace
