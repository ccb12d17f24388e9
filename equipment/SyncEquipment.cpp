#include "equipment/SyncEquipment.h"

#include "core/DateTimeUtil.h"
#include "db/ComponentSlots.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"
#include "platform/SqlEngine.h"
#include "platform/SqliteHandle.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace equip {
namespace {

using Totals = SlotTotals;

// An item as its table holds it: per slot, the first ride ID it counts (its date key x 100, 0
// without a date) and its user-modified flag.
struct ItemRow {
    qint64 key = 0;
    std::vector<std::pair<qint64, bool>> bySlot;
};

// The spans of one item: its slot days in ascending order, with the sum of each span's rides.
using Spans = std::map<qint64, Totals>;

QString Quoted(const char* column) {
    return db::TableDef::Quoted(QString::fromLatin1(column));
}

bool Fail(QString* error, const QSqlQuery& q) {
    *error = platform::SqlErrorText(q.lastError());
    return false;
}

// Runs the statement in the dialect of the connection's engine.
bool Exec(const QSqlDatabase& db, QSqlQuery& q, const QString& sql, QString* error) {
    return (platform::PrepareSql(q, db, sql) && q.exec()) || Fail(error, q);
}

bool ReadItems(const QSqlDatabase& db, ItemType type, std::vector<ItemRow>* rows, QString* error) {
    const ItemTypeDef& def = ItemTypeOf(type);
    const db::TableDef& table = db::Table(def.table);
    const std::span<const ComponentSlot> typeSlots = SlotsOf(type);
    QStringList columns{Quoted(def.keyColumn)};
    for (const ComponentSlot& slot : typeSlots)
        columns << Quoted(slot.dateColumn) << Quoted(slot.userModColumn);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Exec(db, q,
              QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), table.Quoted(table.name)),
              error))
        return false;
    while (q.next()) {
        ItemRow row{q.value(0).toLongLong(), {}};
        for (size_t i = 0; i < typeSlots.size(); ++i) {
            const int date = q.value(int(1 + 2 * i)).toInt();
            const qint64 first =
                date > 0
                    ? CDateTimeUtil::FirstRideIdFrom(CDateTimeUtil::DateKeyFromDateNumber(date))
                    : 0;
            row.bySlot.emplace_back(first, q.value(int(2 + 2 * i)).toBool());
        }
        rows->push_back(std::move(row));
    }
    return !q.lastError().isValid() || Fail(error, q);
}

// The temporary table of the spans, for a connection that SyncSpanOf does not serve.
bool PrepareSpanTable(const QSqlDatabase& db, QString* error) {
    return platform::ExecSql(
        db,
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS SyncSpans (Item INTEGER "
                       "NOT NULL, FirstRide INTEGER NOT NULL, "
                       "PRIMARY KEY (Item, FirstRide))"),
        error);
}

// Lays the spans of every item into the temporary table the grouped queries look them up in.
bool WriteSpans(const QSqlDatabase& db, const std::map<qint64, Spans>& spans, QString* error) {
    QSqlQuery q(db);
    if (!Exec(db, q, QStringLiteral("DELETE FROM SyncSpans"), error))
        return false;
    if (!platform::PrepareSql(q, db, QStringLiteral("INSERT INTO SyncSpans VALUES (?, ?)")))
        return Fail(error, q);
    for (const auto& [item, itemSpans] : spans) {
        for (const auto& [first, totals] : itemSpans) {
            q.bindValue(0, item);
            q.bindValue(1, first);
            if (!q.exec())
                return Fail(error, q);
        }
    }
    return true;
}

// The spans of the pass under way, for the engine's function SyncSpanOf(item, ride ID): the first
// ride of the span the ride falls in, NULL before the item's first span. It is the quick form of
// the lookup in SyncSpans, registered once on each connection that the program's own SQLite
// library serves (a function in use cannot be dropped while a window reads, so it stays).
const std::map<qint64, Spans>* g_passSpans = nullptr;

void SpanOf(sqlite3_context* context, int, sqlite3_value** args) {
    if (g_passSpans) {
        const auto item = g_passSpans->find(sqlite3_value_int64(args[0]));
        if (item != g_passSpans->end()) {
            auto after = item->second.upper_bound(sqlite3_value_int64(args[1]));
            if (after != item->second.begin()) {
                sqlite3_result_int64(context, std::prev(after)->first);
                return;
            }
        }
    }
    sqlite3_result_null(context);
}

// True when SyncSpanOf serves the connection (registered now if need be).
bool HasSpanFunction(const QSqlDatabase& db) {
    sqlite3* handle = platform::NativeHandle(db);
    if (!handle)
        return false;
    sqlite3_stmt* probe = nullptr;
    const bool known =
        sqlite3_prepare_v2(handle, "SELECT SyncSpanOf(0, 0)", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return known ||
           sqlite3_create_function_v2(handle, "SyncSpanOf", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                      nullptr, &SpanOf, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Adds the sums of every span's rides that name the item in one ride column. Each ride is read
// once, in the table's order (a walk through the column's index would read the rows out of
// order, which costs more), and put in its span, and the engine sums the spans. The spans are
// looked up by SyncSpanOf where it serves, else in the temporary table.
bool SumSpans(const QSqlDatabase& db, const char* rideColumn, bool spanFunction,
              std::map<qint64, Spans>* spans, QString* error) {
    const QString column = QStringLiteral("r.") + Quoted(rideColumn);
    const QString spanOf =
        spanFunction ? QStringLiteral("SyncSpanOf(%1, r.ID)").arg(column)
                     : QStringLiteral("(SELECT s.FirstRide FROM SyncSpans s WHERE s.Item = %1 "
                                      "AND s.FirstRide <= r.ID ORDER BY s.FirstRide DESC LIMIT 1)")
                           .arg(column);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql =
        QStringLiteral("SELECT %1, %2, COALESCE(SUM(r.Distance), 0), SUM(r.RidingTime) "
                       "FROM Rides r%3 "
                       "WHERE %1 > 0 AND COALESCE(r.DisableMaintenance, 0) = 0 "
                       "GROUP BY 1, 2")
            .arg(column, spanOf, platform::StoredOrderHint(db));
    g_passSpans = spans;
    const bool ran = Exec(db, q, sql, error);
    while (ran && q.next()) {
        if (q.value(1).isNull())
            continue; // rides before the item's first span
        Totals& span = (*spans)[q.value(0).toLongLong()][q.value(1).toLongLong()];
        span.miles += q.value(2).toDouble();
        if (__builtin_add_overflow(span.seconds, q.value(3).toLongLong(), &span.seconds)) {
            *error = QStringLiteral("The time ridden from ride %1 on does not fit in 64 bits")
                         .arg(q.value(1).toLongLong());
            g_passSpans = nullptr;
            return false;
        }
    }
    g_passSpans = nullptr;
    return ran && (!q.lastError().isValid() || Fail(error, q));
}

// The total of each span from its day to the last ride: the span's own sum and every later one.
bool SumFromEachDay(Spans& spans, QString* error) {
    Totals later;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
        it->second.miles += later.miles;
        if (__builtin_add_overflow(it->second.seconds, later.seconds, &it->second.seconds)) {
            *error = QStringLiteral("The time ridden from ride %1 on does not fit in 64 bits")
                         .arg(it->first);
            return false;
        }
        later = it->second;
    }
    return true;
}

// Sums the rides of every span of the items over the type's ride columns, each span from its
// day to the last ride. Where SyncSpanOf does not serve, the spans go through the temporary table,
// which is left empty (it stays with the connection: a drop would be refused while a window
// reads).
bool SumItemSpans(const QSqlDatabase& db, ItemType type, std::map<qint64, Spans>* spans,
                  QString* error) {
    const bool spanFunction = HasSpanFunction(db);
    if (!spanFunction && !(PrepareSpanTable(db, error) && WriteSpans(db, *spans, error)))
        return false;
    for (const char* column : ItemTypeOf(type).rideColumns)
        if (!SumSpans(db, column, spanFunction, spans, error))
            return false;
    for (auto& [item, itemSpans] : *spans)
        if (!SumFromEachDay(itemSpans, error))
            return false;
    QSqlQuery empty(db);
    return spanFunction || Exec(db, empty, QStringLiteral("DELETE FROM SyncSpans"), error);
}

bool WriteTotals(const QSqlDatabase& db, ItemType type, const ItemRow& row, const Spans* spans,
                 QString* error) {
    const ItemTypeDef& def = ItemTypeOf(type);
    const db::TableDef& table = db::Table(def.table);
    const std::span<const ComponentSlot> typeSlots = SlotsOf(type);
    const bool undatedToZero = type == kBike || type == kFork || type == kCassette;
    QStringList sets;
    QVariantList values;
    for (size_t i = 0; i < typeSlots.size(); ++i) {
        const auto [first, userModified] = row.bySlot[i];
        Totals total;
        if (first > 0) {
            if (userModified)
                continue;
            if (spans)
                total = spans->at(first);
        } else if (!undatedToZero) {
            continue;
        }
        if (total.seconds > std::numeric_limits<qint32>::max() ||
            total.seconds < std::numeric_limits<qint32>::min()) {
            *error = QStringLiteral("The time ridden on %1 %2 (%3) does not fit its column")
                         .arg(ItemTypeName(type))
                         .arg(row.key)
                         .arg(QLatin1String(typeSlots[i].timeColumn));
            return false;
        }
        sets << QStringLiteral("%1 = ?").arg(Quoted(typeSlots[i].distanceColumn))
             << QStringLiteral("%1 = ?").arg(Quoted(typeSlots[i].timeColumn));
        values << total.miles << total.seconds;
    }
    if (sets.isEmpty())
        return true;
    QSqlQuery write(db);
    if (!platform::PrepareSql(
            write, db,
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(table.Quoted(table.name), sets.join(u','), Quoted(def.keyColumn))))
        return Fail(error, write);
    for (const QVariant& v : values)
        write.addBindValue(v);
    write.addBindValue(row.key);
    return write.exec() || Fail(error, write);
}

bool SyncType(const QSqlDatabase& db, ItemType type, const SyncProgress& progress, QString* error) {
    std::vector<ItemRow> rows;
    if (!ReadItems(db, type, &rows, error))
        return false;

    // Every day a summed slot counts from starts a span of its item.
    std::map<qint64, Spans> spans;
    for (const ItemRow& row : rows)
        for (const auto& [first, userModified] : row.bySlot)
            if (first > 0 && !userModified)
                spans[row.key][first];
    if (!spans.empty() && !SumItemSpans(db, type, &spans, error))
        return false;

    int done = 0;
    for (const ItemRow& row : rows) {
        const auto found = spans.find(row.key);
        if (!WriteTotals(db, type, row, found == spans.end() ? nullptr : &found->second, error))
            return false;
        if (progress)
            progress(type, ++done, int(rows.size()));
    }
    return true;
}

} // namespace

bool SynchronizeEquipment(const QString& connect, const SyncProgress& progress, QString* error) {
    CWriteTransaction transaction(connect);
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    const QSqlDatabase& db = transaction.Database();
    for (ItemType type : {kBike, kFork, kCassette, kTire, kWheel}) {
        if (!SyncType(db, type, progress, error))
            return false; // the transaction rolls back
    }
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    return true;
}

bool SumSlotsFromRides(const QSqlDatabase& db, ItemType type, qint64 item,
                       std::map<qint64, SlotTotals>* totals, QString* error) {
    std::map<qint64, Spans> spans;
    for (const auto& [first, unused] : *totals)
        spans[item][first];
    if (spans.empty())
        return true;
    if (!SumItemSpans(db, type, &spans, error))
        return false;
    for (auto& [first, total] : *totals)
        total = spans[item].at(first);
    return true;
}

} // namespace equip
