#include "equipment/SyncEquipment.h"

#include "core/DateTimeUtil.h"
#include "db/WriteTransaction.h"
#include "equipment/ComponentSlots.h"
#include "platform/DataSource.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace equip {
namespace {

// The rides that name one item, by ride ID, with the sums of every ride from each one on.
struct ItemRides {
    std::vector<qint64> ids;
    std::vector<double> miles; // miles[i]: the distance of rides i.. to the end
    std::vector<qint64> seconds;
};

struct Ride {
    qint64 id;
    double miles;
    qint64 seconds;
};

QString Quoted(const char* column) {
    return db::TableDef::Quoted(QString::fromLatin1(column));
}

bool Fail(QString* error, const QSqlQuery& q) {
    *error = platform::SqlErrorText(q.lastError());
    return false;
}

// Reads every counting ride of the type's ride columns, grouped by item.
bool ReadRides(const QSqlDatabase& db, const ItemTypeDef& def, std::map<qint64, ItemRides>* out,
               QString* error) {
    std::map<qint64, std::vector<Ride>> byItem;
    for (const char* column : def.rideColumns) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1, ID, Distance, RidingTime FROM Rides WHERE %1 > 0 "
                                   "AND COALESCE(DisableMaintenance, 0) = 0")
                        .arg(Quoted(column))))
            return Fail(error, q);
        while (q.next())
            byItem[q.value(0).toLongLong()].push_back(
                {q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toLongLong()});
        if (q.lastError().isValid())
            return Fail(error, q);
    }
    for (auto& [item, rides] : byItem) {
        std::sort(rides.begin(), rides.end(),
                  [](const Ride& a, const Ride& b) { return a.id < b.id; });
        ItemRides& sums = (*out)[item];
        const size_t n = rides.size();
        sums.ids.resize(n);
        sums.miles.assign(n + 1, 0.0);
        sums.seconds.assign(n + 1, 0);
        for (size_t i = n; i-- > 0;) {
            sums.ids[i] = rides[i].id;
            sums.miles[i] = sums.miles[i + 1] + rides[i].miles;
            sums.seconds[i] = sums.seconds[i + 1] + rides[i].seconds;
        }
    }
    return true;
}

bool SyncType(const QSqlDatabase& db, ItemType type, const SyncProgress& progress, QString* error) {
    const ItemTypeDef& def = ItemTypeOf(type);
    const db::TableDef& table = db::Table(def.table);
    const std::span<const ComponentSlot> typeSlots = SlotsOf(type);
    const bool undatedToZero = type == kBike || type == kFork || type == kCassette;

    std::map<qint64, ItemRides> rides;
    if (!ReadRides(db, def, &rides, error))
        return false;

    QStringList columns{Quoted(def.keyColumn)};
    for (const ComponentSlot& slot : typeSlots)
        columns << Quoted(slot.dateColumn) << Quoted(slot.userModColumn);
    QSqlQuery items(db);
    if (!items.exec(
            QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), table.Quoted(table.name))))
        return Fail(error, items);
    struct Row {
        qint64 key;
        std::vector<std::pair<int, bool>> dates; // date, user-modified per slot
    };
    std::vector<Row> rows;
    while (items.next()) {
        Row row{items.value(0).toLongLong(), {}};
        for (size_t i = 0; i < typeSlots.size(); ++i)
            row.dates.emplace_back(items.value(int(1 + 2 * i)).toInt(),
                                   items.value(int(2 + 2 * i)).toBool());
        rows.push_back(std::move(row));
    }
    if (items.lastError().isValid())
        return Fail(error, items);
    items.finish();

    const ItemRides none;
    int done = 0;
    for (const Row& row : rows) {
        const auto found = rides.find(row.key);
        const ItemRides& mine = found == rides.end() ? none : found->second;
        QStringList sets;
        QVariantList values;
        for (size_t i = 0; i < typeSlots.size(); ++i) {
            const auto [date, userModified] = row.dates[i];
            const int key = date > 0 ? CDateTimeUtil::DateKeyFromDateNumber(date) : 0;
            double miles = 0.0;
            qint64 seconds = 0;
            if (key > 0) {
                if (userModified)
                    continue;
                const qint64 firstId = static_cast<qint64>(key) * 100;
                const size_t from =
                    std::lower_bound(mine.ids.begin(), mine.ids.end(), firstId) - mine.ids.begin();
                if (from < mine.ids.size()) {
                    miles = mine.miles[from];
                    seconds = mine.seconds[from];
                }
            } else if (!undatedToZero) {
                continue;
            }
            if (seconds > std::numeric_limits<qint32>::max() ||
                seconds < std::numeric_limits<qint32>::min()) {
                *error = QStringLiteral("The time ridden on %1 %2 (%3) does not fit its column")
                             .arg(ItemTypeName(type))
                             .arg(row.key)
                             .arg(QLatin1String(typeSlots[i].timeColumn));
                return false;
            }
            sets << QStringLiteral("%1 = ?").arg(Quoted(typeSlots[i].distanceColumn))
                 << QStringLiteral("%1 = ?").arg(Quoted(typeSlots[i].timeColumn));
            values << miles << seconds;
        }
        if (!sets.isEmpty()) {
            QSqlQuery write(db);
            if (!write.prepare(
                    QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                        .arg(table.Quoted(table.name), sets.join(u','), Quoted(def.keyColumn))))
                return Fail(error, write);
            for (const QVariant& v : values)
                write.addBindValue(v);
            write.addBindValue(row.key);
            if (!write.exec())
                return Fail(error, write);
        }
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
    for (ItemType type : {kBike, kFork, kCassette, kTire, kWheel}) {
        if (!SyncType(transaction.Database(), type, progress, error))
            return false; // the transaction rolls back
    }
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    return true;
}

} // namespace equip
