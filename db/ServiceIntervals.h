#pragma once
// Service intervals: how often a component slot of an item is due for service, every so many
// miles, seconds of riding or days, whichever comes first (0 means that measure is not used).
// They live in the program's own table ServiceIntervals, one row per slot at most, the slot named
// by its service-date column ("ChainReplace", "C1Replace", "TireInUseDate"). The table is added
// by the program to a file of the current layout (db/BlankDatabase.h, AddMissingProgramParts);
// a file that lacks it (an older layout not yet upgraded) simply has no intervals.
//
// Every operation runs on the caller's connection, inside the caller's transaction when there
// is one, and answers false with the engine's message.

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

inline constexpr char kServiceIntervalsTable[] = "ServiceIntervals";

struct ServiceInterval {
    int itemType = 0; // 2050..2054
    qint32 itemId = 0;
    QString slotColumn;         // the slot's service-date column
    double everyDistance = 0.0; // miles
    qint32 everyTime = 0;       // seconds of riding time
    qint32 everyDays = 0;

    bool IsEmpty() const { return everyDistance <= 0.0 && everyTime <= 0 && everyDays <= 0; }
    bool SameSlot(const ServiceInterval& o) const {
        return itemType == o.itemType && itemId == o.itemId &&
               slotColumn.compare(o.slotColumn, Qt::CaseInsensitive) == 0;
    }
    bool operator==(const ServiceInterval&) const = default;
};

// Creates the table (and its one-row-per-slot index) when the file lacks it.
bool AddServiceIntervalsTable(const QSqlDatabase& db, QString* error);
bool HasServiceIntervalsTable(const QSqlDatabase& db);

// Every interval, or those of one item (itemType > 0), by type, item and slot column. A file
// without the table has none.
bool ReadServiceIntervals(const QSqlDatabase& db, std::vector<ServiceInterval>* out, QString* error,
                          int itemType = 0, qint32 itemId = 0);

// Stores each interval in place of its slot's row; an empty one removes the row.
bool WriteServiceIntervals(const QSqlDatabase& db, const std::vector<ServiceInterval>& intervals,
                           QString* error);

// Removes the intervals of an item, as its deletion does in the same transaction.
bool DeleteServiceIntervals(const QSqlDatabase& db, int itemType, qint32 itemId, QString* error);

} // namespace db
