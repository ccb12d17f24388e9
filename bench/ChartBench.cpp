// The all-years bike chart on generated logs of one cyclist's 10,000 and 100,000 rides over 30
// years, beside its yardstick:
//   - Series: loading the chart series (bike names, rides by bike as ride units, sums, sorting);
//   - Walk: one walk of the same rides in the same order through the report reader, summed
//     trivially.
#include "bench/BenchDatabases.h"
#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "reports/charts/ChartSeries.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCyclist = 1;
constexpr int kBikeChart = 1;

QString Connect(int rides) {
    RideLogParams params;
    params.rides = rides;
    params.cyclists = 1;
    params.years = 30;
    params.lastYear = 2024;
    params.variant = 17;
    return BenchConnect(BenchDatabase(QStringLiteral("rides-%1-v17").arg(rides), params));
}

void Series(benchmark::State& state) {
    const QString connect = Connect(int(state.range(0)));
    CAppState appState;
    CUnitPrefs units;
    CReportRides rides(connect);
    qsizetype items = 0;
    for (auto _ : state) {
        ChartSeries series;
        QString error;
        if (!LoadChartSeries({rides, appState, units}, RideSelection::AllYears(kCyclist),
                             kBikeChart, ChartMeasure::Distance, series, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        items = series.items.size();
        benchmark::DoNotOptimize(series.items.data());
    }
    state.counters["items"] = double(items);
    platform::CloseConnection(connect);
}

void Walk(benchmark::State& state) {
    const QString connect = Connect(int(state.range(0)));
    CReportRides rides(connect);
    RideSelection selection = RideSelection::AllYears(kCyclist);
    selection.byBike = true;
    qint64 rows = 0;
    for (auto _ : state) {
        double sum = 0.0;
        QString error;
        const bool read = rides.Read(
            selection, TimeSwitches{false, true},
            [&](const ReportRide& ride) {
                sum += ride.distance + ride.elevation + double(ride.riding + ride.bikeId);
                ++rows;
            },
            &error);
        if (!read) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
    platform::CloseConnection(connect);
}

BENCHMARK(Series)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Walk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
