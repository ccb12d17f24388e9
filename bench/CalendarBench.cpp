// The ride calendar on a generated log of 10,000 rides over 30 years (one cyclist): recomputing one
// month (the query for the year around it, 42 days of four values and six weather readings, six
// weeks and the month), beside its yardsticks: one walk over the month's rows, and one walk over
// every row the calendar's query returns, each reading every column through the record class.
// The calendar's time over a walk's time tells what the engine adds to reading the rows.
#include "bench/BenchDatabases.h"
#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "reports/calendar/CalendarDoc.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCyclist = 1;
const QDate kMonth(2024, 6, 1);

QString Connect() {
    RideLogParams params;
    params.rides = 10000;
    params.cyclists = 1;
    params.years = 30;
    params.lastYear = kMonth.year();
    params.variant = 5;
    return BenchConnect(BenchDatabase(QStringLiteral("rides-10000-v5"), params));
}

void CalendarRecompute(benchmark::State& state) {
    const QString connect = Connect();
    CAppState appState;
    CUnitPrefs units;
    CCalendarDoc doc(appState, units, connect);
    doc.SetCyclistID(kCyclist);
    if (!doc.SetMonth(kMonth)) {
        state.SkipWithError("the calendar could not read its rides");
        return;
    }
    for (auto _ : state) {
        if (!doc.Recompute()) {
            state.SkipWithError("the calendar could not read its rides");
            break;
        }
        benchmark::DoNotOptimize(doc.Month());
    }
    platform::CloseConnection(connect);
}

// Walks the rows with fromId <= ID < toId, reading every column.
void Walk(benchmark::State& state, qint64 fromId, qint64 toId) {
    const QString connect = Connect();
    CCranksheetSet rides(connect);
    const int columns = rides.ColumnCount();
    qint64 rows = 0;
    for (auto _ : state) {
        if (!rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID >= ? AND ID < ? AND "
                                       "CyclistID = ? ORDER BY ID"),
                        {fromId, toId, kCyclist})) {
            state.SkipWithError(qPrintable(rides.LastError()));
            break;
        }
        double sum = 0.0;
        for (; !rides.IsEOF(); rides.MoveNext(), ++rows)
            for (int c = 0; c < columns; ++c)
                sum += rides.GetDouble(c);
        rides.Close();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = state.iterations() ? double(rows) / state.iterations() : 0.0;
    platform::CloseConnection(connect);
}

void WalkMonthRows(benchmark::State& state) {
    const CalendarRanges r = CalendarRanges::For(kMonth);
    Walk(state, r.month.first, r.month.end);
}

void WalkCalendarQueryRows(benchmark::State& state) {
    const CalendarRanges r = CalendarRanges::For(kMonth);
    Walk(state, r.query.first, r.query.end);
}

BENCHMARK(CalendarRecompute)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkMonthRows)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkCalendarQueryRows)->Unit(benchmark::kMillisecond);

} // namespace
