// The key cases of the log on each engine a data source may name: the log opened, a ride stored
// through the one ride store, and read back as it was written; the usage a ride moves on its
// equipment, Synchronize DB, and an equipment list's new key and delete.
// The reports read the same rides to the same figures: the ride selection, the statistics of a
// year, the months-in-a-year and bike tables, the calendar of a month and the maintenance
// queries.

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/DatabaseFile.h"
#include "db/MaintLog.h"
#include "db/ServerDatabase.h"
#include "db/Tables.h"
#include "equipment/EquipSetupDefs.h"
#include "equipment/SyncEquipment.h"
#include "forms/SetupList.h"
#include "platform/DataSource.h"
#include "platform/SqlEngine.h"
#include "reports/calendar/CalendarDoc.h"
#include "reports/maint/MaintReportQuery.h"
#include "reports/stats/RideSelection.h"
#include "reports/stats/RideUnits.h"
#include "reports/stats/StatEngine.h"
#include "reports/tables/BikeCourseTables.h"
#include "reports/tables/PeriodTables.h"
#include "reports/tables/TableReport.h"
#include "rides/RideStore.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ServerDatabase.h"

#include <QSqlQuery>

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
    RideStoreResult StoreNewRide(double miles, const QString& notes, qint32 bike = 0) {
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
            if (bike > 0)
                r.SetLong(QStringLiteral("BikeID"), bike);
            return true;
        };
        return StoreRide(row, ride);
    }

    // One statement on the log's connection, in its engine's dialect.
    void Exec(const QString& sql, const QVariantList& params = {}) {
        QSqlDatabase db;
        QString error;
        ASSERT_TRUE(platform::OpenConnection(kConnect, &db, &error)) << error.toStdString();
        ASSERT_TRUE(platform::ExecSql(db, sql, &error, params)) << error.toStdString();
    }
    // The first value of a query's first row.
    QVariant Scalar(const QString& sql) {
        QSqlDatabase db;
        QString error;
        EXPECT_TRUE(platform::OpenConnection(kConnect, &db, &error)) << error.toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(platform::PrepareSql(q, db, sql) && q.exec() && q.next())
            << platform::SqlErrorText(q.lastError()).toStdString();
        return q.value(0);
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

// A stored ride adds its distance and time to the slots of its bike in service on its day, and
// Synchronize DB sets every slot again from the rides alone (a ride before the bike's first day
// counts nowhere).
TEST_P(BothEnginesTest, ARideMovesItsBikesUsageAndSynchronizeSumsTheSame) {
    Exec(QStringLiteral("INSERT INTO [Bikes] ([BikeID], [BikeName], [BikeInUseDate], "
                        "[BikeDistance], [BikeTime], [ChainReplace], [ChainDistance], [ChainTime]) "
                        "VALUES (100, 'Road', 1012024, 10.0, 600, ?, 0, 0)"),
         {kMay18});
    Exec(QStringLiteral(
        "INSERT INTO [Rides] ([ID], [CyclistID], [StartDate], [Distance], "
        "[RidingTime], [BikeID]) VALUES (2023121501, 1, 12152023, 50.0, 1000, 100)"));
    const RideStoreResult stored = StoreNewRide(21.75, QString(), 100);
    ASSERT_EQ(stored.outcome, RideStoreOutcome::Written) << stored.reason.toStdString();
    auto totals = [&] {
        return Scalar(QStringLiteral("SELECT [BikeDistance] || '/' || [BikeTime] || ' ' || "
                                     "[ChainDistance] || '/' || [ChainTime] FROM [Bikes] "
                                     "WHERE [BikeID] = 100"))
            .toString();
    };
    EXPECT_EQ(totals(), QStringLiteral("31.75/4325 21.75/3725"));

    Exec(QStringLiteral("UPDATE [Bikes] SET [BikeDistance] = 999, [ChainTime] = 5"));
    QString error;
    ASSERT_TRUE(equip::SynchronizeEquipment(kConnect, {}, &error)) << error.toStdString();
    EXPECT_EQ(totals(), QStringLiteral("21.75/3725 21.75/3725"));
}

// A new entry of an equipment list takes a key above every key of its kind the log still holds
// (in the rides and in the maintenance log), and a deleted entry leaves the list.
TEST_P(BothEnginesTest, AnEquipmentListEntryIsAddedAndDeleted) {
    ScriptedPrompts prompts;
    CAppState state;
    ASSERT_TRUE(StoreNewRide(5, QString(), 109).Stored());
    MaintLogEntry service;
    service.SetDate(kMay18);
    service.itemType = 2050;
    service.itemId = 112;
    service.itemName = QStringLiteral("Old Bike");
    service.component = QStringLiteral("Chain");
    CMaintLog log(kConnect);
    ASSERT_TRUE(log.Append(service)) << log.LastError().toStdString();

    CSetupList bikes(equip::EquipmentList(equip::kBike), state, kConnect);
    bikes.SetPause([](int) {}); // the list is read again at once
    ASSERT_TRUE(bikes.Open());
    qint32 added = 0;
    bikes.AddNew([&] {
        added = state.NewKey(bikes.Def().kind);
        Exec(QStringLiteral("INSERT INTO [Bikes] ([BikeID], [BikeName]) VALUES (?, 'Town')"),
             {added});
        return true;
    });
    EXPECT_EQ(added, 113);
    ASSERT_NE(bikes.FindKey(113), nullptr);
    EXPECT_EQ(bikes.FindKey(113)->name, QStringLiteral("Town"));

    prompts.answers.push_back(platform::MsgResult::Yes);
    EXPECT_TRUE(bikes.Delete(bikes.FindKey(113)));
    EXPECT_EQ(bikes.FindKey(113), nullptr);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [Bikes] WHERE [BikeID] = 113")).toInt(),
              0);
}

// Three rides of 2024 through the ride store (two on 18 May, the first on bike 100) and one of
// 2023 on bike 100, for the reports below.
class BothEnginesReportsTest : public BothEnginesTest {
protected:
    void SetUp() override {
        BothEnginesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec(QStringLiteral("INSERT INTO [Bikes] ([BikeID], [BikeName]) VALUES (100, 'Road')"));
        Exec(QStringLiteral(
            "INSERT INTO [Rides] ([ID], [CyclistID], [StartDate], [Distance], [RidingTime], "
            "[BikeID]) VALUES (2023121501, 1, 12152023, 50.0, 1000, 100)"));
        ASSERT_TRUE(StoreNewRide(21.75, QString(), 100).Stored());
        ASSERT_TRUE(StoreNewRide(5.5, QString()).Stored());
    }
    // The report's rows as texts over the selection.
    QList<QStringList> Rows(CTableReport& report, const RideSelection& selection) {
        report.SetSelection(selection);
        QString error;
        EXPECT_TRUE(report.Read({rides, state, units}, &error)) << error.toStdString();
        return report.Text().Rows();
    }

    CAppState state;
    CUnitPrefs units;
    CReportRides rides;
};

TEST_P(BothEnginesReportsTest, TheRideSelectionReadsTheRidesOfAYear) {
    struct {
        RideSelection selection;
        QList<qint64> ids;
    } const cases[] = {
        {RideSelection::Year(1, 2024), {2024051801, 2024051802}},
        {RideSelection::AllYears(1), {2023121501, 2024051801, 2024051802}},
        {[] {
             RideSelection s = RideSelection::AllYears(1);
             s.byBike = true;
             return s;
         }(),
         {2024051802, 2023121501, 2024051801}},
    };
    for (const auto& c : cases) {
        const RideQuery query = c.selection.Query(QStringLiteral("ID, Distance"));
        CCranksheetSet set;
        ASSERT_TRUE(set.Open(query.sql, query.params)) << set.LastError().toStdString();
        QList<qint64> ids;
        for (; !set.IsEOF(); set.MoveNext())
            ids.append(set.GetLong(QStringLiteral("ID")));
        set.Close();
        EXPECT_EQ(ids, c.ids) << query.sql.toStdString();
    }
}

TEST_P(BothEnginesReportsTest, AllStatsOfAYear) {
    CCranksheetSet set;
    ASSERT_TRUE(OpenStatRides(set, RideSelection::Year(1, 2024))) << set.LastError().toStdString();
    CStatEngine engine(units);
    engine.AttachRides(&set);
    StatResults all;
    ASSERT_TRUE(engine.AllStats(all));
    set.Close();
    EXPECT_EQ(all[0].valueText, QStringLiteral("27.25"));
    EXPECT_EQ(all[0].count, 2);
    EXPECT_EQ(all[0].rides, 2);
}

TEST_P(BothEnginesReportsTest, MonthsOfAYearAndBikeTables) {
    CMonthsInYearTable months;
    const QList<QStringList> rows = Rows(months, RideSelection::Year(1, 2024));
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[4], (QStringList{"May", "27.25 mi", "27.25 mi", "0 ft", "0:00:00 hrs",
                                    "2:04:10 hrs", "1", "1", "0"}));
    EXPECT_EQ(rows[13][1], QStringLiteral("27.25 mi"));

    CBikeStatsTable bikes;
    const QList<QStringList> lines = Rows(bikes, RideSelection::AllYears(1));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0][0], QStringLiteral("Road"));
    EXPECT_EQ(lines[0][1], QStringLiteral("71.75 mi"));
    EXPECT_EQ(lines.last()[0], QStringLiteral("Totals"));
    EXPECT_EQ(lines.last()[1], QStringLiteral("71.75 mi")); // a ride without a bike is left out
}

TEST_P(BothEnginesReportsTest, TheCalendarOfAMonth) {
    state.SetCurCyclistID(1);
    CCalendarDoc calendar(state, units, kConnect);
    ASSERT_TRUE(calendar.SetMonth(QDate(2024, 5, 1)));
    EXPECT_EQ(calendar.Month()[0], QStringLiteral("27.25"));
    ASSERT_TRUE(calendar.Recompute());
    EXPECT_EQ(calendar.Month()[0], QStringLiteral("27.25"));
}

// The maintenance reports' queries: the services of one named bike, sorted by a field of the
// history report, and the bikes picked by name.
TEST_P(BothEnginesReportsTest, TheMaintenanceQueriesSelectByName) {
    CMaintLog log(kConnect);
    for (const char* name : {"Road", "O'Brien's", "Road"}) {
        MaintLogEntry entry;
        entry.SetDate(kMay18);
        entry.itemType = equip::kBike;
        entry.itemId = 100;
        entry.itemName = QString::fromUtf8(name);
        entry.component = QStringLiteral("Chain");
        ASSERT_TRUE(log.Append(entry)) << log.LastError().toStdString();
    }
    auto count = [](const maint::SqlQuery& query) {
        CCranksheetSet set;
        EXPECT_TRUE(set.Open(query.sql, query.params)) << set.LastError().toStdString();
        int n = 0;
        for (; set.IsOpen() && !set.IsEOF(); set.MoveNext())
            ++n;
        return n;
    };
    maint::NameSelection names;
    names.Set(equip::kBike, {QStringLiteral("O'Brien's")});
    const auto history = maint::HistoryQuery({equip::kBike}, names, QStringLiteral("ItemName"));
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(count(*history), 1);
    EXPECT_EQ(count(maint::CompMaintQuery(equip::kBike, {QStringLiteral("Road")})), 1);
}

std::string EngineName(const ::testing::TestParamInfo<SqlEngine>& info) {
    return info.param == SqlEngine::Postgres ? "Postgres" : "Sqlite";
}

INSTANTIATE_TEST_SUITE_P(Engines, BothEnginesTest,
                         ::testing::Values(SqlEngine::Sqlite, SqlEngine::Postgres), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, BothEnginesReportsTest,
                         ::testing::Values(SqlEngine::Sqlite, SqlEngine::Postgres), EngineName);

} // namespace
