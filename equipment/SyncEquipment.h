#pragma once
// Synchronize DB: every slot of every item is set again from the ride log, in one transaction.
// A dated slot whose totals were not typed by hand gets the sum of the rides on or after its
// day that name the item in any of its type's ride columns (tandem rides left out, as the ride
// accounting leaves them out). An undated slot of a bike, fork or cassette is set to zero; an
// undated wheel or tire slot keeps what it holds.
//
// The engine does the summing: the slot days of an item cut its rides into spans (from one slot
// day to the next), and one grouped query per ride column sums every span, so each ride is read
// once per column whatever the number of slots. A slot's total is the sum of the spans from its
// day on.

#include "db/ItemTypes.h"

#include <QString>
#include <functional>
#include <map>

class QSqlDatabase;

namespace equip {

// The distance (miles) and time (seconds) a slot holds.
struct SlotTotals {
    double miles = 0.0;
    qint64 seconds = 0;
};

// Told after each item row: the type, the rows done and the rows of its table.
using SyncProgress = std::function<void(ItemType type, int done, int total)>;

// False with the reason, and every total as it was, at the first error. A total time that does
// not fit its column is such an error.
bool SynchronizeEquipment(const QString& connect, const SyncProgress& progress, QString* error);

// What Synchronize DB sets the dated slots of one item to: for each first ride ID in `totals` (a
// slot's date key x 100), the sums of the item's rides from that ride on, summed as above. Runs on
// the connection given, so that it counts what the caller's transaction sees.
bool SumSlotsFromRides(const QSqlDatabase& db, ItemType type, qint64 item,
                       std::map<qint64, SlotTotals>* totals, QString* error);

} // namespace equip
