// Synchronize DB on a real database: every slot set again from the rides (one table of cases:
// the slot's day, typed totals, undated slots, front and rear, tandem rides, other cyclists,
// earlier rides), and a synchronization that fails leaves every total as it was.
#include "tests/equipment/EquipFixture.h"

#include "db/ComponentSlots.h"
#include "equipment/SyncEquipment.h"
#include "platform/SqliteHandle.h"

using namespace equip;

namespace {

class SyncEquipmentTest : public EquipFixture {
protected:
    // The connection comes from the fixture, the second argument is empty, and on failure error
    // receives the reason.
    bool Sync(QString* error) { return SynchronizeEquipment(connect, {}, error); }

    // Every distance and time of every slot of every item, as text.
    QString AllTotals() {
        QStringList out;
        for (const ItemTypeDef& def : AllItemTypes()) {
            QStringList columns;
            // Each slot becomes quote(distance) || '/' || quote(time). quote keeps NULL apart from
            // 0 and writes 5 differently from 5.0, so a change of type also shows up in the
            // comparison.
            for (const ComponentSlot& slot : SlotsOf(def.code))
                columns << QStringLiteral("quote([%1]) || '/' || quote([%2])")
                               .arg(QLatin1String(slot.distanceColumn),
                                    QLatin1String(slot.timeColumn));
            QSqlQuery q(database);
            q.exec(
                QStringLiteral("SELECT %1 FROM [%2] ORDER BY 1")
                    .arg(columns.join(QStringLiteral(" || ' ' || ")), db::Table(def.table).name));
            // The result has one line per item row, sorted by its text, and is compared whole,
            // before against after.
            while (q.next())
                out << q.value(0).toString();
        }
        return out.join(u'\n');
    }
};

} // namespace

TEST_F(SyncEquipmentTest, EverySlotIsSetFromTheRidesOnOrAfterItsDay) {
    // Each slot on the bike has its own day. The chain counts from 7042003 and the headset from
    // 7052003. FBrakeUserMod marks typed totals. C1 has totals but no date, and the bottom bracket
    // is dated 1012202.
    AddItem(kBike, 100, QStringLiteral("Road"),
            {{"BikeInUseDate", 7012003},
             {"BikeDistance", 1.0},
             {"BikeTime", 1},
             {"ChainReplace", 7042003},
             {"HeadsetRepacked", 7052003},
             {"FBrakeRepl", 7012003},
             {"FBrakeDistance", 999.0},
             {"FBrakeTime", 77},
             {"FBrakeUserMod", 1},
             {"C1Distance", 50.0},
             {"C1Time", 60},
             {"BottomBktRepacked", 1012202},
             {"BottomBktDistance", 8.0},
             {"BottomBktTime", 9}});
    AddItem(kWheel, 200, QStringLiteral("Front"),
            {{"WheelInUseDate", 7012003},
             {"BearingsDistance", 33.0},
             {"BearingsTime", 44},
             {"RespokedDate", 7052003}});
    AddItem(kTire, 300, QStringLiteral("Gatorskin"), {{"TireInUseDate", 7012003}});
    AddItem(kTire, 301, QStringLiteral("Spare"), {{"TireDistance", 12.0}, {"TireTime", 13}});
    AddItem(kCassette, 400, QStringLiteral("11-28"),
            {{"CassetteDistance", 5.0}, {"CassetteTime", 6}});
    AddItem(
        kFork, 500, QStringLiteral("Rigid"),
        {{"ForkInUseDate", 7012003}, {"ForkDistance", 3.5}, {"ForkTime", 4}, {"ForkUserMod", 1}});

    // The day before every slot day: counts nowhere.
    AddRide(2003063001, {{"BikeID", 100},
                         {"Distance", 100.0},
                         {"RidingTime", 1000},
                         {"FrontWheelID", 200},
                         {"FrontTireID", 300},
                         {"ForkID", 500}});
    // The same wheel in front and at the rear counts twice.
    AddRide(2003070401, {{"BikeID", 100},
                         {"Distance", 20.5},
                         {"RidingTime", 5400},
                         {"FrontWheelID", 200},
                         {"RearWheelID", 200},
                         {"FrontTireID", 300}});
    // Another cyclist's ride counts; the tire is in front and at the rear.
    Insert(QStringLiteral("Rides"), {{"ID", 2003070501},
                                     {"CyclistID", 2},
                                     {"BikeID", 100},
                                     {"Distance", 10.0},
                                     {"RidingTime", 600},
                                     {"RearWheelID", 200},
                                     {"FrontTireID", 300},
                                     {"RearTireID", 300}});
    // A tandem ride counts nowhere.
    AddRide(2003070601, {{"BikeID", 100},
                         {"Distance", 7.0},
                         {"RidingTime", 700},
                         {"DisableMaintenance", 1},
                         {"FrontTireID", 300},
                         {"FrontWheelID", 200}});
    // An empty riding time counts as 0.
    AddRide(2003070701,
            {{"BikeID", 100}, {"Distance", 3.0}, {"RearTireID", 300}, {"CassetteID", 400}});

    QString error;
    // Every expectation below depends on this single run, so a failure stops the test.
    ASSERT_TRUE(Sync(&error)) << error.toStdString();

    // Bike: 20.5 + 10 + 3 = 33.5 miles and 5400 + 600 + 0 = 6000 seconds; the 30 June ride and the
    // tandem ride are left out. Wheel: 20.5 × 2 + 10 = 51 miles and 10800 + 600 = 11400 seconds.
    // Tire 300: 20.5 + 10 × 2 + 3 = 43.5 miles. Headset, from 5 July on: 10 + 3 = 13 miles.
    const struct {
        ItemType type;
        qint32 id;
        const char* prefix; // <prefix>Distance, <prefix>Time
        double miles;
        qint32 seconds;
        const char* why;
    } expected[] = {
        {kBike, 100, "Bike", 33.5, 6000, "from its day on, every cyclist, no tandem ride"},
        {kBike, 100, "Chain", 33.5, 6000, "dated on the day of the first ride that counts"},
        {kBike, 100, "Headset", 13.0, 600, "dated the day after"},
        {kBike, 100, "FBrake", 999.0, 77, "totals typed by hand are kept"},
        {kBike, 100, "C1", 0.0, 0, "an undated bike slot holds nothing"},
        {kBike, 100, "BottomBkt", 0.0, 0, "a service date in 2202 counts no ride"},
        {kWheel, 200, "Wheel", 51.0, 11400, "front and rear both count"},
        {kWheel, 200, "Bearings", 33.0, 44, "an undated wheel slot keeps its totals"},
        {kWheel, 200, "Respoked", 10.0, 600, "the rear ride of its day"},
        {kTire, 300, "Tire", 43.5, 6600, "front on two rides, rear on two"},
        {kTire, 301, "Tire", 12.0, 13, "an undated tire keeps its totals"},
        {kCassette, 400, "Cassette", 0.0, 0, "an undated cassette holds nothing"},
        {kFork, 500, "Fork", 3.5, 4, "totals typed by hand are kept"},
    };
    // A failing row reports its prefix and the reason it should hold.
    for (const auto& e : expected) {
        const QString prefix = QLatin1String(e.prefix);
        EXPECT_DOUBLE_EQ(Value(e.type, e.id, prefix + QLatin1String("Distance")).toDouble(),
                         e.miles)
            << e.prefix << ": " << e.why;
        EXPECT_EQ(Value(e.type, e.id, prefix + QLatin1String("Time")).toLongLong(), e.seconds)
            << e.prefix << ": " << e.why;
    }

    // A second run changes nothing, and spoilt totals come back the same when the spans are
    // looked up by the engine alone (a connection the program's SQLite library does not serve).
    const QString once = AllTotals();
    // A second run over unchanged rides must give the same text, quoting included.
    ASSERT_TRUE(Sync(&error)) << error.toStdString();
    EXPECT_EQ(AllTotals(), once);
    // Setting totals to -1 makes sure the next run really recomputes them rather than leaving them
    // as they were.
    Exec(QStringLiteral("UPDATE Bikes SET BikeDistance = -1, HeadsetTime = -1"));
    Exec(QStringLiteral("UPDATE Wheels SET WheelDistance = -1, RespokedDistance = -1"));
    Exec(QStringLiteral("UPDATE Tires SET TireDistance = -1 WHERE TireID = 300"));
    platform::SetNativeReads(false);
    // The result is stored so that native reads are turned back on before the assertion can end
    // the test.
    const bool synced = Sync(&error);
    platform::SetNativeReads(true);
    ASSERT_TRUE(synced) << error.toStdString();
    EXPECT_EQ(AllTotals(), once);
}

TEST_F(SyncEquipmentTest, ASynchronizationThatFailsLeavesEveryTotalAsItWas) {
    // Every case starts from the same bike, wheel and 4 July ride. It then adds an optional ride
    // or trigger and expects the run to fail, with the reason in its message and every total
    // unchanged.
    const struct {
        const char* why;
        QVariantMap ride; // a ride of bike 100 and wheel 200 besides the one of 4 July
        const char* trigger;
        const char* reason; // part of the message
    } cases[] = {
        {"the wheels' pass is refused after the bikes' pass wrote",
         {},
         "CREATE TRIGGER refuse BEFORE UPDATE ON Wheels BEGIN SELECT RAISE(ABORT, "
         "'the disk is full'); END",
         "the disk is full"},
        {"a total time that does not fit its column",
         {{"ID", 2003070501}, {"RidingTime", 2147483000}},
         nullptr,
         "does not fit its column"},
        {"a sum of times beyond 64 bits",
         {{"ID", 2003070501}, {"RidingTime", Q_INT64_C(9223372036854775000)}},
         nullptr,
         "overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Clearing the rows and the trigger keeps one case from leaking into the next.
        Exec(QStringLiteral("DELETE FROM Rides"));
        Exec(QStringLiteral("DELETE FROM Bikes"));
        Exec(QStringLiteral("DELETE FROM Wheels"));
        Exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        AddItem(kBike, 100, QStringLiteral("Road"),
                {{"BikeInUseDate", 7012003},
                 {"BikeDistance", 1.25},
                 {"BikeTime", 17},
                 {"C1Distance", 50.0}});
        AddItem(kWheel, 200, QStringLiteral("Front"),
                {{"WheelInUseDate", 7012003}, {"WheelDistance", 2.5}});
        AddRide(2003070401, {{"BikeID", 100},
                             {"FrontWheelID", 200},
                             {"Distance", 20.5},
                             {"RidingTime", 2147483000}});
        // The extra ride names bike 100 and cyclist 1 but no wheel, so it adds only to the bike's
        // totals.
        if (!c.ride.isEmpty()) {
            QVariantMap ride = c.ride;
            ride.insert(QStringLiteral("BikeID"), 100);
            ride.insert(QStringLiteral("CyclistID"), 1);
            Insert(QStringLiteral("Rides"), ride);
        }
        // Only the first case adds a trigger. The bikes' pass has already written when the wheels
        // are refused, so matching totals show that the bikes' writes were undone.
        if (c.trigger)
            Exec(QString::fromLatin1(c.trigger));
        // The totals are taken after setup, so the comparison covers only what the synchronization
        // did.
        const QString before = AllTotals();
        QString error;
        EXPECT_FALSE(Sync(&error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_EQ(AllTotals(), before);
    }
}
