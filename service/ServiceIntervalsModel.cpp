/*
 * Builds the flat list of slots the dialog edits. For each item type, or only the one asked for,
 * it queries the item rows ordered by name then key and adds one IntervalSlot per component slot
 * of each row, skipping custom slots that have a blank name. Stored intervals are then matched to
 * slots with SameSlot, and a slot with no match keeps an empty interval carrying only its key.
 * loaded and current start out equal; Changed and Save compare the two, and Save writes only the
 * slots that differ, in one transaction, then makes loaded match current.
 */
#include "service/ServiceIntervalsModel.h"

#include "db/ItemTypes.h"
#include "db/Recordset.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"
#include "platform/SqlEngine.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace service {

// An empty connect string falls back to the recordset's default connection.
CServiceIntervalsModel::CServiceIntervalsModel(const QString& connect)
    : m_connect(connect.isEmpty() ? QString::fromLatin1(CRecordset::kDefaultConnect) : connect) {}

bool CServiceIntervalsModel::Load(QString* error, int itemType, qint32 itemId) {
    // Cleared first, so slots from an earlier Load never mix with these.
    m_slots.clear();
    QSqlDatabase db;
    if (!platform::OpenConnection(m_connect, &db, error))
        return false;
    if (!db::HasServiceIntervalsTable(db)) {
        *error = QStringLiteral("This database has no service intervals yet: they are added when "
                                "the database is brought to the current layout, at the next "
                                "start of Cranksheet.");
        return false;
    }
    for (const equip::ItemTypeDef& type : equip::AllItemTypes()) {
        // An itemType of 0 or less means every type; a positive one keeps only that type and
        // filters its rows by itemId.
        if (itemType > 0 && type.code != itemType)
            continue;
        // Only the item id is a bound value; the table and column names come from the type
        // definitions.
        const QString table = db::TableDef::Quoted(db::Table(type.table).name);
        const QString key = QString::fromLatin1(type.keyColumn);
        const QString name = QString::fromLatin1(type.nameColumn);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QString sql = QStringLiteral("SELECT * FROM %1").arg(table);
        if (itemType > 0)
            sql += QStringLiteral(" WHERE %1 = ?").arg(key);
        // Items are listed alphabetically within a type, and the inner loop keeps each item's
        // slots together, which the dialog's grouping depends on.
        sql += QStringLiteral(" ORDER BY %1, %2").arg(name, key);
        if (!platform::PrepareSql(q, db, sql)) {
            *error = platform::SqlErrorText(q.lastError());
            return false;
        }
        if (itemType > 0)
            q.addBindValue(itemId);
        if (!q.exec()) {
            *error = platform::SqlErrorText(q.lastError());
            return false;
        }
        while (q.next()) {
            for (const equip::ComponentSlot& slot : equip::SlotsOf(type.code)) {
                const QString custom =
                    slot.nameColumn ? q.value(QString::fromLatin1(slot.nameColumn)).toString()
                                    : QString();
                if (slot.IsCustom() && custom.trimmed().isEmpty())
                    continue;
                IntervalSlot s;
                s.itemType = type.code;
                s.itemId = q.value(key).toInt();
                s.itemName = q.value(name).toString();
                s.slot = &slot;
                s.component = slot.LogName(custom);
                // loaded starts as an interval holding only its key (item type, id and the slot's
                // date column), so a slot with nothing stored still has the key Save writes under.
                s.loaded = {type.code, s.itemId, QString::fromLatin1(slot.dateColumn)};
                m_slots.push_back(s);
            }
        }
        // next() returning false can mean an error as well as the end of the rows; lastError tells
        // the two apart.
        if (q.lastError().isValid()) {
            *error = platform::SqlErrorText(q.lastError());
            return false;
        }
    }
    std::vector<db::ServiceInterval> stored;
    if (!db::ReadServiceIntervals(db, &stored, error, itemType, itemId))
        return false;
    for (IntervalSlot& s : m_slots) {
        // When several stored rows match a slot, the last one wins. A stored row that matches no
        // listed slot, such as one for a custom slot with a blank name, is not edited.
        for (const db::ServiceInterval& i : stored)
            if (i.SameSlot(s.loaded))
                s.loaded = i;
        s.current = s.loaded;
    }
    return true;
}

bool CServiceIntervalsModel::Changed() const {
    for (const IntervalSlot& s : m_slots)
        if (!(s.current == s.loaded))
            return true;
    return false;
}

// With nothing changed it returns true without opening a transaction.
bool CServiceIntervalsModel::Save(QString* error) {
    std::vector<db::ServiceInterval> changed;
    for (const IntervalSlot& s : m_slots)
        if (!(s.current == s.loaded))
            changed.push_back(s.current);
    if (changed.empty())
        return true;
    CWriteTransaction transaction(m_connect);
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    // On a failed write it returns without Commit, and loaded is left as it was, so the same slots
    // still count as changed on the next try.
    if (!db::WriteServiceIntervals(transaction.Database(), changed, error))
        return false;
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    // Only after a successful commit does loaded take the saved values, so Changed becomes false.
    for (IntervalSlot& s : m_slots)
        s.loaded = s.current;
    return true;
}

} // namespace service
