// Rides from device files: decoding 1,000 two-hour FIT activities sampled every second with our
// decoder, the same files decoded by the official FIT SDK for JavaScript through node as the
// yardstick (bench/fit: run `npm install` there first; skipped without it), importing the
// 1,000 rides into a generated log of 10,000 rides, and what the import does before its dialog
// opens for a folder of 500 copies of one FIT or GPX file, and reading different GPX tracks. The
// files are written once per run into a temporary folder.
#include "bench/BenchDatabases.h"
#include "bench/RideLogGenerator.h"
#include "platform/DataSource.h"
#include "rides/import/FitDecoder.h"
#include "rides/import/RideFileReader.h"
#include "rides/import/RideImporter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kFiles = 1000;
constexpr int kSeconds = 2 * 3600;
constexpr int kLogRides = 10000;

// A little-endian FIT writer for the benchmark's activities.
class FitWriter {
public:
    void Define(int local, int global, std::initializer_list<std::array<int, 3>> fields) {
        m_data += char(0x40 | local);
        m_data += char(0);
        m_data += char(0); // little-endian
        Put(global, 2);
        m_data += char(fields.size());
        for (const auto& [number, size, type] : fields) {
            m_data += char(number);
            m_data += char(size);
            m_data += char(type);
        }
    }
    void Start(int local) { m_data += char(local); }
    void Put(quint64 value, int size) {
        for (int i = 0; i < size; ++i)
            m_data += char((value >> (8 * i)) & 0xFF);
    }
    QByteArray File() const {
        QByteArray file(14, '\0');
        file[0] = 14;
        file[1] = 0x20;
        for (int i = 0; i < 4; ++i)
            file[4 + i] = char((quint32(m_data.size()) >> (8 * i)) & 0xFF);
        file.replace(8, 4, ".FIT");
        const quint16 header = fit::CFitDecoder::Crc(QByteArrayView(file).first(12));
        file[12] = char(header & 0xFF);
        file[13] = char(header >> 8);
        file += m_data;
        const quint16 crc = fit::CFitDecoder::Crc(file);
        file += char(crc & 0xFF);
        file += char(crc >> 8);
        return file;
    }

private:
    QByteArray m_data;
};

// Two hours at one record a second: time, position, distance, altitude, speed, heart rate,
// cadence, power and temperature, as a cycling computer writes them; then lap, session and
// activity.
QByteArray Activity(int index) {
    const quint32 start = quint32(
        QDateTime(QDate(2025, 1, 1).addDays(index), QTime(7, 0), Qt::UTC).toSecsSinceEpoch() -
        fit::kEpochUnixSeconds);
    FitWriter w;
    w.Define(0, 0, {{{0, 1, 0}}, {{4, 4, 0x86}}});
    w.Start(0);
    w.Put(4, 1);
    w.Put(start, 4);
    w.Define(1, 20,
             {{{253, 4, 0x86}},
              {{0, 4, 0x85}},
              {{1, 4, 0x85}},
              {{5, 4, 0x86}},
              {{2, 2, 0x84}},
              {{6, 2, 0x84}},
              {{3, 1, 0x02}},
              {{4, 1, 0x02}},
              {{7, 2, 0x84}},
              {{13, 1, 0x01}}});
    double distance = 0;
    for (int i = 0; i < kSeconds; ++i) {
        const double speed = 7 + 2 * std::sin(i / 60.0);
        distance += speed;
        w.Start(1);
        w.Put(start + i, 4);
        w.Put(quint32(qint32(560000000 + i * 50)), 4);
        w.Put(quint32(qint32(100000000 + i * 40)), 4);
        w.Put(quint32(distance * 100), 4);
        w.Put(quint32((300 + 50 * std::sin(i / 300.0) + 500) * 5), 2);
        w.Put(quint32(speed * 1000), 2);
        w.Put(130 + i % 30, 1);
        w.Put(85 + i % 10, 1);
        w.Put(200 + i % 50, 2);
        w.Put(quint8(15 + i / 1200), 1);
    }
    const quint32 end = start + kSeconds - 1;
    w.Define(2, 18,
             {{{253, 4, 0x86}},
              {{2, 4, 0x86}},
              {{7, 4, 0x86}},
              {{8, 4, 0x86}},
              {{9, 4, 0x86}},
              {{11, 2, 0x84}},
              {{16, 1, 0x02}},
              {{17, 1, 0x02}},
              {{22, 2, 0x84}}});
    w.Start(2);
    for (quint64 v : {quint64(end), quint64(start), quint64((kSeconds - 1) * 1000),
                      quint64((kSeconds - 1) * 1000)})
        w.Put(v, 4);
    w.Put(quint32(distance * 100), 4);
    w.Put(1500, 2);
    w.Put(144, 1);
    w.Put(159, 1);
    w.Put(620, 2);
    w.Define(3, 34, {{{253, 4, 0x86}}, {{5, 4, 0x86}}});
    w.Start(3);
    w.Put(end, 4);
    w.Put(end + 3600, 4);
    return w.File();
}

// The folder of the activities, written on first use and kept for the run.
const QString& ActivityFolder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        for (int i = 0; i < kFiles; ++i) {
            QFile f(dir.filePath(QStringLiteral("ride-%1.fit").arg(i, 4, 10, QLatin1Char('0'))));
            if (!f.open(QIODevice::WriteOnly) || f.write(Activity(i)) < 0)
                qFatal("Could not write the benchmark's FIT files");
        }
        written = true;
    }
    static const QString path = dir.path();
    return path;
}

QStringList ActivityFiles() {
    return CRideFileReader::RideFilesIn({ActivityFolder()});
}

void DecodeOurs(benchmark::State& state) {
    const QStringList files = ActivityFiles();
    qint64 rides = 0;
    for (auto _ : state) {
        for (const QString& path : files) {
            const RideFile file = CRideFileReader::Read(path);
            if (!file.error.isEmpty()) {
                state.SkipWithError(qPrintable(file.error));
                return;
            }
            rides += file.rides.size();
        }
    }
    state.counters["rides"] = benchmark::Counter(double(rides), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DecodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The official SDK's time for the same files, as the script measures it (node's start-up left
// out).
void DecodeJsSdk(benchmark::State& state) {
    const QString script = QStringLiteral(CRANKSHEET_SOURCE_DIR "/bench/fit/decode-js.mjs");
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() ||
        !QDir(QStringLiteral(CRANKSHEET_SOURCE_DIR "/bench/fit/node_modules/@garmin/fitsdk"))
             .exists()) {
        state.SkipWithError("node or the FIT SDK is missing: run npm install in bench/fit");
        return;
    }
    const QString folder = ActivityFolder();
    for (auto _ : state) {
        QProcess run;
        run.setWorkingDirectory(QStringLiteral(CRANKSHEET_SOURCE_DIR "/bench/fit"));
        run.start(node, {script, folder});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) {
            state.SkipWithError(qPrintable(QString::fromUtf8(run.readAllStandardError())));
            return;
        }
        const QJsonObject result = QJsonDocument::fromJson(run.readAllStandardOutput()).object();
        state.SetIterationTime(result.value(QStringLiteral("seconds")).toDouble());
        state.counters["rides"] = result.value(QStringLiteral("sessions")).toDouble();
    }
}
BENCHMARK(DecodeJsSdk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The same two hours as a GPX 1.1 track with the usual heart-rate, cadence and temperature
// extension, as a platform exports it.
QByteArray GpxActivity(int index) {
    const QDateTime start(QDate(2025, 1, 1).addDays(index), QTime(7, 0), Qt::UTC);
    QByteArray gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<gpx version=\"1.1\" creator=\"bench\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\" "
                     "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n"
                     "<trk><name>Ride</name><trkseg>\n";
    for (int i = 0; i < kSeconds; ++i) {
        gpx += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele><time>%4</time>"
                              "<extensions><gpxtpx:TrackPointExtension><gpxtpx:atemp>%5"
                              "</gpxtpx:atemp><gpxtpx:hr>%6</gpxtpx:hr><gpxtpx:cad>%7</gpxtpx:cad>"
                              "</gpxtpx:TrackPointExtension></extensions></trkpt>\n")
                   .arg(47.0 + i * 0.00005, 0, 'f', 7)
                   .arg(8.0 + i * 0.00004, 0, 'f', 7)
                   .arg(300 + 50 * std::sin(i / 300.0), 0, 'f', 1)
                   .arg(start.addSecs(i).toString(Qt::ISODate))
                   .arg(15 + i / 1200)
                   .arg(130 + i % 30)
                   .arg(85 + i % 10)
                   .toUtf8();
    }
    return gpx + "</trkseg></trk>\n</gpx>\n";
}

// Reading 20 different two-hour GPX tracks: the XML reader's own speed.
void ReadGpxTracks(benchmark::State& state) {
    static QTemporaryDir tracks;
    QStringList files;
    for (int i = 0; i < 20; ++i) {
        files << tracks.filePath(QStringLiteral("track-%1.gpx").arg(i, 2, 10, QLatin1Char('0')));
        QFile f(files.last());
        const QByteArray bytes = GpxActivity(i);
        if (!f.exists() && (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()))
            qFatal("Could not write the benchmark's GPX files");
    }
    for (auto _ : state) {
        const QList<RideFile> read = CRideFileReader::ReadAll(files);
        if (read.size() != files.size() || !read.constFirst().error.isEmpty()) {
            state.SkipWithError("a track was not read");
            return;
        }
    }
}
BENCHMARK(ReadGpxTracks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// What the import does before its dialog appears, for 500 copies of one two-hour activity (a
// folder of duplicates) and a log of 10,000 rides: reading every file and planning every ride.
void ReadAndPlanDuplicates(benchmark::State& state) {
    constexpr int kCopies = 500;
    static QTemporaryDir copies;
    const bool gpx = state.range(0) == 1;
    const QByteArray bytes = gpx ? GpxActivity(0) : Activity(0);
    for (int i = 0; i < kCopies; ++i) {
        QFile f(copies.filePath(
            QStringLiteral("copy-%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(gpx ? "gpx" : "fit")));
        if (!f.exists() && (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()))
            qFatal("Could not write the benchmark's FIT files");
    }
    RideLogParams params;
    params.rides = kLogRides;
    params.cyclists = 1;
    params.years = 20;
    const QString connect = BenchConnect(BenchDatabase(QStringLiteral("import-log"), params));
    QStringList files = CRideFileReader::RideFilesIn({copies.path()});
    files = files.filter(gpx ? QStringLiteral(".gpx") : QStringLiteral(".fit"));
    for (auto _ : state) {
        CRideImporter importer(connect, 1);
        const QList<RideFile> read = CRideFileReader::ReadAll(files);
        QList<ImportRow> rows;
        QString error;
        if (!importer.Plan(read, &rows, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(ReadAndPlanDuplicates)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// Reading, planning and storing the 1,000 rides in a log of 10,000 rides of the same cyclist,
// with the usage accounting on the equipment of the cyclist's last ride.
void ImportIntoLog(benchmark::State& state) {
    QTemporaryDir dir;
    const QString master = dir.filePath(QStringLiteral("log.mdb"));
    RideLogParams params;
    params.rides = kLogRides;
    params.cyclists = 1;
    params.years = 20;
    QString error;
    if (!CRideLogGenerator::CreateDatabase(master, params, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QStringList files = ActivityFiles();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = dir.filePath(QStringLiteral("copy-%1.mdb").arg(round++));
        QFile::copy(master, path);
        const QString connect = QStringLiteral("DBQ={%1}").arg(path);
        state.ResumeTiming();

        CRideImporter importer(connect, 1);
        QList<RideFile> read;
        for (const QString& file : files)
            read << CRideFileReader::Read(file);
        QList<ImportRow> rows;
        RideEquipment equipment;
        if (!importer.Plan(read, &rows, &error) ||
            !importer.LastRideEquipment(&equipment, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        int stored = 0;
        for (ImportRow& row : rows) {
            importer.Import(&row, equipment);
            stored += row.fate == ImportFate::Imported;
        }
        if (stored != kFiles) {
            state.SkipWithError("not every ride was imported");
            return;
        }
        state.PauseTiming();
        platform::CloseAllConnections();
        state.ResumeTiming();
    }
}
BENCHMARK(ImportIntoLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
