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

namespace equip {

// Told after each item row: the type, the rows done and the rows of its table.
using SyncProgress = std::function<void(ItemType type, int done, int total)>;

// False with the reason, and every total as it was, at the first error. A total time that does
// not fit its column is such an error.
bool SynchronizeEquipment(const QString& connect, const SyncProgress& progress, QString* error);

} // namespace equip
