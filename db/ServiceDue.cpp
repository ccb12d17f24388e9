/*
 * Works out which serviced components are due. ReadServiceDue first reads the service intervals.
 * For each item type that has any, it reads the matching item rows into ServiceDueRows. It then
 * sums, in one pass over Rides, the distance and time each item was ridden over the last
 * kDueWindowDays days. Judge sets each row's share used, projected due date and status from those
 * figures, and SortByUrgency orders the rows. ReadServiceDueFromFile does the same through a
 * private read-only connection, while DueRowTexts and DueTabSeparated turn rows into display and
 * export text.
 */
#include "db/ServiceDue.h"

#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/RideIdRange.h"
#include "core/UnitPrefs.h"
#include "db/ComponentSlots.h"
#include "db/ItemTypes.h"
#include "db/Schema.h"
#include "platform/DataSource.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace db {

namespace {

// The day a remaining amount is used up at a rate per day: in whole days, the day it is reached.
QDate DayReached(const QDate& today, double remaining, double perDay) {
    // Nothing left means due today. Otherwise, at 5 miles a day, 100 miles remaining is 20 days;
    // at 0 miles a day the count is infinite, and the check below gives no projection.
    if (remaining <= 0.0)
        return today;
    // A millionth of a day absorbs the representation error of the rate (80 miles at 5.6 miles
    // in 56 days is 800 days, not 801).
    const double days = std::ceil(remaining / perDay - 1e-6);
    // Beyond any date the program writes: no projection.
    if (!std::isfinite(days) || days > 3'000'000.0)
        return {};
    return today.addDays(static_cast<qint64>(days));
}

using ItemKey = std::pair<int, qint32>; // item type, item ID

// What an item was ridden over the window.
struct ItemRiding {
    double miles = 0.0;
    qint64 seconds = 0;
    int rides = 0;
};

// Always false, so a caller can return its result directly.
bool Fail(const QSqlQuery& q, QString* error) {
    *error = platform::SqlErrorText(q.lastError());
    return false;
}

// What each item was ridden over the window ending today, summed per ride column in one pass.
bool ReadRiding(const QSqlDatabase& db, const QDate& today, QHash<ItemKey, ItemRiding>* out,
                QString* error) {
    struct Column {
        const char* name;
        int type;
    };
    // One query column per ride column of each item type, in this order, so result index i belongs
    // to columns[i]. Distance and RidingTime follow at n and n + 1.
    std::vector<Column> columns;
    for (const equip::ItemTypeDef& type : equip::AllItemTypes())
        for (const char* c : type.rideColumns)
            columns.push_back({c, type.code});
    QStringList names;
    for (const Column& c : columns)
        names << TableDef::Quoted(QString::fromLatin1(c.name));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT %1, Distance, RidingTime FROM [Rides] WHERE ID >= ? "
                                       "AND ID < ? AND (DisableMaintenance IS NULL OR "
                                       "DisableMaintenance = 0)")
                            .arg(names.join(QStringLiteral(", ")));
    if (!platform::PrepareSql(q, db, sql))
        return Fail(q, error);
    // The window covers kDueWindowDays days ending with today, starting kDueWindowDays - 1 days
    // back. The range's first is bound inclusive and its end exclusive, as the SQL uses them.
    const RideIdRange window = RideIdRange::ForDays(today.addDays(1 - kDueWindowDays), today);
    q.addBindValue(window.first);
    q.addBindValue(window.end);
    if (!q.exec())
        return Fail(q, error);
    const int n = static_cast<int>(columns.size());
    while (q.next()) {
        const double miles = q.value(n).toDouble();
        const qint64 seconds = q.value(n + 1).toLongLong();
        for (int i = 0; i < n; ++i) {
            const QVariant id = q.value(i);
            if (id.isNull())
                continue;
            // Every non-null ID credits the whole ride's distance and time to that item, so an
            // item named in two columns of one ride is credited twice. operator[] creates the
            // entry on first use.
            ItemRiding& r = (*out)[{columns[i].type, id.toInt()}];
            r.miles += miles;
            r.seconds += seconds;
            ++r.rides;
        }
    }
    // The loop stops both at the end and on a failed step. An invalid lastError means the end;
    // otherwise Fail sets the message and gives false.
    return !q.lastError().isValid() || Fail(q, error);
}

// The rows of one item type's intervals, filled from the item table in one pass.
bool ReadItems(const QSqlDatabase& db, const equip::ItemTypeDef& type,
               const std::vector<const ServiceInterval*>& intervals,
               std::vector<ServiceDueRow>* rows, QString* error) {
    const std::span<const equip::ComponentSlot> typeSlots = equip::SlotsOf(type.code);
    // Service-date column -> slot index, as the program writes the column, and in lower case for
    // one written otherwise.
    QHash<QString, int> slotOf, slotOfLower;
    for (size_t i = 0; i < typeSlots.size(); ++i) {
        const QString column = QString::fromLatin1(typeSlots[i].dateColumn);
        slotOf.insert(column, int(i));
        slotOfLower.insert(column.toLower(), int(i));
    }
    QHash<qint32, std::vector<std::pair<const ServiceInterval*, int>>> byItem;
    // Each interval is matched to a slot first by exact column name, then ignoring case, and an
    // interval naming no slot of this type is dropped. Grouping by item ID lets one pass over the
    // rows serve all of an item's intervals.
    for (const ServiceInterval* i : intervals) {
        auto slot = slotOf.constFind(i->slotColumn);
        if (slot == slotOf.constEnd() &&
            (slot = slotOfLower.constFind(i->slotColumn.toLower())) == slotOfLower.constEnd())
            continue;
        byItem[i->itemId].push_back({i, *slot});
    }
    // The log names of the standard slots, made once.
    std::vector<QString> logNames;
    for (const equip::ComponentSlot& slot : typeSlots)
        logNames.push_back(slot.LogName());
    // Only the columns read: the key, the name and each slot's date, totals and custom name.
    QStringList selected;
    // Returns the column's position in the SELECT list, or -1 for a slot without that column,
    // which value then reads as a null QVariant.
    auto add = [&selected](const char* column) {
        if (!column)
            return -1;
        selected << TableDef::Quoted(QString::fromLatin1(column));
        return int(selected.size()) - 1;
    };
    const int key = add(type.keyColumn), name = add(type.nameColumn);
    struct Columns {
        int date, distance, time, name;
    };
    std::vector<Columns> columns;
    for (const equip::ComponentSlot& slot : typeSlots)
        columns.push_back({add(slot.dateColumn), add(slot.distanceColumn), add(slot.timeColumn),
                           add(slot.nameColumn)});
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!platform::PrepareSql(q, db,
                              QStringLiteral("SELECT %1 FROM %2")
                                  .arg(selected.join(QStringLiteral(", ")),
                                       TableDef::Quoted(Table(type.table).name))) ||
        !q.exec())
        return Fail(q, error);
    auto value = [&q](int column) { return column >= 0 ? q.value(column) : QVariant(); };
    while (q.next()) {
        // Items with no interval are skipped, and a null key reads as 0 through toInt.
        const auto found = byItem.constFind(value(key).toInt());
        if (found == byItem.constEnd())
            continue;
        for (const auto& [interval, index] : *found) {
            const equip::ComponentSlot& slot = typeSlots[size_t(index)];
            const Columns& c = columns[size_t(index)];
            const QString custom = value(c.name).toString();
            // A custom group without a name is no component.
            if (slot.IsCustom() && custom.trimmed().isEmpty())
                continue;
            ServiceDueRow row;
            row.itemType = type.code;
            row.itemId = interval->itemId;
            row.itemName = value(name).toString();
            row.component = slot.IsCustom() ? custom : logNames[size_t(index)];
            row.page = slot.page;
            row.slotIndex = index;
            // The service date is a date number; a null reads as 0, meaning none.
            row.serviceDate = value(c.date).toInt();
            row.distanceSince = value(c.distance).toDouble();
            row.timeSince = value(c.time).toLongLong();
            row.every = *interval;
            rows->push_back(row);
        }
    }
    return !q.lastError().isValid() || Fail(q, error);
}

// Closes and removes a private read-only connection when it goes.
class ReadOnlyConnection {
public:
    // Each connection gets a name that is unique in the process from the counter. The file is
    // opened as a URI with mode=ro, which SQLite honours only because QSQLITE_OPEN_URI is set. The
    // path is percent-encoded so spaces and other characters survive, and the busy timeout lets a
    // read wait up to 5000 ms while another connection holds a lock.
    explicit ReadOnlyConnection(const QString& file) {
        static int counter = 0;
        m_name = QStringLiteral("Cranksheet:due:%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=ro"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            m_error = platform::SqlErrorText(db.lastError());
    }
    ~ReadOnlyConnection() {
        // Qt warns if a connection is removed while a QSqlDatabase copy of it still lives, so
        // every copy taken from Db must be gone before this runs.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    ReadOnlyConnection(const ReadOnlyConnection&) = delete;
    ReadOnlyConnection& operator=(const ReadOnlyConnection&) = delete;
    QSqlDatabase Db() const { return QSqlDatabase::database(m_name, false); }
    const QString& Error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// Overdue ranks 0, due soon 1, OK without a service date 2, and OK with one 3. An undated
// component, which Judge cannot assess, therefore sorts ahead of the dated OK ones.
int Rank(const ServiceDueRow& r) {
    switch (r.status) {
    case DueStatus::Overdue:
        return 0;
    case DueStatus::DueSoon:
        return 1;
    case DueStatus::Ok:
        return r.serviceDate > 0 ? 3 : 2;
    }
    return 3;
}

QString DistanceText(double miles, const CUnitPrefs& units) {
    return DisplayText(units.ToDisplay(miles, kUnitDistance), 2);
}

QString TimeText(qint64 seconds) {
    return CDateTimeUtil::FormatSpan(TimeSpan::FromSeconds(seconds));
}

// Judges one slot on the day given.
void Judge(ServiceDueRow& row, const ItemRiding& riding, const QDate& day) {
    // All outputs are reset first, so a row with no service date ends as Ok with used -1.
    row.used = -1.0;
    row.projectedDate = 0;
    row.notRiddenLately = false;
    row.status = DueStatus::Ok;
    row.daysSince = 0;
    const QDate serviced =
        row.serviceDate > 0 ? CDateTimeUtil::DateFromDateNumber(row.serviceDate) : QDate();
    if (!serviced.isValid() || !day.isValid())
        return;
    // A service date after the day gives a negative span, which is clamped to 0.
    row.daysSince = std::max<qint64>(serviced.daysTo(day), 0);
    const ServiceInterval& e = row.every;
    const bool ridden = riding.rides > 0;
    double used = 0.0;
    QDate projected;
    auto earliest = [&projected](const QDate& date) {
        if (date.isValid() && (!projected.isValid() || date < projected))
            projected = date;
    };
    // Used is the largest share across the intervals that are set. A distance projection is made
    // when the interval is already reached or the item was ridden in the window, at window miles
    // over window days. For example, if 200 miles remain and riding averages 10 miles a day, the
    // due day is 20 days out.
    if (e.everyDistance > 0.0) {
        used = std::max(used, row.distanceSince / e.everyDistance);
        const double remaining = e.everyDistance - row.distanceSince;
        if (remaining <= 0.0 || (ridden && riding.miles > 0.0))
            earliest(DayReached(day, remaining, riding.miles / kDueWindowDays));
    }
    if (e.everyTime > 0) {
        used = std::max(used, double(row.timeSince) / e.everyTime);
        const double remaining = double(e.everyTime) - double(row.timeSince);
        if (remaining <= 0.0 || (ridden && riding.seconds > 0))
            earliest(DayReached(day, remaining, double(riding.seconds) / kDueWindowDays));
    }
    if (e.everyDays > 0) {
        used = std::max(used, double(row.daysSince) / e.everyDays);
        // The calendar interval projects from the service date whether or not the item was ridden.
        earliest(serviced.addDays(e.everyDays));
    }
    row.used = used;
    row.projectedDate = CDateTimeUtil::DateNumberFromDate(projected);
    // "Not ridden lately" applies only when the interval has a distance or time part that riding
    // would advance.
    row.notRiddenLately = !ridden && (e.everyDistance > 0.0 || e.everyTime > 0);
    // A share used of 1.2 is overdue. A share at or above kDueSoonUsed, or a projected day within
    // kDueSoonDays of today, is due soon.
    if (used >= 1.0)
        row.status = DueStatus::Overdue;
    else if (used >= kDueSoonUsed ||
             (projected.isValid() && projected <= day.addDays(kDueSoonDays)))
        row.status = DueStatus::DueSoon;
}

void SortByUrgency(std::vector<ServiceDueRow>& rows) {
    // The keys are made once per row rather than in every comparison.
    struct Key {
        int rank;
        int projected; // date key; none last
        double used;
        size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ServiceDueRow& r = rows[i];
        // Rows without a projected date get the largest key, so they sort last within their rank.
        keys.push_back({Rank(r),
                        r.projectedDate > 0 ? CDateTimeUtil::DateKeyFromDateNumber(r.projectedDate)
                                            : std::numeric_limits<int>::max(),
                        r.used, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [&rows](const Key& ka, const Key& kb) {
        const ServiceDueRow& a = rows[ka.index];
        const ServiceDueRow& b = rows[kb.index];
        if (ka.rank != kb.rank)
            return ka.rank < kb.rank;
        if (ka.projected != kb.projected)
            return ka.projected < kb.projected;
        // The larger share used comes first.
        if (ka.used != kb.used)
            return ka.used > kb.used;
        if (a.itemType != b.itemType)
            return a.itemType < b.itemType;
        if (a.itemName != b.itemName)
            return a.itemName < b.itemName;
        return a.slotIndex < b.slotIndex;
    });
    std::vector<ServiceDueRow> sorted;
    sorted.reserve(rows.size());
    // Rows are moved, not copied, into the new order.
    for (const Key& k : keys)
        sorted.push_back(std::move(rows[k.index]));
    rows = std::move(sorted);
}

} // namespace

int CountDue(const std::vector<ServiceDueRow>& rows) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const ServiceDueRow& r) {
        // Overdue and due-soon rows count; OK rows do not.
        return r.status != DueStatus::Ok;
    }));
}

bool ReadServiceDue(const QSqlDatabase& db, int today, std::vector<ServiceDueRow>* rows,
                    QString* error) {
    rows->clear();
    std::vector<ServiceInterval> intervals;
    if (!ReadServiceIntervals(db, &intervals, error))
        return false;
    // With no intervals the result is empty and Rides is never read.
    if (intervals.empty())
        return true;
    for (const equip::ItemTypeDef& type : equip::AllItemTypes()) {
        std::vector<const ServiceInterval*> ofType;
        // Intervals with nothing set are dropped before the item table is read.
        for (const ServiceInterval& i : intervals)
            if (i.itemType == type.code && !i.IsEmpty())
                ofType.push_back(&i);
        if (!ofType.empty() && !ReadItems(db, type, ofType, rows, error))
            return false;
    }
    const QDate day = CDateTimeUtil::DateFromDateNumber(today);
    QHash<ItemKey, ItemRiding> riding;
    if (!ReadRiding(db, day, &riding, error))
        return false;
    for (ServiceDueRow& row : *rows) {
        const auto found = riding.constFind({row.itemType, row.itemId});
        // An item missing from the riding totals is judged with zero riding, so it counts as not
        // ridden.
        Judge(row, found == riding.constEnd() ? ItemRiding{} : *found, day);
    }
    SortByUrgency(*rows);
    return true;
}

bool ReadServiceDueFromFile(const QString& file, int today, std::vector<ServiceDueRow>* rows,
                            QString* error) {
    const ReadOnlyConnection connection(file);
    if (!connection.Error().isEmpty()) {
        *error = connection.Error();
        return false;
    }
    return ReadServiceDue(connection.Db(), today, rows, error);
}

QString DueStatusText(DueStatus status) {
    switch (status) {
    case DueStatus::Overdue:
        return QStringLiteral("Overdue");
    case DueStatus::DueSoon:
        return QStringLiteral("Due soon");
    case DueStatus::Ok:
        break;
    }
    return QStringLiteral("OK");
}

DueTexts DueRowTexts(const ServiceDueRow& row, const CUnitPrefs& units) {
    DueTexts t;
    t.itemType = equip::ItemTypeName(row.itemType);
    t.item = row.itemName;
    t.component = row.component;
    t.distance = DistanceText(row.distanceSince, units);
    t.time = TimeText(row.timeSince);
    const ServiceInterval& e = row.every;
    if (e.everyDistance > 0.0)
        t.everyDistance = DistanceText(e.everyDistance, units);
    if (e.everyTime > 0)
        t.everyTime = TimeText(e.everyTime);
    if (e.everyDays > 0)
        t.everyDays = QString::number(e.everyDays);
    t.status = DueStatusText(row.status);
    // An undated row stops here, leaving days, used and projected empty. Otherwise a share used of
    // 0.85 shows as 85 followed by %.
    if (row.serviceDate <= 0) {
        t.serviced = QStringLiteral("no service date");
        return t;
    }
    t.serviced = CDateTimeUtil::FormatDateNumber(row.serviceDate);
    t.days = QString::number(row.daysSince);
    if (row.used >= 0.0)
        t.used = DisplayText(row.used * 100.0, 0) + u'%';
    if (row.projectedDate > 0)
        t.projected = CDateTimeUtil::FormatDateNumber(row.projectedDate);
    else if (row.notRiddenLately)
        t.projected = QStringLiteral("not ridden lately");
    return t;
}

QString DueTabSeparated(const std::vector<ServiceDueRow>& rows, const CUnitPrefs& units) {
    const QString unit = units.UnitLabel(kUnitDistance);
    QStringList lines;
    // The header's 13 fields follow the same order as each row's fields below, and the distance
    // headers carry the current unit label.
    lines << QStringList{QStringLiteral("Item Type"),
                         QStringLiteral("Item"),
                         QStringLiteral("Component"),
                         QStringLiteral("Serviced"),
                         QStringLiteral("Distance (%1)").arg(unit),
                         QStringLiteral("Every Distance (%1)").arg(unit),
                         QStringLiteral("Riding Time"),
                         QStringLiteral("Every Riding Time"),
                         QStringLiteral("Days"),
                         QStringLiteral("Every Days"),
                         QStringLiteral("Used"),
                         QStringLiteral("Projected Due"),
                         QStringLiteral("Status")}
                 .join(u'\t');
    // A name typed with a tab or a line break in it must not split its line.
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n]"));
    // Only the free-typed item and component names are cleaned; each tab, carriage return or line
    // feed becomes a space.
    auto field = [](QString text) { return text.replace(breaks, QStringLiteral(" ")); };
    for (const ServiceDueRow& row : rows) {
        const DueTexts t = DueRowTexts(row, units);
        lines << QStringList{t.itemType,  field(t.item), field(t.component),
                             t.serviced,  t.distance,    t.everyDistance,
                             t.time,      t.everyTime,   t.days,
                             t.everyDays, t.used,        t.projected,
                             t.status}
                     .join(u'\t');
    }
    // Every line, the last included, ends with a line feed.
    return lines.join(u'\n') + u'\n';
}

} // namespace db
