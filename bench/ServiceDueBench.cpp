// The Service Due list over a generated fleet (20 bikes, 40 wheels, 80 tires, every slot dated)
// with 100,000 rides and an interval on every slot: the model build (intervals, item rows, the
// rides of the last 56 days, the projection of each slot), and as the yardstick one grouped SQL
// pass over the rides of those 56 days plus a read of the equipment rows. Also one screen of the
// list drawn from lists of different lengths, which should cost the same.
#include "bench/BenchDatabases.h"
#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "db/ComponentSlots.h"
#include "db/ItemTypes.h"
#include "db/ServiceDue.h"
#include "platform/DataSource.h"
#include "reports/due/ServiceDueReport.h"
#include "reports/page/RecordingSurface.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// The day after the last day of the log: its last 56 days are ridden.
const QDate kToday(2025, 1, 1);

int TodayNumber() {
    return CDateTimeUtil::DateNumberFromDate(kToday);
}

// A fleet's database with an interval on every slot of every item, made once: 20 bikes with
// 100,000 rides, or 2 bikes with 10,000.
QSqlDatabase Fleet(int bikes = 20) {
    static std::map<int, QString> made;
    if (!made.contains(bikes)) {
        RideLogParams params;
        params.rides = bikes * 5000;
        params.cyclists = 2;
        params.years = 30;
        params.variant = 26;
        params.fleetBikes = bikes;
        params.tandemShare = 0.02;
        const QString c =
            BenchConnect(BenchDatabase(QStringLiteral("due-fleet-%1").arg(bikes), params));
        QSqlDatabase db;
        QString error;
        if (!platform::OpenConnection(c, &db, &error))
            qFatal("%s", qPrintable(error));
        std::vector<db::ServiceInterval> every;
        for (const equip::ItemTypeDef& type : equip::AllItemTypes()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT %1 FROM %2")
                       .arg(QLatin1String(type.keyColumn),
                            db::TableDef::Quoted(db::Table(type.table).name)));
            while (q.next())
                for (const equip::ComponentSlot& slot : equip::SlotsOf(type.code))
                    every.push_back({type.code, q.value(0).toInt(),
                                     QString::fromLatin1(slot.dateColumn), 1500.0, 100 * 3600,
                                     365});
        }
        if (!platform::ExecSql(db, QStringLiteral("DELETE FROM ServiceIntervals"), &error) ||
            !db::WriteServiceIntervals(db, every, &error))
            qFatal("%s", qPrintable(error));
        made[bikes] = c;
    }
    QSqlDatabase db;
    QString error;
    platform::OpenConnection(made[bikes], &db, &error);
    return db;
}

void ModelBuild(benchmark::State& state) {
    const QSqlDatabase db = Fleet();
    std::vector<db::ServiceDueRow> rows;
    for (auto _ : state) {
        QString error;
        if (!db::ReadServiceDue(db, TodayNumber(), &rows, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["rows"] = double(rows.size());
}

// One grouped pass over the rides of the window, and every equipment row read.
void GroupedPass(benchmark::State& state) {
    const QSqlDatabase db = Fleet();
    const qint64 first = CDateTimeUtil::FirstRideIdFrom(CDateTimeUtil::DateKeyFromParts(
        kToday.addDays(-55).year(), kToday.addDays(-55).month(), kToday.addDays(-55).day()));
    const qint64 end = CDateTimeUtil::FirstRideIdFrom(CDateTimeUtil::DateKeyFromParts(
        kToday.addDays(1).year(), kToday.addDays(1).month(), kToday.addDays(1).day()));
    const QString columns = QStringLiteral(
        "BikeID, ForkID, CassetteID, FrontWheelID, RearWheelID, FrontTireID, RearTireID");
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT %1, TOTAL(Distance), SUM(RidingTime) FROM Rides WHERE "
                                 "ID >= ? AND ID < ? AND (DisableMaintenance IS NULL OR "
                                 "DisableMaintenance = 0) GROUP BY %1")
                      .arg(columns));
        q.addBindValue(first);
        q.addBindValue(end);
        if (!q.exec()) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        double sum = 0;
        while (q.next())
            sum += q.value(7).toDouble();
        for (const equip::ItemTypeDef& type : equip::AllItemTypes()) {
            QSqlQuery items(db);
            items.setForwardOnly(true);
            items.exec(QStringLiteral("SELECT * FROM %1")
                           .arg(db::TableDef::Quoted(db::Table(type.table).name)));
            const int n = items.record().count();
            while (items.next())
                for (int i = 0; i < n; ++i)
                    benchmark::DoNotOptimize(items.value(i));
        }
        benchmark::DoNotOptimize(sum);
    }
}

// One screen (40 lines) of the list drawn halfway down the list of a fleet of 2 bikes (some 90
// lines) and of 20 bikes (some 900 lines): the drawing reads only the lines it shows and each
// column's longest text, so both cost the same.
void DrawScreen(benchmark::State& state) {
    const QSqlDatabase db = Fleet(int(state.range(0)));
    CServiceDueReport report;
    QString error;
    if (!report.Read(db, TodayNumber(), CUnitPrefs(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    CReportCanvas canvas;
    PageLayout layout;
    layout.lineHeight = 16;
    canvas.SetLayout(layout);
    // The band of one screen halfway down the list.
    const int top = int(report.Rows().size() / 2) * layout.lineHeight;
    for (auto _ : state) {
        CRecordingSurface surface(CRecordingSurface::Setup{.printer = false});
        benchmark::DoNotOptimize(report.Draw(canvas, surface, top, top + 40 * layout.lineHeight));
    }
    state.counters["rows"] = double(report.Rows().size());
}

} // namespace

BENCHMARK(ModelBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupedPass)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawScreen)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);
