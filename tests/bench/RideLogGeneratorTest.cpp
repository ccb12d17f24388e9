// The generated ride log: repeatable, valid in every encoding, and consistent with itself.
#include "bench/RideLogGenerator.h"
#include "db/ComponentSlots.h"
#include "db/Tables.h"
#include "equipment/SyncEquipment.h"
#include "platform/DataSource.h"
#include "platform/SqliteHandle.h"
#include "tests/support/TempEnvironment.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

// The date key of a date number column, in SQL.
QString KeyOf(const QString& column) {
    // Turns a date number kept as month, day and four-digit year into a sortable year-month-day
    // key by integer arithmetic, so dates compare in SQL. For 6152024: 6152024 % 10000 = 2024,
    // times 10000 is 20240000; 6152024 / 1000000 = 6, times 100 is 600; 6152024 / 10000 % 100 =
    // 15; the sum is 20240615.
    return QStringLiteral("((%1 % 10000) * 10000 + (%1 / 1000000) * 100 + (%1 / 10000) % 100)")
        .arg(column);
}

// Each test makes its databases inside its own TempEnvironment. CreateDatabase fills `summary`
// with the counts it wrote, and tests read them after Make.
class RideLogTest : public ::testing::Test {
protected:
    // TearDown runs before the members are destroyed, so every connection opened by the generator
    // or by Scalar is closed while the temporary files still exist.
    void TearDown() override { platform::CloseAllConnections(); }

    // Builds a database at a file in the temporary folder and overwrites `summary`. A failure is
    // recorded with EXPECT rather than ASSERT, so the path is returned anyway and the later
    // queries on it fail too.
    QString Make(const QString& name, const RideLogParams& params) {
        const QString path = env.FilePath(name);
        QString error;
        EXPECT_TRUE(CRideLogGenerator::CreateDatabase(path, params, &error, &summary))
            << error.toStdString();
        return path;
    }
    // Opens a connection by the same DBQ string the program uses and returns the first column of
    // the first row. A failing query is flagged here, yet it yields an invalid QVariant whose
    // toInt is 0. The checks that expect 0 therefore rely on the exec expectation in this method
    // to catch a broken query.
    QVariant Scalar(const QString& path, const QString& sql) {
        QSqlDatabase db;
        QString error;
        EXPECT_TRUE(platform::OpenConnection("DBQ={" + path + "}", &db, &error))
            << error.toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    // A fingerprint of every ride.
    QString Fingerprint(const QString& path) {
        // Five sums are joined with '/' into one string, so one EXPECT compares them all.
        // Weighting each distance by ID % 9973 makes the first sum change when the same distances
        // land on different rides, which a plain sum of Distance would miss.
        return Scalar(path, "SELECT sum(ID % 9973 * Distance) || '/' || sum(StartTime) || '/' || "
                            "sum(length(Notes)) || '/' || sum(StartTemp) || '/' || sum(BikeID) "
                            "FROM Rides")
            .toString();
    }

    TempEnvironment env;
    RideLogSummary summary;
};

TEST_F(RideLogTest, SameSeedSameLogWhicheverWayItIsWritten) {
    RideLogParams params{.rides = 1500, .cyclists = 3, .years = 4};
    const QString a = Make("a.mdb", params);
    // The second copy is written with native reads off, and they are turned back on before
    // comparing. Both fingerprints are then read the same way, and only the writing path differs.
    platform::SetNativeReads(false); // through Qt SQL alone
    const QString b = Make("b.mdb", params);
    platform::SetNativeReads(true);
    EXPECT_EQ(Fingerprint(a), Fingerprint(b));
    // Only the variant differs from the first run, so a different fingerprint shows that the
    // variant reaches the generated values.
    params.variant = 2;
    EXPECT_NE(Fingerprint(a), Fingerprint(Make("c.mdb", params)));
}

TEST_F(RideLogTest, RidesAreValidAndReferenceWhatExists) {
    const RideLogParams params{.rides = 4000, .cyclists = 3, .years = 3};
    const QString path = Make("log.mdb", params);
    EXPECT_EQ(summary.rides, 4000);
    EXPECT_EQ(Scalar(path, "SELECT count(*) FROM Rides").toInt(), 4000);

    // Each check counts the rides that break a rule.
    const QString date = KeyOf("StartDate");
    // Every query counts the rides that break one rule and must return 0. The first two fix the
    // ride key: ID / 100 is the date key, and ID % 100 is the ride's 1-based place among that
    // date's rides in ID order. So the second ride on 6152024 has ID 2024061502, and a day holds
    // at most 99 rides. The rest check that dates and HHMMSS times are in range, that a ride
    // finishes on its start day and not earlier, and that cyclists, ride types and the bike's own
    // wheels exist. Equipment must be in use by the ride's date, and only -9999 may exceed
    // MaxTemp.
    const QString checks[] = {
        "SELECT count(*) FROM Rides WHERE ID / 100 <> " + date,
        "SELECT count(*) FROM Rides r WHERE ID % 100 <> (SELECT count(*) FROM Rides s WHERE "
        "s.StartDate = r.StartDate AND s.ID <= r.ID)",
        "SELECT count(*) FROM Rides WHERE StartDate / 1000000 NOT BETWEEN 1 AND 12 OR "
        "(StartDate / 10000) % 100 NOT BETWEEN 1 AND 31 OR FinishDate <> StartDate",
        "SELECT count(*) FROM Rides WHERE StartTime / 10000 > 23 OR StartTime / 100 % 100 > 59 OR "
        "StartTime % 100 > 59 OR FinishTime < StartTime OR FinishTime / 100 % 100 > 59",
        "SELECT count(*) FROM Rides WHERE RidingTime <= 0 OR Distance < 0",
        "SELECT count(*) FROM Rides r WHERE NOT EXISTS (SELECT 1 FROM Cyclist c WHERE c.ID = "
        "r.CyclistID) OR NOT EXISTS (SELECT 1 FROM RideTypes t WHERE t.Id = r.RideType)",
        "SELECT count(*) FROM Rides r JOIN Bikes b ON b.BikeID = r.BikeID JOIN Tires t ON "
        "t.TireID = r.RearTireID JOIN Cassette c ON c.CassetteID = r.CassetteID WHERE " +
            KeyOf("b.BikeInUseDate") + " > " + date + " OR " + KeyOf("t.TireInUseDate") + " > " +
            date + " OR " + KeyOf("c.CassetteInUseDate") + " > " + date,
        "SELECT count(*) FROM Rides r WHERE NOT EXISTS (SELECT 1 FROM Bikes b WHERE b.BikeID = "
        "r.BikeID AND b.UseFWheelID = r.FrontWheelID AND b.UseRWheelID = r.RearWheelID)",
        "SELECT count(*) FROM Rides WHERE StartTemp > -9999 AND StartTemp > MaxTemp",
        "SELECT count(*) FROM Rides WHERE Notes IS NULL OR Distance IS NULL OR CombineDay IS NULL",
    };
    for (const QString& check : checks)
        EXPECT_EQ(Scalar(path, check).toInt(), 0) << check.toStdString();

    // The variety the reports need is there.
    const QString present[] = {
        "SELECT count(*) FROM Rides WHERE CombineDay <> 0",
        "SELECT count(*) FROM Rides WHERE Distance = 0",
        "SELECT count(*) FROM Rides WHERE StartTemp = -9999",
        "SELECT count(*) FROM Rides WHERE StartWind = -9999",
        "SELECT count(*) FROM Rides WHERE HeartRateMax > 0",
        "SELECT count(*) FROM Rides WHERE Carbos > 0",
        "SELECT count(*) FROM Rides WHERE Notes <> ''",
        "SELECT count(*) FROM Rides WHERE Course > 0",
        "SELECT count(*) FROM (SELECT StartDate FROM Rides GROUP BY StartDate HAVING count(*) > 2)",
        "SELECT count(*) FROM MaintenanceLog",
        "SELECT count(DISTINCT CyclistID) - 2 FROM Rides",
    };
    // Each count must be above 0. The last one subtracts 2 from the number of distinct cyclists,
    // so it passes only when all three requested cyclists have rides.
    for (const QString& check : present)
        EXPECT_GT(Scalar(path, check).toInt(), 0) << check.toStdString();
}

TEST_F(RideLogTest, EquipmentTotalsAreTheSumsOfTheirRides) {
    // The number of cyclists is left to the default here.
    const RideLogParams params{.rides = 3000, .years = 6};
    const QString path = Make("totals.mdb", params);
    // Filled with an item's date key, this keeps only rides from its in-use date on. An item in
    // use from key 20240615 counts rides with ID >= 2024061500. That is every ride of that day and
    // after, because the ride number inside ID starts at 1.
    const QString since = QStringLiteral(" AND r.ID >= %1 * 100");
    // item table, key, in-use date, total distance, the ride columns that use it
    const struct {
        const char* table;
        const char* key;
        const char* date;
        const char* distance;
        const char* where;
    } totals[] = {
        {"Bikes", "BikeID", "BikeInUseDate", "BikeDistance", "r.BikeID = i.BikeID"},
        {"Bikes", "BikeID", "ChainReplace", "ChainDistance", "r.BikeID = i.BikeID"},
        {"Wheels", "WheelID", "WheelInUseDate", "WheelDistance",
         "i.WheelID IN (r.FrontWheelID, r.RearWheelID)"},
        {"Wheels", "WheelID", "BearingsRepackedDate", "BearingsDistance",
         "i.WheelID IN (r.FrontWheelID, r.RearWheelID)"},
        {"Tires", "TireID", "TireInUseDate", "TireDistance",
         "i.TireID IN (r.FrontTireID, r.RearTireID)"},
        {"Cassette", "CassetteID", "CassetteInUseDate", "CassetteDistance",
         "i.CassetteID = r.CassetteID"},
        {"Fork", "ForkID", "ForkInUseDate", "ForkDistance", "i.ForkID = r.ForkID"},
    };
    // An item fails when its stored total differs by more than 0.02 from the sum of its matching
    // rides. SQLite's total() gives 0.0 when no ride matches, so an unused item must hold 0. A
    // wheel or tire counts a ride once even when it is both the front and the rear id, because IN
    // is a single test per ride.
    for (const auto& t : totals) {
        const QString sql =
            QStringLiteral("SELECT count(*) FROM %1 i WHERE abs(i.%2 - (SELECT total(r.Distance) "
                           "FROM Rides r WHERE %3%4)) > 0.02")
                .arg(t.table, t.distance, t.where, since.arg(KeyOf("i." + QString(t.date))));
        EXPECT_EQ(Scalar(path, sql).toInt(), 0) << sql.toStdString();
    }
    EXPECT_GT(summary.tires, 6); // worn tires were replaced along the way

    // The record class reads the whole log.
    CCranksheetSet rides("DBQ={" + path + "}");
    // The parameter binds cyclist 1. Every MoveNext up to end of file must succeed, and the count
    // afterwards must match SQL's count, so the record class reads every row.
    ASSERT_TRUE(rides.Open("SELECT * FROM Rides WHERE CyclistID = ? ORDER BY ID", {1}));
    while (!rides.IsEOF())
        ASSERT_TRUE(rides.MoveNext());
    EXPECT_EQ(rides.GetRecordCount(),
              Scalar(path, "SELECT count(*) FROM Rides WHERE CyclistID = 1").toInt());
}

TEST_F(RideLogTest, RefusesWhatDoesNotFitAndLeavesNoFile) {
    // More rides than the days of one year can hold.
    RideLogParams params{.rides = 99 * 366 + 1, .years = 1};
    const QString path = env.FilePath("full.mdb");
    QString error;
    EXPECT_FALSE(CRideLogGenerator::CreateDatabase(path, params, &error));
    EXPECT_TRUE(error.contains("99")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    // A second fill of the same database is refused.
    params.rides = 10;
    const QString made = Make("once.mdb", params);
    // A separate generator with the same parameters tries to fill the database already made. It
    // must refuse, and the 10 rides from the first fill stay.
    CRideLogGenerator again(params);
    EXPECT_FALSE(again.Fill("DBQ={" + made + "}", &error));
    EXPECT_EQ(Scalar(made, "SELECT count(*) FROM Rides").toInt(), 10);
}

// A fleet log with tandem rides, undated slots and totals typed by hand holds the totals that
// Synchronize DB computes: the slots it sums, spoilt first, come back to the log's own values and
// every other slot is left as the log holds it.
TEST_F(RideLogTest, AFleetLogHoldsTheTotalsASynchronizationComputes) {
    // The shares are fractions that ask the generator for undated slots, hand-typed totals and
    // tandem rides. The variety checks below confirm each one came out.
    const RideLogParams params{.rides = 4000,
                               .cyclists = 2,
                               .years = 4,
                               .fleetBikes = 6,
                               .undatedShare = 0.15,
                               .handTypedShare = 0.15,
                               .tandemShare = 0.05};
    const QString path = Make("fleet.mdb", params);
    // With 6 fleet bikes, the summary must report 12 wheels and 24 tires.
    EXPECT_EQ(summary.bikes, 6);
    EXPECT_EQ(summary.wheels, 12);
    EXPECT_EQ(summary.tires, 24);
    const QString connect = "DBQ={" + path + "}";
    QSqlDatabase db;
    QString error;
    ASSERT_TRUE(platform::OpenConnection(connect, &db, &error)) << error.toStdString();

    // Every slot's totals by type, key and slot.
    using Totals = std::map<std::tuple<int, qint64, int>, std::pair<double, qint64>>;
    // Reads every row of each item type's table once per slot, so each item gives one entry per
    // slot of its type. Column and table names come from the slot definitions and are bracketed.
    auto read = [&db] {
        Totals out;
        for (const equip::ItemTypeDef& def : equip::AllItemTypes()) {
            const auto typeSlots = equip::SlotsOf(def.code);
            for (size_t i = 0; i < typeSlots.size(); ++i) {
                QSqlQuery q(db);
                EXPECT_TRUE(q.exec(QStringLiteral("SELECT [%1], [%2], [%3] FROM [%4]")
                                       .arg(QLatin1String(def.keyColumn),
                                            QLatin1String(typeSlots[i].distanceColumn),
                                            QLatin1String(typeSlots[i].timeColumn),
                                            db::Table(def.table).name)));
                while (q.next())
                    out[{def.code, q.value(0).toLongLong(), int(i)}] = {q.value(1).toDouble(),
                                                                        q.value(2).toLongLong()};
            }
        }
        return out;
    };
    // The log's own totals, taken before anything is spoilt, are what the synchronization must
    // reproduce.
    const Totals logged = read();

    // The log has what the case needs.
    const QString variety[] = {
        "SELECT count(*) FROM Rides WHERE DisableMaintenance = 1",
        "SELECT count(*) FROM Bikes WHERE ChainUserMod = 1 OR HeadsetUserMod = 1 OR C2UserMod = 1",
        "SELECT count(*) FROM Bikes WHERE ChainReplace = 0 OR HeadsetRepacked = 0 OR C2Replace = 0",
        "SELECT count(*) FROM Wheels WHERE (BearingsRepackedDate = 0 AND BearingsDistance > 0) OR "
        "(C1Replace = 0 AND C1Distance > 0)",
        "SELECT count(*) FROM Rides r WHERE EXISTS (SELECT 1 FROM Rides s WHERE s.RearTireID = "
        "r.FrontTireID)",
    };
    // Each count must be above 0. The log needs rides with maintenance disabled, slots marked as
    // user-modified, undated slots, undated wheel slots that still hold distance, and a tire used
    // both front and rear.
    for (const QString& check : variety)
        EXPECT_GT(Scalar(path, check).toInt(), 0) << check.toStdString();

    // Adds 1000.5 to the distance and 1000 to the time of every slot that has a date and no
    // user-modified mark. Undated and hand-typed slots are left as the log holds them, so the
    // final comparison also checks that the synchronization leaves them alone.
    for (const equip::ComponentSlot& slot : equip::AllSlots()) {
        const equip::ItemTypeDef& def = equip::ItemTypeOf(slot.itemType);
        ASSERT_TRUE(platform::ExecSql(
            db,
            QStringLiteral("UPDATE [%1] SET [%2] = [%2] + 1000.5, [%3] = [%3] + 1000 "
                           "WHERE [%4] > 0 AND COALESCE([%5], 0) = 0")
                .arg(db::Table(def.table).name, QLatin1String(slot.distanceColumn),
                     QLatin1String(slot.timeColumn), QLatin1String(slot.dateColumn),
                     QLatin1String(slot.userModColumn)),
            &error))
            << error.toStdString();
    }
    // Proves that the spoiling changed at least one total, so a match afterwards is the
    // synchronization's work.
    ASSERT_NE(read(), logged);
    // Runs over the same connection string the test's own database uses, with an empty second
    // argument.
    ASSERT_TRUE(equip::SynchronizeEquipment(connect, {}, &error)) << error.toStdString();
    const Totals synced = read();
    // The entry counts must match first, and synced.at throws for any slot the synchronization
    // lost. Distances may differ by 1e-6, while times must match exactly.
    ASSERT_EQ(synced.size(), logged.size());
    for (const auto& [slot, totals] : logged) {
        const auto& [type, key, index] = slot;
        const auto& [miles, seconds] = synced.at(slot);
        EXPECT_NEAR(miles, totals.first, 1e-6) << type << " " << key << " slot " << index;
        EXPECT_EQ(seconds, totals.second) << type << " " << key << " slot " << index;
    }
}

} // namespace
