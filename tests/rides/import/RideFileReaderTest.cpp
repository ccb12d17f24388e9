// The rides read from FIT, TCX and GPX files, and the one-line refusals of bad files.
#include "rides/import/RideFileReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString FixturePath(const char* name) {
    return QStringLiteral(CRANKSHEET_FIXTURES "/rides/") + QLatin1String(name);
}

ImportedRide OnlyRide(const char* name) {
    const RideFile file = CRideFileReader::Read(FixturePath(name));
    EXPECT_TRUE(file.error.isEmpty()) << name << ": " << file.error.toStdString();
    EXPECT_EQ(file.rides.size(), 1) << name;
    return file.rides.value(0);
}

QDateTime LocalOf(const char* utc) {
    return QDateTime::fromString(QLatin1String(utc), Qt::ISODate).toLocalTime();
}

} // namespace

TEST(RideFileReader, FitRideTakesTheSessionTotalsAndTheDevicesLocalTime) {
    const ImportedRide ride = OnlyRide("morning-ride.fit");
    // The activity records a local time two hours ahead of UTC.
    // Its wall clock, whatever this machine's zone.
    EXPECT_EQ(ride.start.date(), QDate(2024, 5, 18));
    EXPECT_EQ(ride.start.time(), QTime(9, 30, 0));
    EXPECT_EQ(ride.finish.date(), QDate(2024, 5, 18));
    EXPECT_EQ(ride.finish.time(), QTime(9, 44, 59));
    EXPECT_NEAR(ride.distanceMeters, 5550.34, 0.005);
    EXPECT_EQ(ride.ridingSeconds, 839); // timer time, not the elapsed 899
    EXPECT_EQ(ride.ascentMeters, 61.0);
    EXPECT_EQ(ride.heartRateMax, 151);
    EXPECT_EQ(ride.heartRateAvg, 123);
    EXPECT_EQ(ride.heartRateMin, 95);
    EXPECT_EQ(ride.calories, 212);
    EXPECT_EQ(ride.startTempC, 14.0);
    EXPECT_EQ(ride.maxTempC, 21.0);
    EXPECT_EQ(ride.endTempC, 21.0);
    EXPECT_EQ(ride.sourceFile, FixturePath("morning-ride.fit"));
}

TEST(RideFileReader, FitRideWithoutAscentOrMinimumTakesThemFromTheRecords) {
    for (const char* name : {"big-endian.fit", "big-endian-compressed.fit"}) {
        SCOPED_TRACE(name);
        const ImportedRide ride = OnlyRide(name);
        EXPECT_EQ(ride.start, LocalOf("2024-05-19T06:00:00Z"));
        EXPECT_EQ(ride.finish, LocalOf("2024-05-19T06:09:58Z"));
        EXPECT_EQ(ride.ridingSeconds, 578);
        EXPECT_NEAR(ride.distanceMeters, 3702.66, 0.005);
        ASSERT_TRUE(ride.ascentMeters);
        // The altitude climbs from 120 m to its top of 150 m within the ride.
        EXPECT_GT(*ride.ascentMeters, 25);
        EXPECT_LT(*ride.ascentMeters, 40);
        EXPECT_EQ(ride.heartRateMin, 98);
        EXPECT_EQ(ride.heartRateMax, 151);
        EXPECT_EQ(ride.startTempC, 14.0);
        EXPECT_EQ(ride.maxTempC, 16.0);
        EXPECT_EQ(ride.endTempC, 16.0);
    }
}

TEST(RideFileReader, TcxRideAddsItsLaps) {
    const ImportedRide ride = OnlyRide("evening-ride.tcx");
    EXPECT_EQ(ride.start, LocalOf("2024-06-02T17:05:00Z"));
    EXPECT_EQ(ride.finish, LocalOf("2024-06-02T17:25:00Z"));
    EXPECT_EQ(ride.distanceMeters, 6500);
    EXPECT_EQ(ride.ridingSeconds, 900);
    EXPECT_EQ(ride.calories, 170);
    EXPECT_EQ(ride.heartRateAvg, 134); // weighted by the laps' times
    EXPECT_EQ(ride.heartRateMax, 158);
    EXPECT_EQ(ride.heartRateMin, 110);
    ASSERT_TRUE(ride.ascentMeters);
    EXPECT_GT(*ride.ascentMeters, 0);
    EXPECT_FALSE(ride.startTempC);
}

TEST(RideFileReader, GpxRideMeasuresItsTrackAndLeavesOutStops) {
    struct Case {
        const char* file;
        const char* start;
        const char* finish;
        double meters;
        qint64 moving;
        int hrMax, hrAvg, hrMin;
        double tempStart, tempMax, tempEnd;
    };
    const Case cases[] = {
        // Two segments: the pause between them is no riding time and no distance.
        {"lake-loop-gpx11.gpx", "2024-06-03T05:00:00Z", "2024-06-03T05:24:00Z", 3335.85, 720, 155,
         129, 100, 12, 15, 14},
        // GPX 1.0 with its extensions inline; eight minutes standing still in the middle.
        {"commute-gpx10.gpx", "2024-06-04T06:30:00Z", "2024-06-04T06:42:00Z", 1111.95, 240, 130,
         110, 90, 9.5, 11, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ImportedRide ride = OnlyRide(c.file);
        EXPECT_EQ(ride.start, LocalOf(c.start));
        EXPECT_EQ(ride.finish, LocalOf(c.finish));
        EXPECT_NEAR(ride.distanceMeters, c.meters, 1.0);
        EXPECT_EQ(ride.ridingSeconds, c.moving);
        EXPECT_EQ(ride.heartRateMax, c.hrMax);
        EXPECT_EQ(ride.heartRateAvg, c.hrAvg);
        EXPECT_EQ(ride.heartRateMin, c.hrMin);
        EXPECT_EQ(ride.startTempC, c.tempStart);
        EXPECT_EQ(ride.maxTempC, c.tempMax);
        EXPECT_EQ(ride.endTempC, c.tempEnd);
        EXPECT_FALSE(ride.calories);
    }
}

TEST(RideFileReader, RefusesBadFilesWithOneLineEach) {
    QTemporaryDir dir;
    auto make = [&](const char* name, const QByteArray& bytes, qint64 size = -1) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        if (size >= 0) {
            EXPECT_TRUE(f.resize(size)); // sparse: takes no room on the disk
        }
        return f.fileName();
    };
    struct Case {
        QString path;
        const char* error;
    };
    const Case cases[] = {
        {FixturePath("bad-truncated.fit"), "cut short"},
        {FixturePath("bad-crc.fit"), "check sum does not match"},
        {FixturePath("bad-no-session.fit"), "no session"},
        {FixturePath("bad-not-a-ride.xml"), "neither GPX nor TCX"},
        {FixturePath("bad-no-track.gpx"), "no track"},
        {FixturePath("bad-broken.tcx"), "not readable XML"},
        {make("empty.fit", {}), "empty"},
        {make("notes.gpx", "just some notes"), "not a FIT, TCX, GPX or CSV file"},
        {make("huge.fit", "\x0e\x20", 3LL * 1024 * 1024 * 1024), "too large"},
        {dir.filePath(QStringLiteral("missing.fit")), "not a file"},
    };
    for (const Case& c : cases) {
        const RideFile file = CRideFileReader::Read(c.path);
        EXPECT_TRUE(file.rides.isEmpty()) << c.path.toStdString();
        EXPECT_TRUE(file.error.contains(QLatin1String(c.error)))
            << c.path.toStdString() << ": " << file.error.toStdString();
        EXPECT_FALSE(file.error.contains(u'\n'));
    }
}

// The files of an import are each read once: a file reached by several paths (a link, "..", the
// file beside its folder) is listed once, and a copy of a file read before is not decoded again
// but holds the same rides under its own name. The reading tells its progress and stops when told.
TEST(RideFileReader, EveryFileIsReadOnceAndTheReadingCanBeStopped) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.fit"));
    const QString copy = dir.filePath(QStringLiteral("b.fit"));
    ASSERT_TRUE(QFile::copy(FixturePath("morning-ride.fit"), first));
    ASSERT_TRUE(QFile::copy(first, copy));
    ASSERT_TRUE(QFile::link(first, dir.filePath(QStringLiteral("link.fit"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QStringList files = CRideFileReader::RideFilesIn(
        {dir.path(), first, dir.filePath(QStringLiteral("sub/../a.fit"))});
    EXPECT_EQ(files, (QStringList{first, copy}));

    QList<std::pair<int, int>> told;
    const QList<RideFile> read = CRideFileReader::ReadAll({first, copy, FixturePath("bad-crc.fit")},
                                                          [&told](int done, int total) {
                                                              told.append({done, total});
                                                              return true;
                                                          });
    EXPECT_EQ(told, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(read.size(), 3);
    ASSERT_EQ(read[1].rides.size(), 1);
    EXPECT_EQ(read[1].path, copy);
    EXPECT_EQ(read[1].rides[0].sourceFile, copy);
    EXPECT_EQ(read[1].rides[0].utcStart, read[0].rides[0].utcStart);
    EXPECT_EQ(read[1].rides[0].distanceMeters, read[0].rides[0].distanceMeters);
    EXPECT_TRUE(read[2].error.contains(QStringLiteral("check sum")));

    const QList<RideFile> stopped = CRideFileReader::ReadAll(
        {first, copy, FixturePath("bad-crc.fit")}, [](int done, int) { return done < 2; });
    EXPECT_EQ(stopped.size(), 2);
}
