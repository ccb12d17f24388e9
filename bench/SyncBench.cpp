// Synchronize DB over a generated fleet (20 bikes, 40 wheels, 80 tires, every slot dated) with
// 10,000 and 100,000 rides, and as the yardstick one plain grouped pass over the rides per ride
// column ("SELECT col, TOTAL(Distance), SUM(RidingTime) FROM Rides GROUP BY col"). Each runs on a
// file with the ride indexes (indexed:1) and on a copy without them (indexed:0), as a file of an
// earlier release may be.
#include "bench/RideLogGenerator.h"
#include "db/ItemTypes.h"
#include "equipment/SyncEquipment.h"
#include "platform/DataSource.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

QString ConnectTo(const QString& path) {
    return QStringLiteral("DBQ={%1}").arg(path);
}

// One generated database per ride count and index choice, made on first use and kept.
const QString& DatabaseFor(int rides, bool indexed) {
    static QTemporaryDir dir;
    static std::map<std::pair<int, bool>, QString> made;
    const auto found = made.find({rides, indexed});
    if (found != made.end())
        return found->second;
    const QString path = dir.filePath(QStringLiteral("fleet-%1-%2.mdb").arg(rides).arg(indexed));
    QString error;
    if (indexed) {
        RideLogParams params;
        params.rides = rides;
        params.cyclists = 2;
        params.years = 30;
        params.variant = 11;
        params.fleetBikes = 20;
        if (!CRideLogGenerator::CreateDatabase(path, params, &error))
            qFatal("Could not build the benchmark database: %s", qPrintable(error));
    } else {
        if (!QFile::copy(DatabaseFor(rides, true), path))
            qFatal("Could not copy the benchmark database");
        QSqlDatabase db;
        QStringList indexes;
        if (platform::OpenConnection(ConnectTo(path), &db, &error)) {
            QSqlQuery q(db);
            q.exec(
                QStringLiteral("SELECT name FROM pragma_index_list('Rides') WHERE origin = 'c'"));
            while (q.next())
                indexes << q.value(0).toString();
        }
        for (const QString& index : indexes)
            if (!platform::ExecSql(db, QStringLiteral("DROP INDEX \"%1\"").arg(index), &error))
                qFatal("Could not drop an index: %s", qPrintable(error));
        db = QSqlDatabase();
        platform::CloseConnection(ConnectTo(path));
    }
    return made.emplace(std::pair{rides, indexed}, path).first->second;
}

void Synchronize(benchmark::State& state) {
    const QString connect = ConnectTo(DatabaseFor(int(state.range(0)), state.range(1) != 0));
    for (auto _ : state) {
        QString error;
        if (!equip::SynchronizeEquipment(connect, {}, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    platform::CloseConnection(connect);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void GroupByPasses(benchmark::State& state) {
    const QString connect = ConnectTo(DatabaseFor(int(state.range(0)), state.range(1) != 0));
    QSqlDatabase db;
    QString error;
    if (!platform::OpenConnection(connect, &db, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (int kind = 1; kind <= 7; ++kind) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("SELECT %1, TOTAL(Distance), SUM(RidingTime) FROM Rides "
                                       "GROUP BY %1")
                            .arg(QLatin1String(equip::RideColumnOfKind(kind))))) {
                state.SkipWithError(qPrintable(q.lastError().text()));
                return;
            }
            while (q.next())
                sum += q.value(1).toDouble() + q.value(2).toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
    db = QSqlDatabase();
    platform::CloseConnection(connect);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Synchronize)
    ->ArgsProduct({{10000, 100000}, {1, 0}})
    ->ArgNames({"rides", "indexed"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GroupByPasses)
    ->ArgsProduct({{10000, 100000}, {1, 0}})
    ->ArgNames({"rides", "indexed"})
    ->Unit(benchmark::kMillisecond);

} // namespace
