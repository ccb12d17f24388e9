/*
 * Keeps equipment usage counters in step with rides. RideUsage::Of reads the items, distance,
 * riding time and tandem flag from a ride row. MoveRideUsage subtracts the old usage and adds the
 * new usage per item, then hands each non-zero net change to ApplyRideUsage. ApplyRideUsage reads
 * every slot of the item and updates the distance and time of each slot dated on or before the
 * ride's day. RemoveRideUsage is a move to an empty usage.
 */
#include "rides/RideUsage.h"

#include "core/DateTimeUtil.h"
#include "db/ComponentSlots.h"
#include "db/Recordset.h"
#include "platform/DataSource.h"
#include "platform/SqlEngine.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <vector>

namespace equip {

// kind must be 1 to kRideKindCount, because it indexes the table at kind - 1. Kinds 4 and 5 both
// give kWheel, and kinds 6 and 7 both give kTire.
ItemType ItemTypeOfKind(int kind) {
    static constexpr ItemType kTypes[kRideKindCount] = {kBike,  kFork, kCassette, kWheel,
                                                        kWheel, kTire, kTire};
    return kTypes[kind - 1];
}

RideUsage RideUsage::Of(const CRecordset& ride) {
    RideUsage usage;
    for (int kind = 1; kind <= kRideKindCount; ++kind)
        usage.items[kind - 1] = ride.GetLong(QLatin1String(RideColumnOfKind(kind)));
    usage.distance = ride.GetDouble(QStringLiteral("Distance"));
    usage.seconds = ride.GetLong(QStringLiteral("RidingTime"));
    usage.tandem = ride.GetBool(QStringLiteral("DisableMaintenance"));
    return usage;
}

namespace {

QString Quoted(const char* column) {
    return db::TableDef::Quoted(QString::fromLatin1(column));
}

bool Fail(QString* error, const QString& text) {
    *error = text;
    return false;
}

} // namespace

bool ApplyRideUsage(ItemType type, qint64 itemId, int rideDayKey, double distance, qint64 seconds,
                    int sign, const QString& connect, QString* error) {
    // An ID of zero or below names no item, so there is nothing to change and this counts as
    // success.
    if (itemId <= 0)
        return true;
    QSqlDatabase db;
    if (!platform::OpenConnection(connect, &db, error))
        return false;
    const ItemTypeDef& def = ItemTypeOf(type);
    const db::TableDef& table = db::Table(def.table);
    const std::span<const ComponentSlot> typeSlots = SlotsOf(type);

    QStringList columns;
    // Each slot adds three columns in the order date, distance, time. Slot i is therefore read at
    // 3i, 3i+1 and 3i+2; for example, slot 1 is at 3, 4 and 5.
    for (const ComponentSlot& slot : typeSlots)
        columns << Quoted(slot.dateColumn) << Quoted(slot.distanceColumn)
                << Quoted(slot.timeColumn);
    QSqlQuery read(db);
    read.setForwardOnly(true);
    if (!platform::PrepareSql(
            read, db,
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(columns.join(u','), table.Quoted(table.name), Quoted(def.keyColumn))))
        return Fail(error, platform::SqlErrorText(read.lastError()));
    read.addBindValue(itemId);
    if (!read.exec())
        return Fail(error, platform::SqlErrorText(read.lastError()));
    if (!read.next())
        return true; // the item no longer exists

    QStringList sets;
    QVariantList values;
    for (size_t i = 0; i < typeSlots.size(); ++i) {
        const int date = read.value(int(3 * i)).toInt();
        const int dateKey = date > 0 ? CDateTimeUtil::DateKeyFromDateNumber(date) : 0;
        // A slot with no date, or dated after the ride's day, does not count this ride and is left
        // out of the update.
        if (dateKey <= 0 || dateKey > rideDayKey)
            continue;
        const double miles = read.value(int(3 * i + 1)).toDouble() + sign * distance;
        const qint64 time = read.value(int(3 * i + 2)).toLongLong() + sign * seconds;
        // Every slot's time is checked before anything is written. A total that fails the check
        // returns before the UPDATE, so no slot of the item changes.
        if (time < std::numeric_limits<qint32>::min() || time > std::numeric_limits<qint32>::max())
            return Fail(error, QStringLiteral("The time ridden on %1 %2 (%3) does not fit its "
                                              "column")
                                   .arg(ItemTypeName(type))
                                   .arg(itemId)
                                   .arg(QLatin1String(typeSlots[i].timeColumn)));
        sets << QStringLiteral("%1 = ?").arg(Quoted(typeSlots[i].distanceColumn))
             << QStringLiteral("%1 = ?").arg(Quoted(typeSlots[i].timeColumn));
        values << miles << time;
    }
    // Finishes the read before the UPDATE is prepared on the same connection.
    read.finish();
    if (sets.isEmpty())
        return true;
    QSqlQuery write(db);
    if (!platform::PrepareSql(
            write, db,
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(table.Quoted(table.name), sets.join(u','), Quoted(def.keyColumn))))
        return Fail(error, platform::SqlErrorText(write.lastError()));
    // The bind order matches the SQL: the distance and time of each slot in the order of the SET
    // list, then the item ID for WHERE.
    for (const QVariant& v : values)
        write.addBindValue(v);
    write.addBindValue(itemId);
    if (!write.exec())
        return Fail(error, platform::SqlErrorText(write.lastError()));
    return true;
}

bool MoveRideUsage(const RideUsage* loaded, const RideUsage& saved, int rideDayKey,
                   const QString& connect, QString* error) {
    // The net change per item, in the order of the ride columns.
    struct Change {
        ItemType type;
        qint64 id;
        double distance;
        qint64 seconds;
    };
    std::vector<Change> changes;
    // Items collect in the order they first appear. Old usage enters with sign -1 and new usage
    // with +1.
    auto add = [&](const RideUsage& usage, int sign) {
        // A tandem usage adds nothing. Editing a ride to tandem therefore only takes its old usage
        // off.
        if (usage.tandem)
            return;
        for (int kind = 1; kind <= kRideKindCount; ++kind) {
            const ItemType type = ItemTypeOfKind(kind);
            const qint64 id = usage.items[kind - 1];
            if (id <= 0)
                continue;
            // Entries are matched on type and ID together. If the same ID appears under two kinds
            // of one type, such as front and rear wheel, its change is counted twice. Example: an
            // edit from 20 to 25 miles on the same bike gives one change of +5.
            auto it = std::find_if(changes.begin(), changes.end(),
                                   [&](const Change& c) { return c.type == type && c.id == id; });
            if (it == changes.end())
                it = changes.insert(changes.end(), Change{type, id, 0.0, 0});
            it->distance += sign * usage.distance;
            it->seconds += sign * usage.seconds;
        }
    };
    if (loaded)
        add(*loaded, -1);
    add(saved, +1);
    for (const Change& c : changes) {
        // A net change of zero touches no table, so an unchanged edit reads and writes nothing.
        if (c.distance == 0.0 && c.seconds == 0)
            continue;
        // Each change already carries its sign, so it is applied with +1. The loop stops at the
        // first failure.
        if (!ApplyRideUsage(c.type, c.id, rideDayKey, c.distance, c.seconds, +1, connect, error))
            return false;
    }
    return true;
}

bool RemoveRideUsage(const CRecordset& ride, int rideDayKey, const QString& connect,
                     QString* error) {
    const RideUsage usage = RideUsage::Of(ride);
    // A default RideUsage is a tandem usage, so the saved side adds nothing and the loaded usage
    // is only subtracted.
    return MoveRideUsage(&usage, RideUsage{}, rideDayKey, connect, error);
}

} // namespace equip
