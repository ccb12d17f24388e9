// The database upgrade on real files of the older layouts, driving the built Tabwright server
// through the component run time with the scripts written beside the program.
#include "db/DatabaseUpgrade.h"

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/BlankDatabase.h"
#include "db/DatabaseFile.h"
#include "db/Tables.h"
#include "db/UpgradeConversions.h"
#include "platform/DataSource.h"
#include "platform/RegistryKey.h"
#include "platform/SettingsStore.h"
#include "platform/com/ComRuntime.h"
#include "resources/StringTable.h"
#include "tests/support/LegacyDatabase.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kConnect = QStringLiteral("ODBC;DSN=Cranksheet");

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class DatabaseUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        ASSERT_TRUE(QDir().mkpath(folder));
        SetInstallFolder(folder);
        ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Cranksheet"), database));
    }
    void TearDown() override {
        platform::CloseAllConnections();
        CoUninitialize();
    }

    static void SetInstallFolder(const QString& path) {
        platform::CSettingsStore(platform::SettingsTree::Machine)
            .WriteText(QStringLiteral("App Paths/Cranksheet"), QStringLiteral("Path"), path);
    }
    static void RegisterTabwright() {
        const auto r = platform::com::RegisterServerLibrary(QStringLiteral(TABWRIGHT_LIBRARY));
        ASSERT_EQ(r.status, platform::com::SServerCallResult::EStatus::Called);
        ASSERT_EQ(r.result, S_OK);
    }

    void Exec(const QString& sql, const QVariantList& params = {}) {
        QSqlDatabase db;
        QString error;
        ASSERT_TRUE(platform::OpenConnection(kConnect, &db, &error)) << error.toStdString();
        ASSERT_TRUE(platform::ExecSql(db, sql, &error, params))
            << sql.toStdString() << ": " << error.toStdString();
    }
    // The first row of a query, its values as text.
    QStringList Row(const QString& sql, const QVariantList& params = {}) {
        QSqlDatabase db;
        QString error;
        EXPECT_TRUE(platform::OpenConnection(kConnect, &db, &error)) << error.toStdString();
        QSqlQuery q(db);
        QStringList values;
        EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (q.exec() && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        return values;
    }
    QString IdOf(const QString& table, const QString& nameColumn, const QString& name) {
        const QStringList row =
            Row(QStringLiteral("SELECT Id FROM %1 WHERE %2 = ?").arg(table, nameColumn), {name});
        return row.isEmpty() ? QStringLiteral("<none>") : row[0];
    }
    QStringList Columns(const QString& table) {
        QStringList names;
        QSqlDatabase db;
        QString error;
        EXPECT_TRUE(platform::OpenConnection(kConnect, &db, &error));
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            while (q.next())
                names << q.value(1).toString();
        return names;
    }

    // A small log in the older layouts' terms: equipment, three rides with built-in codes and
    // measured zeros, one service.
    void AddLegacyRows() {
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, ChainDistance) VALUES (1, "
                            "'Road', 1234.5)"));
        Exec(QStringLiteral("INSERT INTO Fork (ForkID, ForkName) VALUES (1, 'Rigid')"));
        Exec(QStringLiteral("INSERT INTO Wheels (WheelID, WheelName) VALUES (1, 'Front')"));
        Exec(QStringLiteral("INSERT INTO Tires (TireID, TireName) VALUES (1, 'Slick')"));
        Exec(QStringLiteral("INSERT INTO Cassette (CassetteID, CassetteName) VALUES (1, '11-28')"));
        const QString ride = QStringLiteral(
            "INSERT INTO Rides (ID, StartDate, RideType, DifficultyRating, StartWx, MaxWx, EndWx, "
            "StartTemp, MaxTemp, EndTemp, StartWind, MaxWind, EndWind) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Exec(ride, {2003070401, 7042003, 1207, 1303, 1400, 1401, 1413, 0, 0, 0, 0, 0, 5});
        Exec(ride, {2003070501, 7052003, 1208, 1306, 1402, 1402, 1402, 0, 0, 5, 0, 0, 0});
        Exec(ride, {2003070601, 7062003, 0, 0, 0, 0, 0, 50, 60, 55, 10, 12, 8});
        Exec(QStringLiteral("INSERT INTO MaintenanceLog (ID, DateServiced, ItemName) VALUES (1, "
                            "7042003, 'Road')"));
        platform::CloseAllConnections();
    }

    // What the version-3 data conversions make of those rows.
    void ExpectConvertedRows() {
        const QString commute = IdOf(QStringLiteral("RideTypes"), QStringLiteral("RideType"),
                                     QStringLiteral("Commute"));
        EXPECT_EQ(Row(QStringLiteral("SELECT Rank FROM RideTypes WHERE Id = ?"), {commute}),
                  QStringList{QStringLiteral("8")});
        const auto weather = [&](const char* name) {
            return IdOf(QStringLiteral("WeatherTypes"), QStringLiteral("Weather"),
                        QLatin1String(name));
        };
        const auto rating = [&](const char* name) {
            return IdOf(QStringLiteral("RideDifficulty"), QStringLiteral("RatingName"),
                        QLatin1String(name));
        };
        struct Expected {
            int id;
            QStringList codes; // RideType, DifficultyRating, StartWx, MaxWx, EndWx
            QStringList measured;
        };
        const QString none = QStringLiteral("-9999.0");
        const Expected rides[] = {
            {2003070401,
             {commute, rating("Moderate"), weather("Sunny"), weather("Cloudy"),
              weather("Deep Snow")},
             {none, none, none, "0.0", "0.0", "5.0"}},
            {2003070501,
             {IdOf(QStringLiteral("RideTypes"), QStringLiteral("RideType"),
                   QStringLiteral("Intervals")),
              rating("Strenuous Painful"), weather("Rain"), weather("Rain"), weather("Rain")},
             {"0.0", "0.0", "5.0", none, none, none}},
            {2003070601,
             {"0", "0", "0", "0", "0"},
             {"50.0", "60.0", "55.0", "10.0", "12.0", "8.0"}},
        };
        for (const Expected& e : rides) {
            const QStringList row = Row(
                QStringLiteral("SELECT RideType, DifficultyRating, StartWx, MaxWx, EndWx, "
                               "printf('%.1f', StartTemp), printf('%.1f', MaxTemp), printf('%.1f', "
                               "EndTemp), printf('%.1f', StartWind), printf('%.1f', MaxWind), "
                               "printf('%.1f', EndWind) FROM Rides WHERE ID = ?"),
                {e.id});
            EXPECT_EQ(row, e.codes + e.measured) << e.id;
        }
        EXPECT_EQ(FileBytes(folder + QStringLiteral("/WindTempConvLog.txt")),
                  "Converted Temperatures on Date: 7042003 (Ride ID [2003070401])\r\n"
                  "Converted Wind Speeds on Date: 7052003 (Ride ID [2003070501])\r\n");
        EXPECT_EQ(Row(QStringLiteral("SELECT YearDateServiced FROM MaintenanceLog")),
                  QStringList{QStringLiteral("20030704")});
        EXPECT_EQ(state.DatabaseVersion(), 3);
        EXPECT_TRUE(state.TemperaturesConverted());
        EXPECT_TRUE(state.MaintLogDatesConverted());
        qint32 stored = 0;
        EXPECT_TRUE(CRegistryKey(CRegistryKey::Part::User)
                        .ReadNumber(QStringLiteral("System Configuration"),
                                    QStringLiteral("Database Version"), stored));
        EXPECT_EQ(stored, 3);
    }

    bool Upgrade() { return db::DatabaseUpgrade(state, {QStringLiteral(CRANKSHEET_BIN_DIR), 0}); }

    // In a new TempEnvironment (a new machine: settings and folders), the installed program with a
    // database file of an older layout.
    void InstallLegacyFile(int version) {
        RegisterTabwright();
        SetInstallFolder(folder);
        EXPECT_TRUE(platform::CreateDataSource(QStringLiteral("Cranksheet"), database));
        QDir(folder).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(folder));
        QString error;
        EXPECT_TRUE(CreateLegacyDatabase(database, version, &error)) << error.toStdString();
    }
    QStringList Outcome();

    QString Notice(int id, const char* backup) const {
        return LoadString(id) + QDir::toNativeSeparators(folder + u'/' + QLatin1String(backup));
    }

    TempEnvironment env;
    ScriptedPrompts prompts;
    CAppState state;
    const QString folder = env.FilePath(QStringLiteral("install"));
    const QString database = folder + QStringLiteral("/Cranksheet.mdb");
};

TEST_F(DatabaseUpgradeTest, Version1FileIsCopiedTwiceAndReachesTheCurrentLayoutInOneRun) {
    RegisterTabwright();
    QString error;
    ASSERT_TRUE(CreateLegacyDatabase(database, 1, &error)) << error.toStdString();
    AddLegacyRows();

    ASSERT_TRUE(Upgrade());

    EXPECT_EQ(prompts.Texts(),
              (QStringList{Notice(12000, "CranksheetVer1.mdb"), LoadString(12001),
                           Notice(12002, "CranksheetVer2.mdb"), LoadString(12007),
                           QStringLiteral("Successful Conversion"), LoadString(12003)}));
    EXPECT_EQ(db::DetectLayoutVersion(folder + QStringLiteral("/CranksheetVer1.mdb"), &error), 1);
    EXPECT_EQ(db::DetectLayoutVersion(folder + QStringLiteral("/CranksheetVer2.mdb"), &error), 2);
    for (const char* log : {"/UpdateDBStatus.txt", "/UpdateVer3Status.txt"}) {
        const QByteArray text = FileBytes(folder + QLatin1String(log));
        EXPECT_TRUE(text.contains("Database opened.")) << log;
        EXPECT_FALSE(text.contains("Exception")) << log;
    }

    // Every table has the current columns in the current order, and every record class reads it.
    for (const db::TableDef* table : db::AllTables()) {
        QStringList expected;
        for (const db::ColumnDef& c : table->columns)
            expected << c.name;
        EXPECT_EQ(Columns(table->name), expected) << table->name.toStdString();
        CRecordset records(*table, kConnect);
        ASSERT_TRUE(records.Open()) << records.LastError().toStdString();
        while (!records.IsEOF())
            ASSERT_TRUE(records.MoveNext()) << records.LastError().toStdString();
    }

    // The version-2 columns start cleared; older values stay.
    EXPECT_EQ(Row(QStringLiteral("SELECT BikeName, ChainDistance, BikeUserMod, HeadsetUserMod, "
                                 "C1Replace, C8Time, C8UserMod FROM Bikes")),
              (QStringList{"Road", "1234.5", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Row(QStringLiteral("SELECT ForkGreaseUserMod, C3Distance FROM Fork")),
              (QStringList{"0", "0"}));
    EXPECT_EQ(Row(QStringLiteral("SELECT SpokesUserMod, C4Replace FROM Wheels")),
              (QStringList{"0", "0"}));
    EXPECT_EQ(Row(QStringLiteral("SELECT TiresUserMod FROM Tires")), QStringList{"0"});
    EXPECT_EQ(Row(QStringLiteral("SELECT CassetteUserMod FROM Cassette")), QStringList{"0"});
    ExpectConvertedRows();
    // The program's own table of service intervals comes with the current layout.
    EXPECT_EQ(Row(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                 "'ServiceIntervals'")),
              QStringList{QStringLiteral("1")});
}

TEST_F(DatabaseUpgradeTest, Version2FileGetsSeededListsAndConvertedRides) {
    RegisterTabwright();
    QString error;
    ASSERT_TRUE(CreateLegacyDatabase(database, 2, &error)) << error.toStdString();
    AddLegacyRows();
    state.SetDatabaseVersion(2);

    ASSERT_TRUE(Upgrade());

    EXPECT_EQ(prompts.Texts(),
              (QStringList{Notice(12002, "CranksheetVer2.mdb"), LoadString(12007),
                           QStringLiteral("Successful Conversion"), LoadString(12003)}));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/CranksheetVer1.mdb")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/UpdateDBStatus.txt")));
    // Each list holds its built-in names in order, Rank 1 first.
    const struct {
        const char* table;
        const char* name;
        db::LookupList list;
    } lists[] = {{"RideTypes", "RideType", db::LookupList::RideTypes},
                 {"RideDifficulty", "RatingName", db::LookupList::Difficulty},
                 {"WeatherTypes", "Weather", db::LookupList::Weather}};
    for (const auto& l : lists) {
        const int first = db::FirstBuiltInCode(l.list), last = db::LastBuiltInCode(l.list);
        QStringList expected;
        for (int code = first; code <= last; ++code)
            expected << QStringLiteral("%1:%2").arg(code - first + 1).arg(LoadString(code));
        EXPECT_EQ(Row(QStringLiteral("SELECT group_concat(Rank || ':' || %1, '|') FROM "
                                     "(SELECT * FROM %2 ORDER BY Rank)")
                          .arg(QLatin1String(l.name), QLatin1String(l.table))),
                  QStringList{expected.join(u'|')})
            << l.table;
    }
    ExpectConvertedRows();
}

// An older file may already carry columns that a later layout added (how an older file was made
// was never fixed): its original is copied and every script runs and logs as for any file of its
// layout. The command for a column already there fails, is shown and logged, and the upgrade goes
// on; the values in that column stay.
TEST_F(DatabaseUpgradeTest, AnOlderFileWithColumnsOfALaterLayoutIsCopiedAndUpgradedByItsScripts) {
    const QStringList later = {"HRTimeAbove", "HRTimeIn", "HRTimeBelow", "CaloriesBurned"};
    // The settings say the file's version, or the current one (the file was put in place of the
    // database of a new installation): the file has the last word.
    for (const auto& [version, settings] : {std::pair{1, 1}, {2, 2}, {1, 3}, {2, 3}}) {
        TempEnvironment fresh;
        InstallLegacyFile(version);
        for (const QString& column : later)
            Exec(QStringLiteral("ALTER TABLE Rides ADD COLUMN [%1] INTEGER").arg(column));
        AddLegacyRows();
        Exec(QStringLiteral("UPDATE Rides SET CaloriesBurned = 640 WHERE ID = 2003070401"));
        const QStringList originalColumns = Columns(QStringLiteral("Rides"));
        platform::CloseAllConnections();
        prompts.messages.clear();
        CAppState older;
        older.SetDatabaseVersion(settings);
        older.SetTemperaturesConverted(settings == 3);
        older.SetMaintLogDatesConverted(settings == 3);

        ASSERT_TRUE(db::DatabaseUpgrade(older, {QStringLiteral(CRANKSHEET_BIN_DIR), 0}))
            << prompts.Texts().join(u'\n').toStdString();

        QStringList told, errors;
        for (const RecordedMessage& m : prompts.messages)
            (m.icon == platform::MsgIcon::Error ? errors : told) << m.text;
        QStringList expected;
        if (version == 1)
            expected << Notice(12000, "CranksheetVer1.mdb") << LoadString(12001);
        expected << Notice(12002, "CranksheetVer2.mdb") << LoadString(12007)
                 << QStringLiteral("Successful Conversion") << LoadString(12003);
        EXPECT_EQ(told, expected) << version;
        EXPECT_EQ(errors.size(), later.size()) << errors.join(u'\n').toStdString();

        // The copy holds the original as it was.
        const QString copyName = QStringLiteral("original-copy");
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), copyName);
            c.setDatabaseName(folder + (version == 1 ? QStringLiteral("/CranksheetVer1.mdb")
                                                     : QStringLiteral("/CranksheetVer2.mdb")));
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            QStringList copyColumns;
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM pragma_table_info('Rides')")));
            while (q.next())
                copyColumns << q.value(0).toString();
            EXPECT_EQ(copyColumns, originalColumns);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT CaloriesBurned, RideType FROM Rides WHERE "
                                              "ID = 2003070401")) &&
                        q.next());
            EXPECT_EQ(q.value(0).toInt(), 640);
            EXPECT_EQ(q.value(1).toInt(), 1207);
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            EXPECT_EQ(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase(copyName);

        const QByteArray log = FileBytes(folder + QStringLiteral("/UpdateVer3Status.txt"));
        for (const QString& column : later)
            EXPECT_TRUE(log.contains(
                QStringLiteral("Exception thrown while adding - COLUMN [%1]").arg(column).toUtf8()))
                << column.toStdString();
        EXPECT_TRUE(log.contains("Field - COLUMN [NotesExt]"));
        EXPECT_EQ(
            FileBytes(folder + QStringLiteral("/UpdateDBStatus.txt")).contains("Database opened."),
            version == 1);
        EXPECT_EQ(Row(QStringLiteral("SELECT CaloriesBurned FROM Rides WHERE ID = 2003070401")),
                  QStringList{QStringLiteral("640")});
        EXPECT_EQ(Columns(QStringLiteral("Rides")).size(), 65);
        state = std::move(older);
        ExpectConvertedRows();
        platform::CloseAllConnections();
    }
}

// A current file whose settings were lost: the lists are not filled again, no ride is re-mapped,
// and the script is not run against the tables it would only fail to add.
TEST_F(DatabaseUpgradeTest, CurrentFileWithLostSettingsIsRecognisedWithoutRunningTheScript) {
    RegisterTabwright();
    QString error;
    ASSERT_TRUE(db::CreateBlankDatabase(database, &error)) << error.toStdString();
    ASSERT_TRUE(db::SeedLookupTables(kConnect, &error)) << error.toStdString();
    Exec(QStringLiteral("INSERT INTO Rides (ID, StartDate, RideType, StartTemp, MaxTemp, EndTemp) "
                        "VALUES (2003070401, 7042003, 3, 70, 71, 72)"));

    // Made by this program: marked complete, so only the setting is written again.
    ASSERT_TRUE(Upgrade());
    EXPECT_EQ(state.DatabaseVersion(), 3);
    EXPECT_TRUE(prompts.Texts().isEmpty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/CranksheetVer2.mdb")));

    // Made by an earlier release, without the mark: the upgrade runs its steps, and each finds
    // its work done.
    Exec(QStringLiteral("PRAGMA user_version=0"));
    platform::CloseAllConnections();
    state.SetDatabaseVersion(0);
    ASSERT_TRUE(Upgrade());
    EXPECT_EQ(state.DatabaseVersion(), 3);
    const QStringList texts = prompts.Texts();
    EXPECT_EQ(texts.first(), Notice(12002, "CranksheetVer2.mdb"));
    EXPECT_EQ(texts.last(), LoadString(12003));
    for (const RecordedMessage& m : prompts.messages)
        EXPECT_NE(m.icon, platform::MsgIcon::Error) << m.text.toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/UpdateVer3Status.txt")));
    EXPECT_EQ(Row(QStringLiteral("SELECT count(*) FROM RideTypes")), QStringList{"21"});
    EXPECT_EQ(Row(QStringLiteral("SELECT RideType FROM Rides")), QStringList{"3"});
    EXPECT_EQ(Row(QStringLiteral("PRAGMA user_version")).value(0).toInt() & 0xFF, 3);
    EXPECT_EQ(Columns(QStringLiteral("Rides")).size(), 65);
}

TEST_F(DatabaseUpgradeTest, AFileWithoutTheRideIndexesGetsThemAtStart) {
    RegisterTabwright();
    QString error;
    ASSERT_TRUE(db::CreateBlankDatabase(database, &error)) << error.toStdString();
    ASSERT_TRUE(db::SeedLookupTables(kConnect, &error)) << error.toStdString();
    const QString leading =
        QStringLiteral("SELECT group_concat(i.name, ',') FROM (SELECT i.name FROM "
                       "pragma_index_list('Rides') l, pragma_index_info(l.name) i "
                       "WHERE i.seqno = 0 ORDER BY i.name) i");
    const QStringList made = Row(leading);
    for (const QString& column : made.value(0).split(u','))
        Exec(QStringLiteral("DROP INDEX IX_Rides_%1").arg(column));
    // One column is indexed under a name of the user's: that index serves.
    Exec(QStringLiteral("CREATE INDEX ByBike ON Rides (BikeID, StartDate)"));
    platform::CloseAllConnections();

    ASSERT_TRUE(Upgrade());
    EXPECT_EQ(Row(leading), made);
    EXPECT_EQ(made.value(0).split(u',').size(), 9);
    EXPECT_EQ(Row(QStringLiteral("SELECT count(*) FROM pragma_index_list('Rides') "
                                 "WHERE name = 'IX_Rides_BikeID'")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(prompts.Texts().isEmpty());
}

TEST_F(DatabaseUpgradeTest, BuiltInNameMissingFromTheListLeavesItsRidesWithoutEntry) {
    QString error;
    ASSERT_TRUE(db::CreateBlankDatabase(database, &error)) << error.toStdString();
    ASSERT_EQ(db::SeedLookupTable(db::LookupList::RideTypes, kConnect, &error), 21);
    Exec(QStringLiteral("DELETE FROM RideTypes WHERE RideType = 'Commute'"));
    Exec(QStringLiteral("INSERT INTO Rides (ID, RideType) VALUES (1, 1207), (2, 1208)"));

    ASSERT_TRUE(db::RemapLegacyCodes(db::LookupList::RideTypes, kConnect, &error))
        << error.toStdString();

    EXPECT_EQ(Row(QStringLiteral("SELECT RideType FROM Rides WHERE ID = 1")), QStringList{"0"});
    EXPECT_EQ(Row(QStringLiteral("SELECT RideType FROM Rides WHERE ID = 2")),
              QStringList{IdOf(QStringLiteral("RideTypes"), QStringLiteral("RideType"),
                               QStringLiteral("Intervals"))});
}

TEST_F(DatabaseUpgradeTest, WithoutTheSchemaServerTheVersion1FileStaysAsItWas) {
    QString error;
    ASSERT_TRUE(CreateLegacyDatabase(database, 1, &error)) << error.toStdString();
    const QByteArray before = FileBytes(database);

    EXPECT_FALSE(Upgrade());

    EXPECT_EQ(prompts.Texts(),
              (QStringList{QStringLiteral("Failed Creating COM object."),
                           QStringLiteral("ERROR Cannot Update Database to Version 2 Fields")}));
    platform::CloseAllConnections();
    EXPECT_EQ(FileBytes(database), before);
    EXPECT_EQ(state.DatabaseVersion(), 0);
}

TEST_F(DatabaseUpgradeTest, FailedBackupLeavesTheDatabaseUntouched) {
    RegisterTabwright();
    QString error;
    ASSERT_TRUE(CreateLegacyDatabase(database, 1, &error)) << error.toStdString();
    AddLegacyRows();
    const QByteArray before = FileBytes(database);
    // A folder below a plain file can be written by no one.
    const QString blocker = env.FilePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SetInstallFolder(blocker + QStringLiteral("/install"));

    EXPECT_FALSE(Upgrade());

    const QStringList texts = prompts.Texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(
        QStringLiteral("Failed Backing Up Previous Version (1.0) Database\n\n")));
    platform::CloseAllConnections();
    EXPECT_EQ(FileBytes(database), before);
    EXPECT_EQ(db::DetectLayoutVersion(database, &error), 1);
}

// Everything an upgrade leaves behind that a later start relies on: every table's rows, the
// settings it writes, the copies of the older files and the conversion log.
QStringList DatabaseUpgradeTest::Outcome() {
    QStringList out;
    QSqlDatabase db;
    QString error;
    EXPECT_TRUE(platform::OpenConnection(kConnect, &db, &error)) << error.toStdString();
    const auto dump = [&](const QSqlDatabase& from, const QString& label) {
        for (const db::TableDef* table : db::AllTables()) {
            QSqlQuery q(from);
            if (!q.exec(QStringLiteral("SELECT * FROM [%1] ORDER BY 1").arg(table->name)))
                continue; // an older copy lacks the table
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
                out << label + table->name + u':' + values.join(u'|');
            }
        }
    };
    dump(db, QString());
    for (const char* copy : {"CranksheetVer1.mdb", "CranksheetVer2.mdb"}) {
        const QString name = QStringLiteral("copy-check");
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            c.setDatabaseName(folder + u'/' + QLatin1String(copy));
            if (QFile::exists(c.databaseName()) && c.open())
                dump(c, QLatin1String(copy) + u' ');
            out << QLatin1String(copy) +
                       QStringLiteral(" layout %1")
                           .arg(db::DetectLayoutVersion(c.databaseName(), &error));
        }
        QSqlDatabase::removeDatabase(name);
    }
    for (const char* setting :
         {"Database Version", "Temperatures Converted", "MaintLog Dates Converted"}) {
        qint32 value = -1;
        CRegistryKey(CRegistryKey::Part::User)
            .ReadNumber(QStringLiteral("System Configuration"), QLatin1String(setting), value);
        out << QLatin1String(setting) + QStringLiteral(" = %1").arg(value);
    }
    out << QString::fromUtf8(FileBytes(folder + QStringLiteral("/WindTempConvLog.txt")));
    db = QSqlDatabase();
    platform::CloseAllConnections();
    return out;
}

// A run stopped after any step, as a killed program stops, is completed by the next start with
// the same result as a run that was never stopped; the stopped run never reports success, the
// copy of the original file is never replaced by a half-converted one, and a script that already
// ran is not run again (its commands would only fail, each with an error box).
TEST_F(DatabaseUpgradeTest, AStoppedUpgradeIsCompletedByTheNextStart) {
    RegisterTabwright();
    using db::UpgradeStep;
    // `killedScript`: what a script killed part way did before the next start.
    const auto run = [&](int version, UpgradeStep stopAfter, const QString& killedScript = {}) {
        TempEnvironment fresh;
        InstallLegacyFile(version);
        AddLegacyRows();
        prompts.messages.clear();
        // A file of version 2 was last used by a release that recorded that version.
        if (version == 2)
            CRegistryKey(CRegistryKey::Part::User)
                .WriteNumber(QStringLiteral("System Configuration"),
                             QStringLiteral("Database Version"), 2);
        {
            CAppState first;
            CUnitPrefs units;
            first.LoadAllSettings(units);
            const bool reached =
                db::DatabaseUpgrade(first, {QStringLiteral(CRANKSHEET_BIN_DIR), 0, stopAfter});
            EXPECT_EQ(reached, stopAfter == UpgradeStep::None)
                << prompts.Texts().join(u'\n').toStdString();
            EXPECT_EQ(prompts.Texts().contains(LoadString(12003)), reached);
        }
        if (!killedScript.isEmpty())
            Exec(killedScript);
        platform::CloseAllConnections();
        if (stopAfter != UpgradeStep::None) {
            CAppState next; // the next start reads the settings the stopped run left
            CUnitPrefs units;
            next.LoadAllSettings(units);
            EXPECT_TRUE(db::DatabaseUpgrade(next, {QStringLiteral(CRANKSHEET_BIN_DIR), 0}));
        }
        for (const RecordedMessage& m : prompts.messages)
            EXPECT_NE(m.icon, platform::MsgIcon::Error) << m.text.toStdString();
        platform::CloseAllConnections();
        return Outcome();
    };
    struct Case {
        int version;
        UpgradeStep first, last;
    };
    const Case cases[] = {
        {1, UpgradeStep::Version1Copied, UpgradeStep::Version2Data}, // then as a version-2 file
        {2, UpgradeStep::Version2Copied, UpgradeStep::Version3Marked},
    };
    for (const Case& c : cases) {
        const QStringList uninterrupted = run(c.version, UpgradeStep::None);
        ASSERT_TRUE(uninterrupted.contains(QStringLiteral("Database Version = 3")));
        for (int step = static_cast<int>(c.first); step <= static_cast<int>(c.last); ++step) {
            EXPECT_EQ(run(c.version, static_cast<UpgradeStep>(step)), uninterrupted)
                << "version " << c.version << ", stopped after step " << step;
        }
        // Killed part way through the script: its first column added, the others not.
        const QString firstCommand =
            c.version == 1 ? QStringLiteral("ALTER TABLE Bikes ADD BikeUserMod TINYINT")
                           : QStringLiteral("ALTER TABLE Rides ADD HRTimeAbove INTEGER");
        EXPECT_EQ(run(c.version, c.first, firstCommand), uninterrupted)
            << "version " << c.version << ", killed part way through the script";
    }
}

// A restore put a version-2 file in place and the program was killed before it recorded that
// version: the settings still say version 3, with every conversion done, as for the file before.
// The file has the last word, and it is upgraded with all its conversions.
TEST_F(DatabaseUpgradeTest, AnOlderFileBehindSettingsOfTheCurrentVersionIsUpgraded) {
    RegisterTabwright();
    QString error;
    ASSERT_TRUE(CreateLegacyDatabase(database, 2, &error)) << error.toStdString();
    AddLegacyRows();
    state.SetDatabaseVersion(3);
    state.SetTemperaturesConverted(true);
    state.SetMaintLogDatesConverted(true);

    ASSERT_TRUE(Upgrade());
    ExpectConvertedRows();
}

// A file left by an earlier release that was killed after filling the lists and before
// re-mapping the rides: the rides get their entries at the next start.
TEST_F(DatabaseUpgradeTest, RidesStillHoldingLegacyCodesAreRemappedEvenWhenTheListsAreFilled) {
    RegisterTabwright();
    QString error;
    ASSERT_TRUE(CreateLegacyDatabase(database, 2, &error)) << error.toStdString();
    AddLegacyRows();
    state.SetDatabaseVersion(2);
    ASSERT_FALSE(db::DatabaseUpgrade(
        state, {QStringLiteral(CRANKSHEET_BIN_DIR), 0, db::UpgradeStep::WeatherFilled}));
    // As that release left it: the lists filled, the rides untouched, no mark of any pass.
    Exec(QStringLiteral("UPDATE Rides SET RideType = 1207, DifficultyRating = 1303 "
                        "WHERE ID = 2003070401"));
    Exec(QStringLiteral("PRAGMA user_version=0"));
    platform::CloseAllConnections();

    ASSERT_TRUE(Upgrade());
    ExpectConvertedRows();
}

} // namespace
