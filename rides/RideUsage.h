#pragma once
// The usage accounting of rides: a ride adds its distance and riding time to every slot of the
// equipment it names whose date is set and not later than the ride's day. A ride marked as a
// tandem ride (DisableMaintenance) counts nowhere. The editor moves a ride's usage inside the
// transaction that stores or deletes the ride, so the counters change only with the ride.

#include "db/ItemTypes.h"

#include <QString>
#include <array>

class CRecordset;

namespace equip {

// The ride columns by equipment kind (1 BikeID ... 7 RearTireID), and the type each one names.
constexpr int kRideKindCount = 7;
ItemType ItemTypeOfKind(int kind);

// What a ride adds to its equipment: the items it names (by kind, index kind - 1), its distance
// (miles) and riding time (seconds), and whether it is a tandem ride.
struct RideUsage {
    std::array<qint64, kRideKindCount> items{};
    double distance = 0.0;
    qint64 seconds = 0;
    bool tandem = true; // an empty usage counts nowhere

    // The usage of the ride row as it stands (with the edits written into it).
    static RideUsage Of(const CRecordset& ride);
};

// Adds sign x (distance, seconds) to every counting slot of one item; the day is a date key
// (YYYYMMDD). An item that does not exist (0, -1, deleted) is left alone. False with the reason
// on a database error or when a time total would not fit its column.
bool ApplyRideUsage(ItemType type, qint64 itemId, int rideDayKey, double distance, qint64 seconds,
                    int sign, const QString& connect, QString* error);

// Replaces the loaded usage of a ride by its saved usage (loaded is nullptr for a new ride). An
// item named before and after gets the net change once, so an edit that changes nothing leaves
// every total as it was.
bool MoveRideUsage(const RideUsage* loaded, const RideUsage& saved, int rideDayKey,
                   const QString& connect, QString* error);

// Takes a ride's usage off its equipment before the ride is deleted.
bool RemoveRideUsage(const CRecordset& ride, int rideDayKey, const QString& connect,
                     QString* error);

} // namespace equip
