// The table reports (period tables, distance distribution, bike and course statistics, the year's
// ride list) on generated logs of one cyclist's 10,000 and 100,000 rides over 30 years, each
// beside its yardsticks:
//   - Model: reading the report's model (query, ride units, sums, cell texts; the ride list keeps
//     its lines as values and makes their texts when they are drawn);
//   - Walk: one walk of the same rows reading the columns the model reads;
//   - GroupBy: one SQLite GROUP BY query computing the same sums (without merging days).
// And drawing one printed page and one screen of the long tables (the course report, the ride
// list of a year and of the whole log) over 100 and 100,000 rides: the cost must not grow with
// the log.
#include "bench/BenchDatabases.h"
#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "reports/page/RecordingSurface.h"
#include "reports/tables/BikeCourseTables.h"
#include "reports/tables/DistanceTable.h"
#include "reports/tables/PeriodTables.h"
#include "reports/tables/RideListTable.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kCyclist = 1;
constexpr int kLastYear = 2024;

const QString& DatabaseFor(int rides) {
    RideLogParams params;
    params.rides = rides;
    params.cyclists = 1;
    params.years = 30;
    params.lastYear = kLastYear;
    params.variant = 17;
    return BenchDatabase(QStringLiteral("rides-%1-v17").arg(rides), params);
}

QString Connect(int rides) {
    return BenchConnect(DatabaseFor(rides));
}

// The course with the most rides.
qint32 BusiestCourse(const QString& connect) {
    QSqlDatabase db;
    QString error;
    if (!platform::OpenConnection(connect, &db, &error))
        return 0;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT Course FROM Rides GROUP BY Course ORDER BY COUNT(*) DESC"));
    return q.next() ? q.value(0).toInt() : 0;
}

struct ReportCase {
    const char* name;
    std::unique_ptr<CTableReport> (*make)();
    bool oneYear;
    const char* groupBy; // the same sums as one SQL query over the same rows
};

template <typename T> std::unique_ptr<CTableReport> Make() {
    return std::make_unique<T>();
}

const ReportCase kCases[] = {
    {"MonthsInAYear", &Make<CMonthsInYearTable>, true,
     "SELECT ID % 1000000 / 10000 AS m, SUM(Distance), SUM(ElevationGain), SUM(RidingTime), "
     "COUNT(*), SUM(Distance <= 0) FROM Rides WHERE CyclistID = ?1 AND ID > ?2 AND ID < ?3 "
     "GROUP BY m"},
    {"AllYears", &Make<CAllYearsTable>, false,
     "SELECT ID / 1000000 AS y, SUM(Distance), SUM(ElevationGain), SUM(RidingTime), COUNT(*), "
     "SUM(Distance <= 0) FROM Rides WHERE CyclistID = ?1 GROUP BY y"},
    {"MonthlyAllYears", &Make<CMonthlyAllYearsTable>, false,
     "SELECT ID / 10000 AS ym, SUM(Distance) FROM Rides WHERE CyclistID = ?1 GROUP BY ym"},
    {"Distances", &Make<CDistanceTable>, false,
     "SELECT CASE WHEN Distance < 0.01 THEN 0 WHEN Distance < 20 THEN 1 WHEN Distance < 30 THEN 2 "
     "WHEN Distance < 40 THEN 3 WHEN Distance < 50 THEN 4 WHEN Distance < 60 THEN 5 WHEN "
     "Distance < 70 THEN 6 WHEN Distance < 80 THEN 7 WHEN Distance < 90 THEN 8 WHEN Distance < "
     "100 THEN 9 WHEN Distance < 150 THEN 10 WHEN Distance < 200 THEN 11 WHEN Distance < 300 "
     "THEN 12 WHEN Distance < 400 THEN 13 WHEN Distance < 500 THEN 14 WHEN Distance < 700 THEN "
     "15 ELSE 16 END AS band, COUNT(*), SUM(Distance) FROM Rides WHERE CyclistID = ?1 GROUP BY "
     "band"},
    {"BikeStats", &Make<CBikeStatsTable>, false,
     "SELECT BikeID, SUM(Distance), SUM(ElevationGain), SUM(RidingTime), COUNT(*), "
     "SUM(Distance <= 0) FROM Rides WHERE CyclistID = ?1 AND BikeID > 0 GROUP BY BikeID"},
    // One line per ride: its columns, read once.
    {"RideListYear", &Make<CRidesByTimeTable>, true,
     "SELECT ID, StartDate, Distance, ElevationGain, RidingTime, FinishDate FROM Rides WHERE "
     "CyclistID = ?1 AND ID > ?2 AND ID < ?3 ORDER BY ID"},
};

RideSelection SelectionFor(const ReportCase& c) {
    return c.oneYear ? RideSelection::Year(kCyclist, kLastYear) : RideSelection::AllYears(kCyclist);
}

void Model(benchmark::State& state) {
    const ReportCase& c = kCases[state.range(0)];
    const QString connect = Connect(int(state.range(1)));
    state.SetLabel(c.name);
    CAppState appState;
    CUnitPrefs units;
    CReportRides rides(connect);
    auto report = c.make();
    report->SetSelection(SelectionFor(c));
    for (auto _ : state) {
        QString error;
        if (!report->Read({rides, appState, units}, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        benchmark::DoNotOptimize(report->Text());
    }
    state.counters["lines"] = double(report->Text().RowCount());
    platform::CloseConnection(connect);
}

void Walk(benchmark::State& state) {
    const ReportCase& c = kCases[state.range(0)];
    const QString connect = Connect(int(state.range(1)));
    state.SetLabel(c.name);
    CCranksheetSet rides(connect);
    const RideSelection s = SelectionFor(c);
    std::vector<int> columns;
    for (const char* name : {"ID", "StartDate", "StartTime", "FinishDate", "FinishTime", "Distance",
                             "ElevationGain", "RidingTime", "CombineDay", "BikeID"})
        columns.push_back(rides.ColumnIndex(QLatin1String(name)));
    qint64 rows = 0;
    const RideQuery query =
        s.Query(QStringLiteral("ID, StartDate, StartTime, FinishDate, FinishTime, Distance, "
                               "ElevationGain, RidingTime, CombineDay, BikeID"));
    for (auto _ : state) {
        if (!rides.Open(query.sql, query.params)) {
            state.SkipWithError(qPrintable(rides.LastError()));
            break;
        }
        double sum = 0.0;
        for (; !rides.IsEOF(); rides.MoveNext(), ++rows)
            for (int col : columns)
                sum += rides.GetDouble(col);
        rides.Close();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
    platform::CloseConnection(connect);
}

void GroupBy(benchmark::State& state) {
    const ReportCase& c = kCases[state.range(0)];
    const QByteArray path = DatabaseFor(int(state.range(1))).toUtf8();
    state.SetLabel(c.name);
    const RideSelection s = SelectionFor(c);
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return;
    }
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, c.groupBy, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(handle));
            break;
        }
        sqlite3_bind_int(stmt, 1, s.cyclistId);
        if (s.ids.HasFirst()) {
            sqlite3_bind_int64(stmt, 2, s.ids.first);
            sqlite3_bind_int64(stmt, 3, s.ids.end);
        }
        double sum = 0.0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int col = 1; col < sqlite3_column_count(stmt); ++col)
                sum += sqlite3_column_double(stmt, col);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(handle);
}

// The long tables whose pages are drawn: the course report of the busiest course, and the ride
// list of the last year and of the whole log (one line per ride or merged day).
struct PageCase {
    const char* name;
    std::unique_ptr<CTableReport> (*make)();
    RideSelection (*select)(const QString& connect);
};

const PageCase kPages[] = {
    {"Course", &Make<CCourseStatsTable>,
     [](const QString& connect) {
         return RideSelection::Course(kCyclist, BusiestCourse(connect), QDate());
     }},
    {"RideListYear", &Make<CRidesByTimeTable>,
     [](const QString&) { return RideSelection::Year(kCyclist, kLastYear); }},
    {"RideListAll", &Make<CRidesByTimeTable>,
     [](const QString&) { return RideSelection::AllYears(kCyclist); }},
};

// Draws one page of a long table: range(2) 1 for a printed page (the middle one of the table's
// rows, deep in a long table), 0 for the first screen. Its cost must not grow with the number of
// lines.
void Page(benchmark::State& state) {
    const PageCase& c = kPages[state.range(0)];
    const QString connect = Connect(int(state.range(1)));
    const bool printer = state.range(2) == 1;
    state.SetLabel(c.name);
    CAppState appState;
    CUnitPrefs units;
    CReportRides rides(connect);
    auto report = c.make();
    report->SetSelection(c.select(connect));
    QString error;
    if (!report->Read({rides, appState, units}, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    CRecordingSurface::Setup setup;
    setup.printer = printer;
    CRecordingSurface surface(setup);
    CReportCanvas canvas;
    const int L = setup.font.height + setup.font.externalLeading;
    const TableExtent extent{int((report->Text().RowCount() + 1) * L), L};
    PrintInfo info;
    canvas.ComputeLayout(surface, QFont(), appState.PageMargins(), report->Size(), extent, &info);
    const PageLayout& l = canvas.Layout();
    canvas.SetCurrentPage(printer ? (l.pagesDown + 1) / 2 : 0); // in the first column
    const int top = printer ? (l.CurrentRow() - 1) * l.pageHeight : 0;
    const int bottom = printer ? top + l.pageHeight : 800;
    for (auto _ : state) {
        surface.Clear();
        benchmark::DoNotOptimize(report->Draw(canvas, surface, top, bottom));
    }
    state.counters["lines"] = double(report->Text().RowCount());
    state.counters["drawn"] = double(surface.texts.size());
    platform::CloseConnection(connect);
}

void ReportArgs(benchmark::internal::Benchmark* b) {
    for (int c = 0; c < int(std::size(kCases)); ++c)
        for (int rides : {10000, 100000})
            b->Args({c, rides});
}

BENCHMARK(Model)->Apply(ReportArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(Walk)->Apply(ReportArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupBy)->Apply(ReportArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(Page)->ArgsProduct({{0, 1, 2}, {100, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace
