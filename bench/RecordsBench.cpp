// Walking a cyclist's rides ("SELECT * FROM Rides WHERE CyclistID = %d ORDER BY ID") and reading
// every column of every row: through the record class, and through the plain SQLite C API as the
// yardstick. Each run uses a generated ride log of 10,000 or 100,000 rides of one cyclist.
#include "bench/BenchDatabases.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "platform/SqliteHandle.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kCyclist = 1;

// One generated database per ride count, made on first use and kept for the run.
const QString& DatabaseFor(int rides) {
    RideLogParams params;
    params.rides = rides;
    params.cyclists = 1;
    params.years = 30;
    params.variant = 7;
    return BenchDatabase(QStringLiteral("rides-%1-v7").arg(rides), params);
}

QString RidesSql() {
    return QString::asprintf("SELECT * FROM Rides WHERE CyclistID = %d ORDER BY ID", kCyclist);
}

// native: read through SQLite's API on the shared connection (the normal case) or through Qt SQL
// alone (what a Qt driver with its own copy of SQLite gets).
void RecordClassWalk(benchmark::State& state, bool native) {
    platform::SetNativeReads(native);
    const QString connect = QStringLiteral("DBQ={%1}").arg(DatabaseFor(int(state.range(0))));
    CCranksheetSet rides(connect);
    const auto& columns = rides.Table().columns;
    qint64 rows = 0;
    for (auto _ : state) {
        double sum = 0.0;
        if (!rides.Open(CRecordset::dynaset, RidesSql())) {
            state.SkipWithError(qPrintable(rides.LastError()));
            break;
        }
        while (!rides.IsEOF()) {
            for (int c = 0; c < int(columns.size()); ++c) {
                switch (columns[c].type) {
                case db::ColumnType::Long:
                    sum += rides.GetLong(c);
                    break;
                case db::ColumnType::Int:
                    sum += rides.GetInt(c);
                    break;
                case db::ColumnType::Byte:
                    sum += rides.GetByte(c);
                    break;
                case db::ColumnType::Bool:
                    sum += rides.GetBool(c);
                    break;
                case db::ColumnType::Double:
                    sum += rides.GetDouble(c);
                    break;
                case db::ColumnType::Text:
                    sum += rides.GetText(c).size();
                    break;
                }
            }
            rides.MoveNext();
            ++rows;
        }
        rides.Close();
        benchmark::DoNotOptimize(sum);
    }
    platform::CloseConnection(connect);
    platform::SetNativeReads(true);
    state.SetItemsProcessed(rows);
}

void PlainSqliteWalk(benchmark::State& state) {
    const QByteArray path = DatabaseFor(int(state.range(0))).toUtf8();
    const QByteArray sql = RidesSql().toUtf8();
    const auto& columns = db::Table(db::TableId::Rides).columns;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        double sum = 0.0;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(handle));
            break;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < int(columns.size()); ++c) {
                switch (columns[c].type) {
                case db::ColumnType::Double:
                    sum += sqlite3_column_double(stmt, c);
                    break;
                case db::ColumnType::Text:
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    sum += sqlite3_column_bytes(stmt, c);
                    break;
                default:
                    sum += sqlite3_column_int(stmt, c);
                    break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(handle);
    state.SetItemsProcessed(rows);
}

BENCHMARK_CAPTURE(RecordClassWalk, native, true)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordClassWalk, qtsql, false)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSqliteWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
