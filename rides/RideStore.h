#pragma once
// The one way a ride reaches the log, for every writer (the editor's OK, the import of ride files,
// and whatever stores rides next). In one writing transaction: the check that the ride is not in
// the log already, the next free ID of a new ride's day, the writer's values in the row, the usage
// the ride moves on its equipment, the row written, its query closed, and the commit. The ID and
// the duplicate check are decided in the transaction that stores the ride, so two writers storing
// rides of one day never take the same ID, and a ride stored meanwhile is seen.

#include "db/Tables.h"
#include "rides/RideUsage.h"

#include <QString>
#include <functional>
#include <optional>

// What StoreRide did. Only Written and NothingToWrite commit anything.
enum class RideStoreOutcome {
    Written,        // the ride's row is stored with its usage
    NothingToWrite, // an edit changed no column of the ride; what else it wrote is committed
    InLog,          // the ride is in the log already
    DayFull,        // a new ride's day holds the most rides a day can hold
    Failed,         // a database error, with the engine's message
};

struct RideStoreResult {
    RideStoreOutcome outcome = RideStoreOutcome::Failed;
    qint64 rideId = 0; // the ride's ID once it is stored
    QString reason;    // InLog: which ride of the log it is; Failed: the engine's message
    bool Stored() const {
        return outcome == RideStoreOutcome::Written || outcome == RideStoreOutcome::NothingToWrite;
    }
};

// One ride for StoreRide: its day, what it was before an edit, and the writer's own steps.
struct RideToStore {
    // The day the ride starts (a date number): a new ride's ID is of this day, and its usage
    // counts on the equipment in service on it.
    int dateNumber = 0;
    // An edit: the usage of the ride as it was read, which the store takes off its equipment.
    // None for a new ride, which gets the next free ID of its day.
    std::optional<equip::RideUsage> readUsage;
    // Looks for the ride in the log (none: no check). Sets the match to the ride of the log it
    // is, empty when there is none; false with the reason.
    std::function<bool(QString* match, QString* error)> findInLog;
    // Writes the ride's values into the row, with anything that must commit together with the
    // ride; false with the reason.
    std::function<bool(CCranksheetSet& row, QString* error)> fill;
};

// Stores the ride through `row`: a row the writer has begun adding or editing, or, for a new
// ride, a record object that is not open, which gets an empty new row here. The row is closed
// afterwards whatever the outcome, and nothing of a ride that was not stored stays in the log.
RideStoreResult StoreRide(CCranksheetSet& row, const RideToStore& ride);
