// Rides imported from device files into a real log: the log's own units, the next free ID of the
// day, the usage on the equipment, duplicates skipped, full days refused, and a ride that fails
// leaving nothing of itself.
#include "rides/import/RideImporter.h"
#include "rides/import/RideFileReader.h"
#include "tests/rides/RideDbFixture.h"

#include <QDir>

#include <cstdlib>
#include <ctime>

namespace {

const char* const kGoodFiles[] = {"morning-ride.fit",          "big-endian.fit",
                                  "big-endian-compressed.fit", "evening-ride.tcx",
                                  "lake-loop-gpx11.gpx",       "commute-gpx10.gpx"};

QList<RideFile> ReadFixtures(std::initializer_list<const char*> names) {
    QList<RideFile> files;
    for (const char* name : names)
        files << CRideFileReader::Read(QStringLiteral(CRANKSHEET_FIXTURES "/rides/") +
                                       QLatin1String(name));
    return files;
}

QList<RideFile> GoodFiles() {
    QList<RideFile> files;
    for (const char* name : kGoodFiles)
        files << ReadFixtures({name});
    return files;
}

// The morning ride's FIT file (which records the device's local time, two hours ahead of UTC)
// and its GPX and TCX exports (UTC only).
QList<RideFile> MorningRide(std::initializer_list<const char*> names) {
    QList<RideFile> files;
    for (const char* name : names) {
        const QString folder = QLatin1String(name).endsWith(QLatin1String(".fit"))
                                   ? QStringLiteral(CRANKSHEET_FIXTURES "/rides/")
                                   : QStringLiteral(CRANKSHEET_FIXTURES "/ride-twins/");
        files << CRideFileReader::Read(folder + QLatin1String(name));
    }
    return files;
}

// The machine's time zone for the guard's lifetime.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

QStringList Fates(const QList<ImportRow>& rows) {
    QStringList out;
    for (const ImportRow& row : rows)
        out << QStringLiteral("%1 %2").arg(int(row.fate)).arg(row.reason);
    return out;
}

} // namespace

class RideImporterTest : public RideDbFixture {
protected:
    void SetUp() override {
        RideDbFixture::SetUp();
        // Bike 3 in service since 2024; wheel 7 too.
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeInUseDate, ChainReplace) "
                            "VALUES (3, 1012024, 1012024)"));
        Exec(QStringLiteral("INSERT INTO Wheels (WheelID, WheelInUseDate) VALUES (7, 1012024)"));
        equipment.fill(0);
        equipment[0] = 3; // bike
        equipment[3] = 7; // front wheel
    }

    // Plans the files and imports every new ride; the rows as they end.
    QList<ImportRow> ImportAll(const QList<RideFile>& files) {
        QList<ImportRow> rows;
        QString error;
        EXPECT_TRUE(importer.Plan(files, &rows, &error)) << error.toStdString();
        for (ImportRow& row : rows) {
            if (row.fate == ImportFate::NewRide)
                importer.Import(&row, equipment);
        }
        return rows;
    }
    double BikeMiles() {
        return Scalar(QStringLiteral("SELECT BikeDistance FROM Bikes WHERE BikeID = 3")).toDouble();
    }

    CRideImporter importer{QString::fromLatin1(kConnect), 1};
    RideEquipment equipment;
};

TEST_F(RideImporterTest, StoresEachRideInTheLogsUnitsWithItsUsage) {
    const QList<ImportRow> rows = ImportAll(ReadFixtures({"morning-ride.fit"}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].fate, ImportFate::Imported) << rows[0].reason.toStdString();
    EXPECT_EQ(rows[0].reason, QStringLiteral("imported as ride 2024051801"));

    const qint64 id = 2024051801;
    const double miles = 5.55034 * 0.621371192;
    EXPECT_EQ(RideValue(id, "CyclistID").toInt(), 1);
    EXPECT_EQ(RideValue(id, "StartDate").toInt(), 5182024);
    EXPECT_EQ(RideValue(id, "StartTime").toInt(), 93000);
    EXPECT_EQ(RideValue(id, "FinishDate").toInt(), 5182024);
    EXPECT_EQ(RideValue(id, "FinishTime").toInt(), 94459);
    EXPECT_EQ(RideValue(id, "RidingTime").toInt(), 839);
    EXPECT_NEAR(RideValue(id, "Distance").toDouble(), miles, 1e-6);
    EXPECT_NEAR(RideValue(id, "ElevationGain").toDouble(), 61 * 3.2808398, 1e-6);
    EXPECT_EQ(RideValue(id, "HeartRateMax").toInt(), 151);
    EXPECT_EQ(RideValue(id, "HeartRateAvg").toInt(), 123);
    EXPECT_EQ(RideValue(id, "HeartRateMin").toInt(), 95);
    EXPECT_EQ(RideValue(id, "CaloriesBurned").toInt(), 212);
    EXPECT_NEAR(RideValue(id, "StartTemp").toDouble(), 57.2, 1e-9);
    EXPECT_NEAR(RideValue(id, "MaxTemp").toDouble(), 69.8, 1e-9);
    EXPECT_EQ(RideValue(id, "StartWind").toDouble(), -9999.0);
    EXPECT_EQ(RideValue(id, "BikeID").toInt(), 3);
    EXPECT_EQ(RideValue(id, "FrontWheelID").toInt(), 7);
    EXPECT_EQ(RideValue(id, "Notes").toString(), QStringLiteral("Imported from morning-ride.fit"));

    EXPECT_NEAR(BikeMiles(), miles, 1e-6);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ChainTime FROM Bikes WHERE BikeID = 3")).toInt(), 839);
    EXPECT_NEAR(
        Scalar(QStringLiteral("SELECT WheelDistance FROM Wheels WHERE WheelID = 7")).toDouble(),
        miles, 1e-6);
}

TEST_F(RideImporterTest, ImportingTheSameFilesTwiceAddsNothing) {
    AddRide(2024051801, 2, 5182024); // another cyclist's ride that morning
    const QList<ImportRow> first = ImportAll(GoodFiles());
    // The compressed file is the same ride as its twin: reported, not stored twice.
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[2].fate, ImportFate::SameRide);
    EXPECT_EQ(first[2].reason, QStringLiteral("the same ride as big-endian.fit"));
    int imported = 0;
    for (const ImportRow& row : first)
        imported += row.fate == ImportFate::Imported;
    EXPECT_EQ(imported, 5) << Fates(first).join(u'\n').toStdString();
    EXPECT_EQ(RideCount(), 6);
    // Pat's ride takes the next free sequence of a day another cyclist rode.
    EXPECT_EQ(RideValue(2024051802, "CyclistID").toInt(), 1);
    const double miles = BikeMiles();

    const QList<ImportRow> second = ImportAll(GoodFiles());
    for (const ImportRow& row : second)
        EXPECT_EQ(row.fate, ImportFate::InLog) << row.reason.toStdString();
    // Each says which ride of the log it is.
    EXPECT_EQ(second[0].reason, QStringLiteral("the ride that starts 5/18/2024 at 9:30:00"));
    EXPECT_EQ(RideCount(), 6);
    EXPECT_EQ(BikeMiles(), miles);
}

TEST_F(RideImporterTest, AHundredthRideOnADayIsRefused) {
    for (int seq = 1; seq <= 99; ++seq)
        AddRide(2024051800 + seq, 2, 5182024);
    const QList<ImportRow> rows = ImportAll(ReadFixtures({"morning-ride.fit"}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].fate, ImportFate::DayFull);
    EXPECT_EQ(rows[0].reason,
              QStringLiteral("5/18/2024 already holds 99 rides, the most a day can hold"));

    // Also when the day fills up between the plan and the import.
    Exec(QStringLiteral("DELETE FROM Rides WHERE ID = 2024051899"));
    QList<ImportRow> planned;
    QString error;
    ASSERT_TRUE(importer.Plan(ReadFixtures({"morning-ride.fit"}), &planned, &error));
    ASSERT_EQ(planned[0].fate, ImportFate::NewRide);
    AddRide(2024051899, 2, 5182024);
    importer.Import(&planned[0], equipment);
    EXPECT_EQ(planned[0].fate, ImportFate::DayFull);
    EXPECT_EQ(RideCount(), 99);
    EXPECT_EQ(BikeMiles(), 0.0);
}

TEST_F(RideImporterTest, ARideThatFailsLeavesNothingAndTheOthersGoOn) {
    // The database refuses the evening ride's row after its usage has moved.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Rides WHEN NEW.Notes LIKE "
                        "'%evening%' BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    const QList<ImportRow> rows =
        ImportAll(ReadFixtures({"evening-ride.tcx", "bad-crc.fit", "commute-gpx10.gpx"}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].fate, ImportFate::Failed);
    EXPECT_TRUE(rows[0].reason.contains(QStringLiteral("disk trouble")))
        << rows[0].reason.toStdString();
    EXPECT_EQ(rows[1].fate, ImportFate::Unreadable);
    EXPECT_EQ(rows[2].fate, ImportFate::Imported);
    EXPECT_EQ(RideCount(), 1);
    const double commute = Scalar(QStringLiteral("SELECT Distance FROM Rides")).toDouble();
    EXPECT_EQ(BikeMiles(), commute); // nothing of the evening ride's usage stayed
}

TEST_F(RideImporterTest, TheDefaultEquipmentIsThatOfTheCyclistsLastRide) {
    AddRide(2024010101, 1, 1012024, {{QStringLiteral("BikeID"), 3}, {QStringLiteral("ForkID"), 4}});
    AddRide(2024010201, 1, 1022024,
            {{QStringLiteral("BikeID"), 5}, {QStringLiteral("RearTireID"), 6}});
    AddRide(2024010301, 2, 1032024, {{QStringLiteral("BikeID"), 9}});
    RideEquipment last;
    QString error;
    ASSERT_TRUE(importer.LastRideEquipment(&last, &error));
    EXPECT_EQ(last, (RideEquipment{5, 0, 0, 0, 0, 0, 6}));
}

// A ride's FIT file and its GPX or TCX export are one ride whatever the machine's time zone: in
// one import the exports are the same ride as the FIT file (the same UTC start), and imported
// later, in either order, each is found in the log although its clock time there differs from
// its own by the zones' difference.
TEST_F(RideImporterTest, AFitFileAndItsExportsAreOneRideInEveryTimeZone) {
    for (const char* zone : {"Pacific/Auckland", "America/Los_Angeles", "UTC"}) {
        SCOPED_TRACE(zone);
        const ScopedTimeZone inZone(zone);
        Exec(QStringLiteral("DELETE FROM Rides"));
        Exec(QStringLiteral("UPDATE Bikes SET BikeDistance = 0, ChainDistance = 0"));

        const QList<ImportRow> together =
            ImportAll(MorningRide({"morning-ride.fit", "morning-ride.gpx", "morning-ride.tcx"}));
        ASSERT_EQ(together.size(), 3);
        EXPECT_EQ(together[0].fate, ImportFate::Imported);
        for (int i : {1, 2}) {
            EXPECT_EQ(together[i].fate, ImportFate::SameRide) << together[i].reason.toStdString();
            EXPECT_EQ(together[i].reason, QStringLiteral("the same ride as morning-ride.fit"));
        }
        EXPECT_EQ(RideCount(), 1);
        const double oneRide = BikeMiles();
        EXPECT_NEAR(oneRide, 5.55034 * 0.621371192, 1e-6);

        for (const char* later : {"morning-ride.gpx", "morning-ride.tcx"}) {
            const QList<ImportRow> rows = ImportAll(MorningRide({later}));
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0].fate, ImportFate::InLog)
                << later << ": " << rows[0].reason.toStdString();
        }
        EXPECT_EQ(RideCount(), 1);
        EXPECT_EQ(BikeMiles(), oneRide);

        // The other way round: the export first, then the FIT file.
        Exec(QStringLiteral("DELETE FROM Rides"));
        ASSERT_EQ(ImportAll(MorningRide({"morning-ride.gpx"}))[0].fate, ImportFate::Imported);
        const QList<ImportRow> fit = ImportAll(MorningRide({"morning-ride.fit"}));
        EXPECT_EQ(fit[0].fate, ImportFate::InLog) << fit[0].reason.toStdString();
        EXPECT_EQ(RideCount(), 1);
    }
}

TEST_F(RideImporterTest, ADevicesClockInTheMachinesSkippedHourIsTakenAsRecorded) {
    // The ride began at 9:30 on the device's clock; on this machine that Saturday's clocks jump
    // from 9:00 to 10:00, an hour that never happens here. The log keeps the rider's clock.
    const ScopedTimeZone inZone("XST0XDT,M5.3.6/9,M11.1.0/2");
    const QList<ImportRow> rows = ImportAll(ReadFixtures({"morning-ride.fit"}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].fate, ImportFate::Imported) << rows[0].reason.toStdString();
    EXPECT_EQ(RideValue(2024051801, "StartTime").toInt(), 93000);
    EXPECT_EQ(RideValue(2024051801, "FinishTime").toInt(), 94459);
}

// The rule for a ride whose clock time in the log differs from the file's: a whole number of
// quarter hours up to 14 hours apart, with the distance within 0.5 % and the riding time within
// 1 %, is the same ride; anything else is another ride.
TEST_F(RideImporterTest, ARideTimedInAnotherZoneIsFoundInTheLog) {
    // Pat's ride in the log: 5/18/2024 9:30:00, 20 miles, 1 hour.
    AddRide(2024051801, 1, 5182024,
            {{QStringLiteral("StartTime"), 93000},
             {QStringLiteral("Distance"), 20.0},
             {QStringLiteral("RidingTime"), 3600}});
    struct Case {
        const char* what;
        qint64 shift;          // seconds from the logged start
        double distance, time; // factors of the logged ride's
        int cyclist;
        ImportFate fate;
    };
    const Case cases[] = {
        {"the same clock time", 0, 1.5, 2.0, 1, ImportFate::InLog},
        {"two hours earlier", -2 * 3600, 1.0, 1.0, 1, ImportFate::InLog},
        {"ten hours later", 10 * 3600, 1.004, 0.991, 1, ImportFate::InLog},
        {"five and three quarter hours", 5 * 3600 + 45 * 60, 0.996, 1.009, 1, ImportFate::InLog},
        {"fourteen hours, the day before", -14 * 3600, 1.0, 1.0, 1, ImportFate::InLog},
        {"more than fourteen hours", -(14 * 3600 + 15 * 60), 1.0, 1.0, 1, ImportFate::Imported},
        {"not a whole quarter hour", 2 * 3600 + 7 * 60, 1.0, 1.0, 1, ImportFate::Imported},
        {"a longer ride", 2 * 3600, 1.006, 1.0, 1, ImportFate::Imported},
        {"a slower ride", 2 * 3600, 1.0, 1.011, 1, ImportFate::Imported},
        {"another cyclist's ride", 2 * 3600, 1.0, 1.0, 2, ImportFate::Imported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportedRide ride;
        ride.sourceFile = QStringLiteral("/rides/shifted.gpx");
        ride.start = QDateTime(QDate(2024, 5, 18), QTime(9, 30)).addSecs(c.shift);
        ride.finish = ride.start.addSecs(4000);
        ride.utcStart = ride.start.toUTC(); // the log knows no UTC start: the rule decides
        ride.distanceMeters = 20.0 * c.distance / 0.621371192 * 1000.0;
        ride.ridingSeconds = std::llround(3600 * c.time);
        const CRideImporter other(QString::fromLatin1(kConnect), c.cyclist);
        QList<ImportRow> rows;
        QString error;
        ASSERT_TRUE(other.Plan({{ride.sourceFile, {ride}, {}, {}, {}}}, &rows, &error));
        ASSERT_EQ(rows.size(), 1);
        const ImportFate planned =
            rows[0].fate == ImportFate::NewRide ? ImportFate::Imported : rows[0].fate;
        EXPECT_EQ(planned, c.fate) << rows[0].reason.toStdString();
        if (c.fate == ImportFate::InLog && c.shift != 0) {
            EXPECT_EQ(rows[0].reason, QStringLiteral("the ride that starts 5/18/2024 at 9:30:00, "
                                                     "timed in another time zone"));
        }
    }
}
