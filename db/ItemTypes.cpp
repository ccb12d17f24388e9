/*
 * Holds the constant rows behind the item-type lookups: one ItemTypeDef per equipment type, built
 * from the ride-column and use-column arrays above it, and a separate list of ride columns
 * numbered by kind. Every lookup walks these fixed arrays, and nothing in them changes at run
 * time.
 */
#include "db/ItemTypes.h"

#include "resources/StringTable.h"

namespace equip {

namespace {

const char* const kBikeRides[] = {"BikeID"};
const char* const kForkRides[] = {"ForkID"};
const char* const kCassetteRides[] = {"CassetteID"};
const char* const kWheelRides[] = {"FrontWheelID", "RearWheelID"};
const char* const kTireRides[] = {"FrontTireID", "RearTireID"};

const UseColumn kBikeUses[] = {
    {"UseForkID", kFork}, {"UseFWheelID", kWheel}, {"UseRWheelID", kWheel}};
const UseColumn kWheelUses[] = {{"UseTireID", kTire}, {"UseCassetteID", kCassette}};

// The rows must stay in code order, as AllItemTypes promises. Cassette, Fork and Tire pass {} for
// an empty use-column span, and only Tire and Wheel carry a count column and caption.
const ItemTypeDef kTypes[] = {
    {kBike, db::TableId::Bikes, "BikeID", "BikeName", "BikeBrand", HandOverKind::Bike, kBikeRides,
     kBikeUses, nullptr, nullptr},
    {kCassette,
     db::TableId::Cassette,
     "CassetteID",
     "CassetteName",
     "CassetteBrand",
     HandOverKind::Cassette,
     kCassetteRides,
     {},
     nullptr,
     nullptr},
    {kFork,
     db::TableId::Fork,
     "ForkID",
     "ForkName",
     "ForkBrand",
     HandOverKind::Fork,
     kForkRides,
     {},
     nullptr,
     nullptr},
    {kTire,
     db::TableId::Tires,
     "TireID",
     "TireName",
     "TireBrand",
     HandOverKind::Tire,
     kTireRides,
     {},
     "FlatTires",
     "Flat Tires"},
    {kWheel, db::TableId::Wheels, "WheelID", "WheelName", "WheelHubBrand", HandOverKind::Wheel,
     kWheelRides, kWheelUses, "BrokenSpokes", "Broken Spokes"},
};

const char* const kRideColumnsByKind[] = {
    "BikeID", "ForkID", "CassetteID", "FrontWheelID", "RearWheelID", "FrontTireID", "RearTireID"};

} // namespace

std::span<const ItemTypeDef> AllItemTypes() {
    return kTypes;
}

const ItemTypeDef* FindItemType(int code) {
    for (const ItemTypeDef& t : kTypes)
        if (t.code == code)
            return &t;
    return nullptr;
}

const ItemTypeDef& ItemTypeOf(ItemType code) {
    const ItemTypeDef* t = FindItemType(code);
    // An unknown code falls back to the first row, so callers always get a reference and never
    // null; for example, 2055 yields the Bike row.
    return t ? *t : kTypes[0];
}

QString ItemTypeName(int code) {
    // The type's code doubles as its string-table number, so no separate name table is kept.
    return LoadString(code);
}

const char* RideColumnOfKind(int kind) {
    // Kinds are 1-based: kind 4 reads kRideColumnsByKind[3], "FrontWheelID", while 0 or 8 give
    // nullptr.
    return kind >= 1 && kind <= static_cast<int>(std::size(kRideColumnsByKind))
               ? kRideColumnsByKind[kind - 1]
               : nullptr;
}

} // namespace equip
