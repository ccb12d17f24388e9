#pragma once
// Typical service intervals by kind of component, offered in the Service Intervals dialog for the
// user to take: a starting point drawn from common workshop practice, not a rule. Distances are
// held in miles and times in seconds, as the intervals are stored.

#include "db/ComponentSlots.h"
#include "db/ServiceIntervals.h"

#include <QString>
#include <span>

namespace service {

struct TypicalInterval {
    const char* kind;                         // "Chain", "Brake pads", ...
    std::span<const char* const> dateColumns; // the slots of that kind, by service-date column
    double everyMiles;
    qint32 everySeconds;
    qint32 everyDays;
};

std::span<const TypicalInterval> TypicalIntervals();
// The typical interval of a slot's kind; null for a slot of no listed kind (custom slots).
const TypicalInterval* TypicalFor(const equip::ComponentSlot& slot);
// The interval of an item's slot taken from its kind's typical one.
db::ServiceInterval TakeTypical(const TypicalInterval& typical, int itemType, qint32 itemId,
                                const equip::ComponentSlot& slot);

} // namespace service
