/*
 * Keeps one interval row per component slot in the ServiceIntervals table, on the caller's
 * connection. Every statement goes through Run, which prepares it, binds the values to its ?
 * placeholders in list order and executes it; Failed turns any engine failure into false plus the
 * engine's message. Reading and deleting answer an empty result when the file has no table.
 * Writing does not check for the table, so AddServiceIntervalsTable must have run first.
 */
#include "db/ServiceIntervals.h"

#include "db/BlankDatabase.h"
#include "platform/DataSource.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace db {

namespace {

// Held as a QString so HasServiceIntervalsTable can compare it against db.tables() without regard
// to case.
const QString kTable = QString::fromLatin1(kServiceIntervalsTable);

// The columns, typed as the blank database types its own: Long, Text(64) and Double.
QString CreateSql(platform::SqlEngine engine) {
    // The Long type serves ItemType, ItemID, EveryTime and EveryDays (%2). ID gets the engine's
    // counter key, SlotColumn gets Text(64) and EveryDistance gets Double.
    const QString whole = ColumnTypeSql(ColumnType::Long, engine);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS [ServiceIntervals] (ID %1, ItemType %2, "
                          "ItemID %2, SlotColumn %3, EveryDistance %4, EveryTime %2, EveryDays %2)")
        .arg(CounterKeySql(engine), whole, ColumnTypeSql(ColumnType::Text, engine, 64),
             ColumnTypeSql(ColumnType::Double, engine));
}
// One row per slot at most.
const QString kCreateIndex =
    QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS [IX_ServiceIntervals_Slot] ON "
                   "[ServiceIntervals] (ItemType, ItemID, SlotColumn)");

// Always answers false, so callers can write `return Failed(...)` or `ok || Failed(...)`. The
// message is stored only when the caller passed a place for it.
bool Failed(const QSqlQuery& q, QString* error) {
    if (error)
        *error = platform::SqlErrorText(q.lastError());
    return false;
}

// The number of values in params must match the ? placeholders in sql. WriteServiceIntervals
// reuses one query object for every statement.
bool Run(const QSqlDatabase& db, QSqlQuery& q, const QString& sql, const QVariantList& params,
         QString* error) {
    if (!platform::PrepareSql(q, db, sql))
        return Failed(q, error);
    for (const QVariant& p : params)
        q.addBindValue(p);
    return q.exec() || Failed(q, error);
}

} // namespace

// Matches the table name whatever case the engine reports it in.
bool HasServiceIntervalsTable(const QSqlDatabase& db) {
    return db.tables().contains(kTable, Qt::CaseInsensitive);
}

// Both statements use IF NOT EXISTS, so running this on a file that already has them changes
// nothing. The index is not attempted when creating the table fails.
bool AddServiceIntervalsTable(const QSqlDatabase& db, QString* error) {
    return platform::ExecSql(db, CreateSql(platform::EngineOf(db)), error) &&
           platform::ExecSql(db, kCreateIndex, error);
}

bool ReadServiceIntervals(const QSqlDatabase& db, std::vector<ServiceInterval>* out, QString* error,
                          int itemType, qint32 itemId) {
    // The list is emptied first, so a file without the table yields an empty list and true.
    out->clear();
    if (!HasServiceIntervalsTable(db))
        return true;
    QString sql = QStringLiteral("SELECT ItemType, ItemID, SlotColumn, EveryDistance, EveryTime, "
                                 "EveryDays FROM [ServiceIntervals]");
    QVariantList params;
    // With the default itemType of 0 every interval is read and itemId is ignored.
    if (itemType > 0) {
        sql += QStringLiteral(" WHERE ItemType = ? AND ItemID = ?");
        params = {itemType, itemId};
    }
    sql += QStringLiteral(" ORDER BY ItemType, ItemID, SlotColumn");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!Run(db, q, sql, params, error))
        return false;
    while (q.next()) {
        ServiceInterval i;
        i.itemType = q.value(0).toInt();
        i.itemId = q.value(1).toInt();
        i.slotColumn = q.value(2).toString();
        i.everyDistance = q.value(3).toDouble();
        i.everyTime = q.value(4).toInt();
        i.everyDays = q.value(5).toInt();
        out->push_back(i);
    }
    // The loop ends at the last row and also on a fetch error; only lastError tells the two apart.
    return !q.lastError().isValid() || Failed(q, error);
}

// Each slot's old row is deleted before any new one is inserted, so the unique index never sees
// two rows for one slot. When a statement fails, the intervals before it have already been
// written.
bool WriteServiceIntervals(const QSqlDatabase& db, const std::vector<ServiceInterval>& intervals,
                           QString* error) {
    QSqlQuery q(db);
    for (const ServiceInterval& i : intervals) {
        if (!Run(db, q,
                 QStringLiteral("DELETE FROM [ServiceIntervals] WHERE ItemType = ? AND "
                                "ItemID = ? AND SlotColumn = ?"),
                 {i.itemType, i.itemId, i.slotColumn}, error))
            return false;
        // An interval with all three measures at 0 or below, for example {0.0, 0, 0}, leaves its
        // slot with no row.
        if (i.IsEmpty())
            continue;
        if (!Run(db, q,
                 QStringLiteral("INSERT INTO [ServiceIntervals] (ItemType, ItemID, SlotColumn, "
                                "EveryDistance, EveryTime, EveryDays) VALUES (?, ?, ?, ?, ?, ?)"),
                 {i.itemType, i.itemId, i.slotColumn, i.everyDistance, i.everyTime, i.everyDays},
                 error))
            return false;
    }
    return true;
}

bool DeleteServiceIntervals(const QSqlDatabase& db, int itemType, qint32 itemId, QString* error) {
    if (!HasServiceIntervalsTable(db))
        return true;
    QSqlQuery q(db);
    return Run(db, q,
               QStringLiteral("DELETE FROM [ServiceIntervals] WHERE ItemType = ? AND ItemID = ?"),
               {itemType, itemId}, error);
}

} // namespace db
