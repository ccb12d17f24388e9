// The statistics engine on generated ride logs, each beside its yardstick:
//   - the all-statistics pass over one cyclist's 10,000 or 100,000 rides (query, read, compute)
//     against one plain SQLite aggregate query computing the same totals, maxima, minima and
//     averages over the same rows;
//   - one calendar month's recomputation (42 days of four statistics and six first/last readings,
//     six weeks and the month of four statistics) on a year of 1,000 rides against a single walk
//     over the same rows reading the same columns.
#include "bench/BenchDatabases.h"
#include "core/DateTimeUtil.h"
#include "core/RideIdRange.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "reports/stats/StatEngine.h"

#include <QDate>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kCyclist = 1;
constexpr int kYearRides = 1000;
constexpr int kYear = 2024;
constexpr int kMonth = 6;
const int kCalendarSlots[] = {0, 1, 77, 2}; // the default calendar lines

// One generated database per (rides, years), made on first use and kept for the run.
QString DatabaseFor(int rides, int years) {
    RideLogParams params;
    params.rides = rides;
    params.cyclists = 1;
    params.years = years;
    params.lastYear = kYear;
    params.variant = 11;
    return BenchDatabase(QStringLiteral("rides-%1-%2-v11").arg(rides).arg(years), params);
}

QString Connect(const QString& path) {
    return BenchConnect(path);
}

// The same statistics as the all-statistics pass computes for the column entries, as SQL
// aggregates: each over the rows whose value passes the presence test.
QByteArray AggregateSql() {
    QStringList parts{QStringLiteral("COUNT(*)")};
    for (const StatEntry& e : CStatCatalogue::Entries()) {
        if (!e.IsColumnEntry() || (e.index >= 10 && e.index <= 14))
            continue;
        const QString column = e.columnName.toString();
        const QString present =
            QStringLiteral("CASE WHEN %1 %2 THEN %1 END")
                .arg(column, e.allowsNegative ? QStringLiteral("> -9999") : QStringLiteral("> 0"));
        const char* fn = e.accumulator == StatAccumulator::Total     ? "SUM"
                         : e.accumulator == StatAccumulator::Maximum ? "MAX"
                         : e.accumulator == StatAccumulator::Minimum ? "MIN"
                                                                     : "AVG";
        parts << QStringLiteral("%1(%2)").arg(QLatin1String(fn), present);
        if (e.accumulator == StatAccumulator::Average || e.accumulator == StatAccumulator::Total)
            parts << QStringLiteral("COUNT(%1)").arg(present);
    }
    return QStringLiteral("SELECT %1 FROM Rides WHERE CyclistID = %2")
        .arg(parts.join(QStringLiteral(", ")))
        .arg(kCyclist)
        .toUtf8();
}

void EngineAllStats(benchmark::State& state) {
    const QString connect = Connect(DatabaseFor(int(state.range(0)), 30));
    const QString sql =
        QString::asprintf("SELECT * FROM Rides WHERE CyclistID = %d ORDER BY ID", kCyclist);
    CUnitPrefs units;
    CCranksheetSet rides(connect);
    StatResults results;
    for (auto _ : state) {
        if (!rides.Open(CRecordset::dynaset, sql)) {
            state.SkipWithError(qPrintable(rides.LastError()));
            break;
        }
        CStatEngine engine(units);
        engine.AttachRides(&rides);
        if (!engine.AllStats(results)) {
            state.SkipWithError(qPrintable(engine.LastError()));
            break;
        }
        rides.Close();
        benchmark::DoNotOptimize(results);
    }
    state.counters["rides"] = results[0].rides;
    platform::CloseConnection(connect);
}

void SqliteAggregate(benchmark::State& state) {
    const QByteArray path = DatabaseFor(int(state.range(0)), 30).toUtf8();
    const QByteArray sql = AggregateSql();
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(handle));
            break;
        }
        double sum = 0.0;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            rows = sqlite3_column_int64(stmt, 0);
            for (int c = 1; c < sqlite3_column_count(stmt); ++c)
                sum += sqlite3_column_double(stmt, c);
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rides"] = double(rows);
    sqlite3_close(handle);
}

// The calendar's query: the year around the month, widened to the six-week grid.
struct MonthGrid {
    qint64 days[43]; // the grid's 42 days and the day after
    qint64 monthFrom, monthTo, queryFrom, queryTo;

    MonthGrid() {
        const QDate first(kYear, kMonth, 1);
        const QDate gridStart = first.addDays(-(first.dayOfWeek() % 7)); // back to Sunday
        for (int i = 0; i < 43; ++i)
            days[i] = RideIdOf(gridStart.addDays(i));
        monthFrom = RideIdOf(first);
        monthTo = monthFrom + 10000;
        queryFrom = std::min(RideIdRange::ForYear(kYear).first, days[0]);
        queryTo = std::max(RideIdRange::ForYear(kYear).end, days[42]);
    }
    static qint64 RideIdOf(const QDate& d) {
        return CDateTimeUtil::RideIdFromParts(CDateTimeUtil::DateKeyFromDate(d), 0);
    }
};

bool OpenMonth(CCranksheetSet& rides, const MonthGrid& grid, benchmark::State& state) {
    if (rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID >= ? AND ID < ? AND CyclistID = ? "
                                  "ORDER BY ID"),
                   {grid.queryFrom, grid.queryTo, kCyclist}))
        return true;
    state.SkipWithError(qPrintable(rides.LastError()));
    return false;
}

void EngineCalendarMonth(benchmark::State& state) {
    const QString connect = Connect(DatabaseFor(kYearRides, 1));
    const MonthGrid grid;
    CUnitPrefs units;
    CCranksheetSet rides(connect);
    QString text, unit, label;
    for (auto _ : state) {
        if (!OpenMonth(rides, grid, state))
            break;
        CStatEngine engine(units);
        engine.AttachRides(&rides);
        int values = 0;
        for (int i = 0; i < 42; ++i) {
            for (int stat : kCalendarSlots)
                values += engine.DayStat(stat, grid.days[i], text, unit, label);
            for (int reading = 9; reading <= 14; ++reading) {
                double first, last;
                values += engine.DayFirstLast(reading, grid.days[i], first, last);
            }
            if (i % 7 == 0) {
                for (int stat : kCalendarSlots)
                    values += engine.RangeStat(stat, grid.days[i], grid.days[i + 7], text);
            }
        }
        for (int stat : kCalendarSlots)
            values += engine.RangeStat(stat, grid.monthFrom, grid.monthTo, text);
        rides.Close();
        benchmark::DoNotOptimize(values);
    }
    platform::CloseConnection(connect);
}

// One walk over the same rows reading the columns the engine reads.
void SingleWalk(benchmark::State& state) {
    const QString connect = Connect(DatabaseFor(kYearRides, 1));
    const MonthGrid grid;
    CCranksheetSet rides(connect);
    std::vector<int> columns;
    for (const char* name : {"ID", "StartDate", "StartTime", "FinishDate", "FinishTime"})
        columns.push_back(rides.ColumnIndex(QLatin1String(name)));
    for (const StatEntry& e : CStatCatalogue::Entries())
        if (e.IsColumnEntry() && e.index < 20) // every column once
            columns.push_back(rides.ColumnIndex(e.columnName.toString()));
    for (const char* name : {"HeartRateMax", "HeartRateAvg", "HeartRateMin"})
        columns.push_back(rides.ColumnIndex(QLatin1String(name)));
    qint64 rows = 0;
    for (auto _ : state) {
        if (!OpenMonth(rides, grid, state))
            break;
        double sum = 0.0;
        while (!rides.IsEOF()) {
            for (int c : columns)
                sum += rides.GetDouble(c);
            rides.MoveNext();
            ++rows;
        }
        rides.Close();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
    platform::CloseConnection(connect);
}

BENCHMARK(EngineAllStats)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteAggregate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineCalendarMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(SingleWalk)->Unit(benchmark::kMillisecond);

} // namespace
