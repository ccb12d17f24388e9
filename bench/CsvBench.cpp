// CSV files: the export of 100,000 rides of one cyclist beside a plain one (the same columns read
// with the SQLite C API and written with a plain CSV writer, with the same text forms and the same
// sync to the disk); and the import of a 10,000-row CSV ride log into a log of 100,000 rides, each
// row stored in its own transaction with its usage (time per ride in the "ride" counter; the
// device-file import's is bench_fit_import's ImportIntoLog).
#include "bench/BenchDatabases.h"
#include "core/CsvFile.h"
#include "core/UnitPrefs.h"
#include "platform/DataSource.h"
#include "rides/RideCsvExport.h"
#include "rides/import/RideFileReader.h"
#include "rides/import/RideImporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

// The size of the generated log, and also the rows each export iteration is counted as writing in
// SetItemsProcessed, whatever its query actually returns.
constexpr int kLogRides = 100000;
// The rows CsvLog writes; ImportCsvIntoLog checks the planned row count against it.
constexpr int kCsvRows = 10000;

// ExportRides connects to this log, PlainExport opens its file directly with SQLite, and
// ImportCsvIntoLog imports only into copies of it, so this file is never written by the import.
const QString& LogDatabase() {
    RideLogParams params;
    params.rides = kLogRides;
    params.cyclists = 1;
    params.years = 30;
    params.variant = 7;
    return BenchDatabase(QStringLiteral("rides-%1-v7").arg(kLogRides), params);
}

// A function-local static, so one temporary folder outlives every benchmark of the run and is
// removed with it at exit; CsvLog relies on this to reuse import.csv.
QTemporaryDir& Scratch() {
    static QTemporaryDir dir;
    return dir;
}

void ExportRides(benchmark::State& state) {
    const QString connect = BenchConnect(LogDatabase());
    const QString path = Scratch().filePath(QStringLiteral("rides.csv"));
    const CUnitPrefs units;
    for (auto _ : state) {
        CCsvFile out(path);
        QString error;
        // Open, Write and Commit run in that order, and the chain stops at the first failure,
        // leaving that step's message in error for the skip.
        if (!out.Open(&error) ||
            !CRideCsvExport::Write(connect, {1, {}, {}}, units, out, {}, &error) ||
            !out.Commit(&error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    platform::CloseConnection(connect);
    state.SetItemsProcessed(state.iterations() * kLogRides);
}
// Real time, because much of an export is spent in file writes and the sync to disk, which CPU
// time would not count.
BENCHMARK(ExportRides)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A value in double quotes with its quotes doubled when it holds a comma, a quote or a line break.
void PlainField(std::string& out, const char* text, int size) {
    // The scan stops at the first special character; for example a"b is written as "a""b", and
    // Loop 3, windy is written as "Loop 3, windy".
    bool quote = false;
    for (int i = 0; i < size && !quote; ++i)
        quote = text[i] == ',' || text[i] == '"' || text[i] == '\n' || text[i] == '\r';
    if (!quote) {
        out.append(text, size_t(size));
        return;
    }
    out += '"';
    for (int i = 0; i < size; ++i) {
        if (text[i] == '"')
            out += '"';
        out += text[i];
    }
    out += '"';
}

void PlainExport(benchmark::State& state) {
    const QByteArray path = LogDatabase().toUtf8();
    const QByteArray target = Scratch().filePath(QStringLiteral("plain.csv")).toUtf8();
    sqlite3* handle = nullptr;
    // SQLite may hand back a handle even when the open fails, so its message is read and the
    // handle closed before returning.
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return;
    }
    const char* sql =
        "SELECT StartDate, StartTime, FinishDate, FinishTime, RidingTime, Distance, "
        "ElevationGain, HeartRateAvg, HeartRateMax, HeartRateMin, CaloriesBurned, StartTemp, "
        "MaxTemp, EndTemp, Notes, NotesExt, NotesExt2, NotesExt3, NotesExt4 FROM Rides "
        "WHERE ID >= ? AND ID < ? AND CyclistID = 1 ORDER BY ID";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(handle));
            break;
        }
        // The bounds 0 and the largest qint64 make the ID range cover every row, keeping the
        // statement's form the same as a ranged query.
        sqlite3_bind_int64(stmt, 1, 0);
        sqlite3_bind_int64(stmt, 2, std::numeric_limits<qint64>::max());
        std::FILE* file = std::fopen(target.constData(), "wb");
        std::string row;
        char buffer[64];
        row = "Date,Start,Finish Date,Finish,Riding Time,Distance (mi),Elevation Gain (ft),Avg "
              "HR,Max HR,Min HR,Calories,Start Temp (F),Max Temp (F),End Temp (F),Notes\r\n";
        std::fwrite(row.data(), 1, row.size(), file);
        // Dates are stored as one integer of the form MMDDYYYY: 6152024 gives month 6, day 15 and
        // year 2024, written as 2024-06-15.
        auto date = [&](int column) {
            const int n = sqlite3_column_int(stmt, column);
            row.append(buffer, size_t(std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d,",
                                                    n % 10000, n / 1000000, n / 10000 % 100)));
        };
        // Times of day are stored as HHMMSS: 71500 is written as 07:15:00.
        auto clock = [&](int column) {
            const int n = sqlite3_column_int(stmt, column);
            row.append(buffer, size_t(std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d,",
                                                    n / 10000, n / 100 % 100, n % 100)));
        };
        auto number = [&](const char* form, double value) {
            row.append(buffer, size_t(std::snprintf(buffer, sizeof buffer, form, value)));
        };
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            row.clear();
            date(0);
            clock(1);
            date(2);
            clock(3);
            // The riding time is in seconds and is written as hours without padding: 4530 gives
            // 1:15:30.
            const int riding = sqlite3_column_int(stmt, 4);
            row.append(buffer, size_t(std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d,",
                                                    riding / 3600, riding / 60 % 60, riding % 60)));
            number("%.2f,", sqlite3_column_double(stmt, 5));
            number("%.1f,", sqlite3_column_double(stmt, 6));
            for (int c = 7; c <= 10; ++c)
                row.append(buffer, size_t(std::snprintf(buffer, sizeof buffer, "%d,",
                                                        sqlite3_column_int(stmt, c))));
            for (int c = 11; c <= 13; ++c) {
                const double t = sqlite3_column_double(stmt, c);
                // A value not above -9999 leaves the field empty, but the comma is still written
                // so the columns stay aligned.
                if (t > -9999)
                    number("%.1f", t);
                row += ',';
            }
            std::string notes;
            // The five note columns are joined into one Notes field; a NULL column adds nothing,
            // since its text is replaced by an empty string and its byte count is 0.
            for (int c = 14; c <= 18; ++c)
                notes.append(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)) ?: "",
                             size_t(sqlite3_column_bytes(stmt, c)));
            PlainField(row, notes.data(), int(notes.size()));
            row += "\r\n";
            std::fwrite(row.data(), 1, row.size(), file);
        }
        sqlite3_finalize(stmt);
        // The writes are flushed and synced before closing, so the timed iteration includes
        // getting the file onto the disk.
        std::fflush(file);
        fsync(fileno(file));
        std::fclose(file);
    }
    sqlite3_close(handle);
    state.SetItemsProcessed(state.iterations() * kLogRides);
}
BENCHMARK(PlainExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A ride log of 10,000 rows from another program, its days after those of the log; rides that
// follow each other differ in distance, so none is taken for another timed in another zone.
QString CsvLog() {
    // The file is built only once per run; later calls return the existing one.
    const QString path = Scratch().filePath(QStringLiteral("import.csv"));
    if (QFile::exists(path))
        return path;
    QByteArray text = "Date,Start,Moving Time,Distance (km),Elevation Gain (m),Avg HR,Max HR,"
                      "Calories,Notes\r\n";
    for (int i = 0; i < kCsvRows; ++i) {
        // Two rows per day: even rows start at 07:15 and odd rows at 17:15. Row 1 has a moving
        // time of 1:23:00 and a distance of 27.1, while row 0 has 20.0.
        const QDate day = QDate(2025, 1, 1).addDays(i / 2);
        text += QStringLiteral("%1,%2:15:00,1:%3:00,%4.%5,%6,%7,%8,%9,\"Loop %10, windy\"\r\n")
                    .arg(day.toString(Qt::ISODate))
                    .arg(i % 2 ? 17 : 7, 2, 10, QLatin1Char('0'))
                    .arg(10 + i * 13 % 50)
                    .arg(20 + i * 7 % 40)
                    .arg(i % 10)
                    .arg(100 + i % 700)
                    .arg(120 + i % 40)
                    .arg(160 + i % 30)
                    .arg(400 + i % 900)
                    .arg(i)
                    .toUtf8();
    }
    QFile f(path);
    // A short or failed write ends the whole run, since every later import would read a broken
    // log.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("Could not write the benchmark's CSV file");
    return path;
}

void ImportCsvIntoLog(benchmark::State& state) {
    const QString csv = CsvLog();
    const CUnitPrefs units;
    int round = 0;
    for (auto _ : state) {
        // Each round copies the log under a new name, so every import meets the same 100,000
        // rides; the copy time is kept out of the measurement.
        state.PauseTiming();
        const QString path = Scratch().filePath(QStringLiteral("copy-%1.mdb").arg(round++));
        QFile::remove(path);
        QFile::copy(LogDatabase(), path);
        const QString connect = BenchConnect(path);
        state.ResumeTiming();

        CRideImporter importer(connect, 1);
        const QList<RideFile> read = {CRideFileReader::Read(csv, units)};
        QList<ImportRow> rows;
        RideEquipment equipment;
        QString error;
        // Planning must succeed before the last ride's equipment is looked up; that one equipment
        // set is then used for every imported row.
        if (!importer.Plan(read, &rows, &error) ||
            !importer.LastRideEquipment(&equipment, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        for (ImportRow& row : rows) {
            importer.Import(&row, equipment);
            // Any row that is not imported ends the benchmark with that row's reason.
            if (row.fate != ImportFate::Imported) {
                state.SkipWithError(
                    qPrintable(QStringLiteral("a row was not imported: ") + row.reason));
                return;
            }
        }
        if (rows.size() != kCsvRows) {
            state.SkipWithError("not every row was read");
            return;
        }
        // The connection is closed before its file is removed, outside the timed part.
        state.PauseTiming();
        platform::CloseConnection(connect);
        QFile::remove(path);
        state.ResumeTiming();
    }
    // An iteration-invariant rate divides 10,000 by the time, and inverting it gives the time per
    // ride: 10,000 rides in 20 s is reported as 2 ms.
    state.counters["ride"] =
        benchmark::Counter(double(kCsvRows), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
// A single iteration, since each one copies a 100,000-ride log and stores 10,000 rides.
BENCHMARK(ImportCsvIntoLog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
