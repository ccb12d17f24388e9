// The one ride store and its two writers: a store that is refused leaves nothing of the ride, its
// usage or its other writes; the editor and the importer store one ride alike; and a new ride's ID
// is decided as it is stored, so a ride stored meanwhile never takes the editor's ride away.
#include "rides/RideStore.h"

#include "platform/DataSource.h"
#include "rides/import/RideImporter.h"
#include "tests/rides/BikeFixture.h"

#include <QSqlRecord>

using namespace ride;

namespace {

constexpr int kMay18 = 5182024;

class RideStoreTest : public RideDbFixture {
protected:
    void SetUp() override {
        RideDbFixture::SetUp();
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeInUseDate, ChainReplace) "
                            "VALUES (3, 1012024, 1012024)"));
    }
    double BikeMiles() {
        return Scalar(QStringLiteral("SELECT BikeDistance FROM Bikes WHERE BikeID = 3")).toDouble();
    }
    double Weight() {
        return Scalar(QStringLiteral("SELECT Weight FROM Cyclist WHERE ID = 1")).toDouble();
    }
};

TEST_F(RideStoreTest, ARefusedStoreLeavesNothingBehind) {
    const struct {
        const char* what;
        QStringList setUp; // statements run before the store
        QString inLog;     // what the duplicate check finds
        bool fillFails;    // the writer's own step fails after writing
        RideStoreOutcome outcome;
        QString reason;
    } cases[] = {
        {"the ride is in the log",
         {},
         QStringLiteral("the ride that starts 5/18/2024"),
         false,
         RideStoreOutcome::InLog,
         QStringLiteral("the ride that starts 5/18/2024")},
        {"the writer's step fails",
         {},
         {},
         true,
         RideStoreOutcome::Failed,
         QStringLiteral("the page could not be written")},
        {"the database refuses the row",
         {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Rides "
                         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")},
         {},
         false,
         RideStoreOutcome::Failed,
         QStringLiteral("disk trouble")},
        {"the day is full",
         {QStringLiteral("DROP TRIGGER refuse"),
          QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                         "WHERE n < 99) INSERT INTO Rides (ID, CyclistID, StartDate) "
                         "SELECT 2024051800 + n, 2, 5182024 FROM s")},
         {},
         false,
         RideStoreOutcome::DayFull,
         {}},
        // Nothing of the refused stores stayed open: the next one stores the ride whole.
        {"nothing refuses it",
         {QStringLiteral("DELETE FROM Rides WHERE CyclistID = 2")},
         {},
         false,
         RideStoreOutcome::Written,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& sql : c.setUp)
            Exec(sql);
        const int rides = RideCount();
        RideToStore ride;
        ride.dateNumber = kMay18;
        ride.findInLog = [&](QString* match, QString*) {
            *match = c.inLog;
            return true;
        };
        ride.fill = [&](CCranksheetSet& row, QString* error) {
            row.SetLong(QStringLiteral("CyclistID"), 1);
            row.SetLong(QStringLiteral("StartDate"), kMay18);
            row.SetLong(QStringLiteral("BikeID"), 3);
            row.SetDouble(QStringLiteral("Distance"), 20.0);
            row.SetLong(QStringLiteral("RidingTime"), 3600);
            if (!platform::ExecSql(database, QStringLiteral("UPDATE Cyclist SET Weight = 150"),
                                   error))
                return false;
            *error = QStringLiteral("the page could not be written");
            return !c.fillFails;
        };
        CCranksheetSet row(QString::fromLatin1(kConnect));
        const RideStoreResult result = StoreRide(row, ride);
        EXPECT_EQ(result.outcome, c.outcome) << result.reason.toStdString();
        EXPECT_TRUE(result.reason.contains(c.reason)) << result.reason.toStdString();
        EXPECT_FALSE(row.IsOpen());
        if (c.outcome == RideStoreOutcome::Written) {
            EXPECT_EQ(result.rideId, 2024051801);
            EXPECT_EQ(RideValue(2024051801, QStringLiteral("BikeID")).toInt(), 3);
            EXPECT_EQ(BikeMiles(), 20.0);
            EXPECT_EQ(Weight(), 150.0);
        } else {
            EXPECT_EQ(RideCount(), rides);
            EXPECT_EQ(BikeMiles(), 0.0);
            EXPECT_EQ(Weight(), 0.0);
        }
    }
}

class RideWritersTest : public BikeFixture {
protected:
    // Every value of the equipment tables, in a fixed order: what the rides' usage moved.
    QList<double> Equipment() {
        QList<double> values;
        for (const char* table : {"Bikes", "Fork", "Wheels", "Tires", "Cassette"}) {
            QSqlQuery q(database);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)));
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toDouble();
            }
        }
        return values;
    }
    static QList<double> Added(const QList<double>& before, const QList<double>& after) {
        QList<double> added;
        for (int i = 0; i < before.size() && i < after.size(); ++i)
            added << after[i] - before[i];
        return added;
    }
};

// The same ride typed in the editor (for Pat) and imported from a file (for Sam): the same row
// apart from its ID and cyclist, and the same usage on the same equipment.
TEST_F(RideWritersTest, TheEditorAndTheImporterStoreARideAlike) {
    ImportedRide ride;
    ride.sourceFile = QStringLiteral("/rides/july4.gpx");
    ride.start = QDateTime(QDate(2003, 7, 4), QTime(8, 0)); // the editor's default times
    ride.finish = QDateTime(QDate(2003, 7, 4), QTime(12, 0));
    ride.ridingSeconds = 4 * 3600;
    ride.distanceMeters = 32186.9;
    const QList<double> before = Equipment();

    Open();
    editor->AddNew();
    Choose(kBikeList, 1); // with its fork, wheels, tires and cassette
    form.SetText(kDistance, QString::number(CRideImporter::StoredMiles(ride), 'g', 17));
    editor->OkSave();
    ASSERT_EQ(RideCount(), 1) << prompts.Texts().join(u'\n').toStdString();
    const QList<double> typed = Equipment();

    const CRideImporter importer(QString::fromLatin1(kConnect), 2);
    ImportRow row{ride.sourceFile, ride};
    importer.Import(&row, {1, 3, 11, 7, 8, 9, 10});
    ASSERT_EQ(row.fate, ImportFate::Imported) << row.reason.toStdString();
    EXPECT_EQ(row.reason, QStringLiteral("imported as ride 2003070402"));

    for (const char* column :
         {"StartDate", "StartTime", "FinishDate", "FinishTime", "RidingTime", "Distance",
          "ElevationGain", "CombineDay", "DisableMaintenance", "BikeID", "ForkID", "CassetteID",
          "FrontWheelID", "RearWheelID", "FrontTireID", "RearTireID"}) {
        EXPECT_EQ(RideValue(2003070402, QLatin1String(column)),
                  RideValue(2003070401, QLatin1String(column)))
            << column;
    }
    EXPECT_EQ(Added(typed, Equipment()), Added(before, typed));
    EXPECT_NE(Added(before, typed), Added(before, before)); // the ride counted somewhere
}

// A ride of the day stored while the editor adds one (an import, another computer) takes the ID
// the form shows: the editor's ride is stored under the next free one. A day that fills up
// meanwhile keeps the typed ride in the form, still being added.
TEST_F(RideWritersTest, ARideStoredMeanwhileNeverTakesTheEditorsRide) {
    Open();
    editor->AddNew();
    EXPECT_EQ(Text(kRideId), QStringLiteral("2003070401"));
    AddRide(2003070401, 2, kJuly4);
    form.SetText(kDistance, QStringLiteral("12"));
    editor->OkSave();
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Changes Saved")});
    EXPECT_EQ(RideValue(2003070402, QStringLiteral("CyclistID")).toInt(), 1);
    EXPECT_EQ(RideValue(2003070402, QStringLiteral("Distance")).toDouble(), 12.0);
    EXPECT_EQ(Text(kRideId), QStringLiteral("2003070402"));

    editor->AddNew();
    for (int seq = 3; seq <= 99; ++seq)
        AddRide(2003070400 + seq, 2, kJuly4);
    prompts.messages.clear();
    editor->OkSave();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("already has 99 rides")));
    EXPECT_TRUE(RideEditState().Adding());
    EXPECT_EQ(RideCount(), 99);
    editor->CancelEdit();
}

} // namespace
