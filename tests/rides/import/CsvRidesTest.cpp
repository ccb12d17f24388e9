// Ride logs as comma-separated files: a log exported and imported into an empty log gives the
// same rides; files of other programs are read by their headers, their bad rows refused one by
// one with the reason, an ambiguous file refused whole; a full disk leaves no cut export.
#include "core/CsvText.h"
#include "rides/RideCsvExport.h"
#include "rides/RideNotes.h"
#include "rides/import/RideFileReader.h"
#include "rides/import/RideImporter.h"
#include "tests/rides/RideDbFixture.h"

#include <QFile>
#include <QSqlRecord>
#include <cerrno>
#include <cmath>

namespace {

// Note texts that are hard to write as CSV: empty, quoted, a CRLF inside the field, text beyond
// ASCII, and a field made only of commas, quotes and a line break. GenerateLog picks them by i %
// 6, except on rides where i % 7 == 6 takes a long note instead.
const char* const kNotes[] = {
    "",
    "Hills, then wind",
    "the \"big\" loop",
    "first line\r\nsecond line",
    "Côte d’Azur – 5 °C, ça va",
    ",\"\r\n,",
};

// Calls SetWriteFailureAfter(-1, 0) when it leaves scope, and so also when an ASSERT returns from
// the test early. The failure the test sets up then does not carry over into later tests.
struct WriteFailureOff {
    ~WriteFailureOff() { platform::SetWriteFailureAfter(-1, 0); }
};

// A ride's time as the rider's clock showed it, whatever the machine's zone.
QString WallClock(const QDate& day, const QTime& time) {
    // Joins the ISO date and time with a space, e.g. "2024-05-31 07:30:00". Only the clock fields
    // are used, so the zone or offset a QDateTime carries never takes part in a comparison.
    return day.toString(Qt::ISODate) + u' ' + time.toString(Qt::ISODate);
}
// Takes the date and time as the QDateTime holds them. Two values in different zones are therefore
// equal when their clocks read the same.
QString WallClock(const QDateTime& t) {
    return WallClock(t.date(), t.time());
}

// Gives empty bytes when the file cannot be opened, so a missing export fails any comparison with
// a non-empty one.
QByteArray ReadAllOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class CsvRidesTest : public RideDbFixture {
protected:
    // A log of `count` rides of cyclist 1 over consecutive days, up to three a day, with every
    // exported column varied: missing values, long and awkward notes.
    void GenerateLog(int count) {
        QDate day(2021, 3, 1);
        int seq = 0;
        for (int i = 0; i < count; ++i) {
            // A day takes 1 + i % 3 rides before the date moves on by 1 + i % 2 days. Rides 0 to 2
            // fall on 1 March and ride 3 moves to 3 March; ride 6 moves on one day, to 4 March.
            if (seq >= 1 + i % 3) {
                day = day.addDays(1 + i % 2);
                seq = 0;
            }
            ++seq;
            // The day written as month, day and year in one number: 1 March 2021 gives 1012021,
            // the same form as the 5012024 that AddRide takes below.
            const int dateNumber = day.month() * 1000000 + day.day() * 10000 + day.year();
            // Six hours plus four per ride of the day, plus under an hour: ride 0 (seq 1) starts
            // at 36000 s, 10:00:00. With seq at most 3, every start is before 19:00.
            const int startSeconds = 6 * 3600 + seq * 4 * 3600 + i * 37 % 3600;
            const int riding = 1200 + i * 97 % 9000;
            // A pause of up to 1200 s is added on top of the riding time. The latest finish is
            // under 68400 + 10199 + 1200 = 79799 s, before midnight, which is why FinishDate
            // repeats the start's day.
            const int finishSeconds = startSeconds + riding + i % 5 * 300;
            // 300 to 349 copies of one letter: longer than the 255 characters one notes field
            // takes.
            const QString longNote = QString(300 + i % 50, QChar(u'a' + i % 26));
            QString note = i % 7 == 6 ? longNote : QString::fromUtf8(kNotes[i % 6]);
            // The note split at 255 characters. A short note leaves NotesExt empty, and even the
            // longest (349) fits in the two fields.
            const QStringList parts = {note.left(255), note.mid(255, 255)};
            // The ID is the day as YYYYMMDD times 100 plus the ride's number that day, so the
            // first ride is 2021030101. Start and finish are written as HHMMSS: 36000 s becomes
            // 100000.
            AddRide(qint64(day.year() * 10000 + day.month() * 100 + day.day()) * 100 + seq, 1,
                    dateNumber,
                    {{"StartTime", startSeconds / 3600 * 10000 + startSeconds % 3600 / 60 * 100 +
                                       startSeconds % 60},
                     {"FinishDate", dateNumber},
                     {"FinishTime", finishSeconds / 3600 * 10000 + finishSeconds % 3600 / 60 * 100 +
                                        finishSeconds % 60},
                     {"RidingTime", riding},
                     {"Distance", 5 + std::fmod(i * 1.37, 60)},
                     {"ElevationGain", std::fmod(i * 13.1, 3000)},
                     {"HeartRateAvg", i % 4 == 0 ? 0 : 120 + i % 30},
                     {"HeartRateMax", i % 4 == 0 ? 0 : 160 + i % 30},
                     {"HeartRateMin", i % 4 == 0 ? 0 : 80 + i % 20},
                     {"CaloriesBurned", i % 5 == 0 ? 0 : 300 + i * 11},
                     {"StartTemp", i % 3 == 0 ? -9999.0 : 40 + i % 50},
                     {"MaxTemp", i % 3 == 0 ? -9999.0 : 50 + i % 45},
                     {"EndTemp", i % 3 == 0 ? -9999.0 : 45 + i % 40},
                     {"Notes", parts[0]},
                     {"NotesExt", parts[1]}});
        }
    }
    // The open, the write and the commit are only EXPECTed, so a failure is reported while the
    // test goes on. The bytes come back from disk, so callers compare what was committed.
    QByteArray Export(const CsvExportChoice& choice, const QString& name) {
        const QString path = env.FilePath(name);
        CCsvFile out(path);
        QString error;
        EXPECT_TRUE(out.Open(&error)) << error.toStdString();
        EXPECT_TRUE(
            CRideCsvExport::Write(QString::fromLatin1(kConnect), choice, units, out, {}, &error))
            << error.toStdString();
        EXPECT_TRUE(out.Commit(&error)) << error.toStdString();
        return ReadAllOf(path);
    }
    // Plans every row of the file, then stores only the rows planned as NewRide; all other rows
    // keep their planned fate. The returned rows carry the fates as Import left them.
    QList<ImportRow> Import(const RideFile& file) {
        CRideImporter importer(QString::fromLatin1(kConnect), 1);
        QList<ImportRow> rows;
        QString error;
        EXPECT_TRUE(importer.Plan({file}, &rows, &error)) << error.toStdString();
        for (ImportRow& row : rows) {
            if (row.fate == ImportFate::NewRide)
                importer.Import(&row, RideEquipment{});
        }
        return rows;
    }
    // Ordered by ID, so the rides before and after the round trip line up row by row whatever
    // order they were inserted in.
    QList<QVariantList> Rides(const QString& columns) {
        QList<QVariantList> out;
        QSqlQuery q(database);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM Rides ORDER BY ID").arg(columns)));
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            out << row;
        }
        return out;
    }
};

TEST_F(CsvRidesTest, AnExportedLogImportsAsTheSameRides) {
    // Kilometres, metres and Celsius, so that every measured value is converted both ways.
    units.SetUnitCode(kUnitDistance, 1001);
    units.SetUnitCode(kUnitElevation, 1004);
    units.SetUnitCode(kUnitTemperature, 1017);
    GenerateLog(240);
    // Columns that must come back unchanged. The notes are joined into one text, so only the whole
    // note counts and not how it is split across fields. COALESCE keeps a NULL part from making
    // the whole join NULL.
    const QString exact = QStringLiteral(
        "ID, StartDate, StartTime, FinishDate, FinishTime, RidingTime, HeartRateAvg, "
        "HeartRateMax, HeartRateMin, CaloriesBurned, "
        "COALESCE(Notes, '') || COALESCE(NotesExt, '') || COALESCE(NotesExt2, '')");
    const QList<QVariantList> before = Rides(exact);
    // The measured columns are compared apart from the others, with a tolerance, because they are
    // converted on the way out and again on the way in.
    const QList<QVariantList> measuredBefore = Rides(QStringLiteral("Distance, ElevationGain, "
                                                                    "StartTemp, MaxTemp, EndTemp"));
    // Cyclist 1 with no day bounds. The header then has no Cyclist column, unlike the export for 0
    // in the next test.
    const QByteArray exported = Export({1, {}, {}}, QStringLiteral("log.csv"));
    ASSERT_TRUE(exported.startsWith("Date,Start,Finish Date,Finish,Riding Time,Distance (km),"
                                    "Elevation Gain (m),Avg HR,Max HR,Min HR,Calories,"
                                    "Start Temp (C),Max Temp (C),End Temp (C),Notes\r\n"));

    Exec(QStringLiteral("DELETE FROM Rides"));
    const RideFile file = CRideFileReader::Read(env.FilePath(QStringLiteral("log.csv")), units);
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    EXPECT_TRUE(file.ignoredColumns.isEmpty());
    EXPECT_TRUE(file.refusedRows.isEmpty()) << file.refusedRows.join('\n').toStdString();
    // Every row must be imported; the ASSERT stops at the first row that is not and prints its
    // reason.
    for (const ImportRow& row : Import(file))
        ASSERT_EQ(row.fate, ImportFate::Imported) << row.reason.toStdString();

    EXPECT_EQ(Rides(exact), before);
    const QList<QVariantList> measuredAfter =
        Rides(QStringLiteral("Distance, ElevationGain, StartTemp, MaxTemp, EndTemp"));
    ASSERT_EQ(measuredAfter.size(), measuredBefore.size());
    // Within the export's precision: 0.01 km, 0.1 m, 0.1 C.
    const double tolerance[] = {0.01 * 0.621371192, 0.1 * 3.2808398, 0.1 * 1.8, 0.18, 0.18};
    for (int r = 0; r < measuredBefore.size(); ++r) {
        for (int c = 0; c < 5; ++c)
            EXPECT_NEAR(measuredAfter[r][c].toDouble(), measuredBefore[r][c].toDouble(),
                        tolerance[c])
                << "ride " << r << " column " << c;
    }
    // Exporting the imported rides must give the same bytes, so no rounding on the way in shifts a
    // written digit.
    EXPECT_EQ(Export({1, {}, {}}, QStringLiteral("again.csv")), exported);
}

TEST_F(CsvRidesTest, ExportsTheChosenDaysAndCyclists) {
    AddRide(2024050101, 1, 5012024, {{"Distance", 10.0}});
    AddRide(2024050201, 2, 5022024, {{"Distance", 20.0}});
    AddRide(2024050301, 1, 5032024, {{"Distance", 30.0}});
    // With 0, the export covers both cyclists and starts with a Cyclist column. Four rows are the
    // header and three rides; the third row is the ride of cyclist 2.
    const QByteArray all = Export({0, {}, {}}, QStringLiteral("all.csv"));
    CCsvText::Rows rows;
    QString error;
    ASSERT_TRUE(CCsvText::Parse(all, &rows, &error));
    ASSERT_EQ(rows.values.size(), 4);
    EXPECT_EQ(rows.values[0].first(), "Cyclist");
    EXPECT_EQ(rows.values[2].mid(0, 2), QStringList({"Sam", "2024-05-02"}));

    // For cyclist 1 from 2 to 3 May, only the ride of 3 May is left: the ride of 2 May is cyclist
    // 2's, and 1 May is before the range. The last day is included.
    const QByteArray some =
        Export({1, QDate(2024, 5, 2), QDate(2024, 5, 3)}, QStringLiteral("some.csv"));
    ASSERT_TRUE(CCsvText::Parse(some, &rows, &error));
    ASSERT_EQ(rows.values.size(), 2);
    EXPECT_EQ(rows.values[1].mid(0, 1), QStringList({"2024-05-03"}));
    EXPECT_EQ(rows.values[1][5], "30.00");
}

TEST_F(CsvRidesTest, AFullDiskLeavesTheEarlierExportWhole) {
    // 400 rides make a file big enough for a failure halfway through to fall in the middle of the
    // rows.
    GenerateLog(400);
    const QByteArray first = Export({1, {}, {}}, QStringLiteral("log.csv"));
    WriteFailureOff off;
    // Writing the same rides again fails with ENOSPC once half of the first export's size has been
    // written.
    platform::SetWriteFailureAfter(first.size() / 2, ENOSPC);
    const QString path = env.FilePath(QStringLiteral("log.csv"));
    CCsvFile out(path);
    QString error;
    ASSERT_TRUE(out.Open(&error));
    const bool written =
        CRideCsvExport::Write(QString::fromLatin1(kConnect), {1, {}, {}}, units, out, {}, &error) &&
        out.Commit(&error);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("Cannot write %1: disk full").arg(path));
    // The earlier export must still be there, byte for byte.
    EXPECT_EQ(ReadAllOf(path), first);
    // filter matches any name that contains "log.csv", so a leftover file whose name contains it
    // would raise the count above one.
    EXPECT_EQ(QDir(env.FilePath(QString())).entryList(QDir::Files).filter("log.csv").size(), 1);
}

TEST_F(CsvRidesTest, ReadsTheLogsOfOtherProgramsByTheirHeaders) {
    const QString path = env.FilePath(QStringLiteral("other.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Activity Date,Moving Time,distance_km,Elevation Gain (m),AVG HR,Max Heart Rate,"
            "Calories,Gear,Description\n"
            "2024-05-31 07:30:00,1:30:00,42.195,350,140,172,900,Roadie,\"Tour, \"\"fast\"\"\"\n"
            "2024-06-01T18:05,0:45,12.5,,,,,Commuter,\n"
            "2024-06-02,1:00:00,10,,,,,,no start time\n"
            "2024-06-03 08:00,1:00:00,ten,,,,,,\n"
            "2024-06-04 08:00,1:00:00,10,,300,,,,\n"
            "2024-02-30 08:00,1:00:00,10,,,,,,\n");
    f.close();
    const RideFile file = CRideFileReader::Read(path, units);
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    // Description is taken as the notes, as tour.notes shows, while Gear is the only column left
    // out.
    EXPECT_EQ(file.ignoredColumns, QStringList({"Gear"}));
    EXPECT_EQ(file.refusedRows,
              QStringList({"line 4: the row has no start date and time",
                           "line 5: the distance ten is not a number",
                           "line 6: the average heart rate 300 is not a whole number from 0 to 255",
                           "line 7: the start date 2024-02-30 is not a real date"}));
    ASSERT_EQ(file.rides.size(), 2);
    const ImportedRide& tour = file.rides[0];
    EXPECT_EQ(WallClock(tour.start), WallClock({2024, 5, 31}, {7, 30}));
    // The finish is the start plus the moving time: 7:30 and 1:30:00 give 9:00.
    EXPECT_EQ(WallClock(tour.finish), WallClock({2024, 5, 31}, {9, 0}));
    EXPECT_EQ(tour.ridingSeconds, 5400);
    EXPECT_NEAR(tour.distanceMeters, 42195, 1e-6);
    EXPECT_NEAR(*tour.ascentMeters, 350, 1e-6);
    EXPECT_EQ(tour.heartRateAvg, 140);
    EXPECT_EQ(tour.heartRateMax, 172);
    EXPECT_EQ(tour.calories, 900);
    EXPECT_EQ(tour.notes, QStringLiteral("Tour, \"fast\""));
    EXPECT_EQ(tour.line, 2);
    // "0:45" is read as hours and minutes: 18:05 plus 45 minutes gives 18:50.
    EXPECT_EQ(WallClock(file.rides[1].finish), WallClock({2024, 6, 1}, {18, 50}));
    EXPECT_FALSE(file.rides[1].heartRateAvg);

    // Each refused row shows in the import, beside the rides stored.
    QStringList fates;
    for (const ImportRow& row : Import(file))
        fates << QStringLiteral("%1 %2").arg(int(row.fate)).arg(row.reason);
    // Six rows: the two rides and the four rows the reader refused.
    EXPECT_EQ(fates.size(), 6);
    EXPECT_EQ(fates.filter(QStringLiteral("imported as ride")).size(), 2);
    EXPECT_EQ(RideCount(), 2);
    // The ID is the start day plus ride number 01.
    EXPECT_EQ(RideValue(2024053101, "Notes").toString(), "Tour, \"fast\"");
}

TEST_F(CsvRidesTest, RefusesWholeFilesItCannotReadSafely) {
    const struct {
        const char* what;
        QByteArray text;
        const char* error;
    } cases[] = {
        {"day first with slashes", "Date,Start,Distance\n5/4/2024,08:00,10\n13/4/2024,08:00,12\n",
         "the dates can be read month first or day first (13/4/2024 is day first): please write "
         "them as YYYY-MM-DD and import the file again"},
        {"no dates", "Distance,Notes\n10,x\n",
         "no column of the header row names the rides' dates (Date)"},
        {"unknown unit", "Date,Start,Distance (furlongs)\n2024-05-01,08:00,80\n",
         "the unit of the column Distance (furlongs) is not one the log knows"},
        {"header only", "Date,Start\r\n", "the file holds no rides, only its header row"},
    };
    // Each case must give its exact message and no rides at all.
    for (const auto& c : cases) {
        const RideFile file =
            CRideFileReader::FromBytes(c.text, QStringLiteral("/tmp/log.csv"), units);
        EXPECT_EQ(file.error, QString::fromUtf8(c.error)) << c.what;
        EXPECT_TRUE(file.rides.isEmpty()) << c.what;
    }
    // The other date forms, and a file whose "/" dates all read month first.
    const RideFile mixed = CRideFileReader::FromBytes(
        "Date,Start\n5/4/2024,08:00\n31.5.2024,08:00\n2024-06-01,08:00\n",
        QStringLiteral("/tmp/log.csv"), units);
    ASSERT_EQ(mixed.rides.size(), 3) << mixed.error.toStdString();
    EXPECT_EQ(mixed.rides[0].start.date(), QDate(2024, 5, 4));
    EXPECT_EQ(mixed.rides[1].start.date(), QDate(2024, 5, 31));
}

TEST_F(CsvRidesTest, ANoteLongerThanTheLogHoldsIsRefusedNotCut) {
    // The first row's note is exactly kMaxLength long; the second's is one character longer.
    const QByteArray fits(CRideNotes::kMaxLength, 'a');
    const QByteArray text =
        "Date,Start,Notes\n2024-05-01,08:00," + fits + "\n2024-05-02,08:00," + fits + "b\n";
    const RideFile file = CRideFileReader::FromBytes(text, env.FilePath("notes.csv"), units);
    // The reader keeps both rides; the overlong note is refused only when the rides are imported.
    ASSERT_EQ(file.rides.size(), 2);
    const QList<ImportRow> rows = Import(file);
    EXPECT_EQ(rows[0].fate, ImportFate::Imported);
    EXPECT_EQ(rows[1].fate, ImportFate::Refused);
    EXPECT_EQ(rows[1].reason, QStringLiteral("notes longer than 1275 characters"));
    EXPECT_EQ(RideCount(), 1);
    // A note of kMaxLength characters fills NotesExt4 with 255 of its characters.
    EXPECT_EQ(RideValue(2024050101, "NotesExt4").toString(), QString(255, u'a'));
}

TEST_F(CsvRidesTest, TakesTheClockTimesAsWrittenInAnyZoneAndRefusesADistanceNoRideReaches) {
    // A rider in New Zealand: a start written with PM, alone and beside its date; one in the hour
    // the spring change skips (the log holds the rider's clock, not a zone's); and a distance
    // beyond any ride's, which would blank every total it joined.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Pacific/Auckland");
    tzset();
    const RideFile file =
        CRideFileReader::FromBytes("Date,Start,Distance (km),Moving Time\n"
                                   "2026-11-27,6:15 PM,55.25,2:05:10\n"
                                   "2026-11-28 7:05 am,,20,1:00:00\n"
                                   "2026-09-27,02:30:00,30,1:00:00\n"
                                   "2026-12-01,08:00,99999999999999999999,1:00:00\n",
                                   env.FilePath("clock.csv"), units);
    const QList<ImportRow> rows = Import(file);
    QStringList fates;
    for (const ImportRow& row : rows)
        fates << row.reason;
    // Restored before any check. When TZ was unset, qputenv leaves it set but empty, so it is
    // unset again.
    qputenv("TZ", zone);
    if (zone.isEmpty())
        qunsetenv("TZ");
    tzset();
    EXPECT_TRUE(file.refusedRows.isEmpty()) << file.refusedRows.join(u'|').toStdString();
    EXPECT_EQ(fates,
              QStringList({"imported as ride 2026112701", "imported as ride 2026112801",
                           "imported as ride 2026092701", "a distance of more than 100000 miles"}));
    // Ordered by ID, so the September ride comes first. 6:15 PM is stored as 181500 and ends
    // 2:05:10 later, at 202010 (7510 s). The date with its time in one cell and an empty Start
    // gives 70500. The start in the skipped hour keeps 02:30:00 as written.
    EXPECT_EQ(Rides(QStringLiteral("ID, StartTime, FinishTime, RidingTime")),
              QList<QVariantList>({{2026092701, 23000, 33000, 3600},
                                   {2026112701, 181500, 202010, 7510},
                                   {2026112801, 70500, 80500, 3600}}));
}

TEST_F(CsvRidesTest, RefusesADayTheLogCannotHold) {
    // The log's days run from 1900 to 9999, as its date fields take them; a row outside them is
    // refused, the rows inside are taken.
    const RideFile file = CRideFileReader::FromBytes("Date,Start,Distance\n"
                                                     "1899-12-31,08:00,10\n"
                                                     "0001-01-01,08:00,10\n"
                                                     "1900-01-01,08:00,10\n"
                                                     "2024-02-29,08:00,10\n",
                                                     env.FilePath("days.csv"), units);
    EXPECT_EQ(file.refusedRows,
              QStringList({"line 2: the start date 1899-12-31 is not a day the log holds (the "
                           "years 1900 to 9999)",
                           "line 3: the start date 0001-01-01 is not a day the log holds (the "
                           "years 1900 to 9999)"}));
    ASSERT_EQ(file.rides.size(), 2);
    EXPECT_EQ(file.rides[0].start.date(), QDate(1900, 1, 1));
    // 29 February 2024 is a real leap day and is taken.
    EXPECT_EQ(file.rides[1].start.date(), QDate(2024, 2, 29));
}
