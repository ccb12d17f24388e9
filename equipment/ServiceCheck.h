#pragma once
// The service check of the equipment editor: when a slot's date moves from one day to another,
// the distance and time it held are compared with what the rides between the two days add up to
// (the item in any of its type's ride columns; tandem rides, which the usage accounting leaves
// out, are left out here too). When they differ the user chooses which to keep, or cancels the
// date change.

#include "db/ItemTypes.h"

#include <QString>
#include <functional>

namespace equip {

struct ServiceCheckData {
    qint32 oldDate = 0; // date numbers
    qint32 newDate = 0;
    double existingMiles = 0.0;
    qint32 existingSeconds = 0;
    double calculatedMiles = 0.0;
    qint64 calculatedSeconds = 0;
};

enum class ServiceChoice { UseCalculated, UseExisting, Cancel };

// Asks the user which values to keep (dialog 183 in the program, a scripted answer in tests).
using ServiceChooser = std::function<ServiceChoice(const ServiceCheckData&)>;

// Adds up Distance and RidingTime of the rides from the old day (inclusive) to the new day
// (exclusive) that name the item. False with the engine's message when the rides cannot be read:
// a partial sum is never offered.
bool SumRidesBetween(ItemType type, qint32 itemId, qint32 oldDate, qint32 newDate,
                     const QString& connect, double* miles, qint64* seconds, QString* error);

// The check passes when the held and the ridden values agree to two decimals (miles and hours).
bool ValuesAgree(const ServiceCheckData& data);

} // namespace equip
