// The key cases of the log on each engine a data source may name: the log opened, a ride stored
// through the one ride store, and read back as it was written.

#include "db/DatabaseFile.h"
#include "db/MaintLog.h"
#include "db/ServerDatabase.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "rides/RideStore.h"
#include "tests/support/ServerDatabase.h"

#include <gtest/gtest.h>
#include <ostream>

namespace platform {
// Readable names of the engines in failure messages.
inline void PrintTo(SqlEngine engine, std::ostream* os) {
    *os << (engine == SqlEngine::Postgres ? "PostgreSQL" : "SQLite");
}
} // namespace platform

namespace {

using platform::SqlEngine;

constexpr int kMay18 = 5182024;

class BothEnginesTest : public ::testing::TestWithParam<SqlEngine> {
protected:
    void SetUp() override {
        QString error;
        if (GetParam() == SqlEngine::Postgres) {
            if (!TestServerDatabase::Configured())
                GTEST_SKIP() << TestServerDatabase::SkipReason();
            ASSERT_TRUE(server.Create(&error)) << error.toStdString();
            ASSERT_TRUE(db::PrepareServerDatabase(kConnect, &error)) << error.toStdString();
        } else {
            const QString file = server.env.FilePath(QStringLiteral("Cranksheet.mdb"));
            ASSERT_TRUE(db::CreateStartingDatabase(file, &error)) << error.toStdString();
            ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Cranksheet"), file));
        }
    }
    void TearDown() override { platform::CloseAllConnections(); }

    // A new ride of 18 May 2024 through the ride store, with a note that holds quotes and
    // brackets.
    RideStoreResult StoreNewRide(double miles, const QString& notes) {
        CCranksheetSet row;
        RideToStore ride;
        ride.dateNumber = kMay18;
        ride.fill = [&](CCranksheetSet& r, QString*) {
            r.SetLong(QStringLiteral("CyclistID"), 1);
            r.SetLong(QStringLiteral("StartDate"), kMay18);
            r.SetLong(QStringLiteral("StartTime"), 73000);
            r.SetDouble(QStringLiteral("Distance"), miles);
            r.SetLong(QStringLiteral("RidingTime"), 3725);
            r.SetBool(QStringLiteral("CombineDay"), true);
            r.SetText(QStringLiteral("Notes"), notes);
            return true;
        };
        return StoreRide(row, ride);
    }

    const QString kConnect = QStringLiteral("ODBC;DSN=Cranksheet");
    TestServerDatabase server; // its temporary settings serve the file as well
};

TEST_P(BothEnginesTest, ARideIsStoredAndReadBack) {
    const QString notes = QStringLiteral("Loop past O'Brien's [the \"hill\" one]");
    const RideStoreResult first = StoreNewRide(21.75, notes);
    ASSERT_EQ(first.outcome, RideStoreOutcome::Written) << first.reason.toStdString();
    EXPECT_EQ(first.rideId, 2024051801);
    // The second ride of the day takes the next sequence.
    const RideStoreResult second = StoreNewRide(5.5, QString());
    ASSERT_EQ(second.outcome, RideStoreOutcome::Written) << second.reason.toStdString();
    EXPECT_EQ(second.rideId, 2024051802);

    CCranksheetSet rides;
    ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM [Rides] WHERE ID >= ? AND ID <= ? "
                                          "ORDER BY ID"),
                           {qint64(2024051800), qint64(2024051899)}))
        << rides.LastError().toStdString();
    ASSERT_FALSE(rides.IsEOF());
    EXPECT_EQ(rides.GetLong(QStringLiteral("ID")), 2024051801);
    EXPECT_EQ(rides.GetLong(QStringLiteral("StartDate")), kMay18);
    EXPECT_EQ(rides.GetLong(QStringLiteral("StartTime")), 73000);
    EXPECT_EQ(rides.GetDouble(QStringLiteral("Distance")), 21.75);
    EXPECT_EQ(rides.GetLong(QStringLiteral("RidingTime")), 3725);
    EXPECT_TRUE(rides.GetBool(QStringLiteral("CombineDay")));
    EXPECT_EQ(rides.GetText(QStringLiteral("Notes")), notes);
    ASSERT_TRUE(rides.MoveNext());
    EXPECT_EQ(rides.GetLong(QStringLiteral("ID")), 2024051802);
    EXPECT_EQ(rides.GetDouble(QStringLiteral("Distance")), 5.5);
    rides.MoveNext();
    EXPECT_TRUE(rides.IsEOF());
    rides.Close();
}

// A ride the log holds already is refused by the duplicate check inside the store's transaction,
// and leaves nothing behind.
TEST_P(BothEnginesTest, ARideInTheLogIsNotStoredTwice) {
    ASSERT_TRUE(StoreNewRide(10, QString()).Stored());
    CCranksheetSet row;
    RideToStore ride;
    ride.dateNumber = kMay18;
    ride.findInLog = [](QString* match, QString*) {
        *match = QStringLiteral("the ride that starts 5/18/2024");
        return true;
    };
    const RideStoreResult again = StoreRide(row, ride);
    EXPECT_EQ(again.outcome, RideStoreOutcome::InLog);
    CCranksheetSet rides;
    ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM [Rides]")));
    int count = 0;
    for (; !rides.IsEOF(); rides.MoveNext())
        ++count;
    EXPECT_EQ(count, 1);
}

// A service written to the maintenance log comes back whole, with the key the database gave it.
TEST_P(BothEnginesTest, AServiceIsLoggedAndReadBack) {
    MaintLogEntry entry;
    entry.SetDate(kMay18);
    entry.itemType = 2050;
    entry.itemId = 3;
    entry.itemName = QStringLiteral("Road Bike");
    entry.component = QStringLiteral("Chain");
    entry.distance = 1234.5;
    entry.compTime = 180000;
    CMaintLog log(kConnect);
    ASSERT_TRUE(log.Append(entry)) << log.LastError().toStdString();
    ASSERT_TRUE(
        log.OpenQuery(QStringLiteral("SELECT * FROM [MaintenanceLog] WHERE ItemID = ?"), {3}))
        << log.LastError().toStdString();
    MaintLogEntry read;
    ASSERT_TRUE(log.ReadNext(&read)) << log.LastError().toStdString();
    EXPECT_EQ(read, entry);
    EXPECT_FALSE(log.ReadNext(&read));
    log.Close();
}

INSTANTIATE_TEST_SUITE_P(Engines, BothEnginesTest,
                         ::testing::Values(SqlEngine::Sqlite, SqlEngine::Postgres),
                         [](const ::testing::TestParamInfo<SqlEngine>& info) {
                             return info.param == SqlEngine::Postgres ? "Postgres" : "Sqlite";
                         });

} // namespace
