#pragma once
// The five kinds of equipment. An item type is known by its code, the number of its name in the
// string table (2050 "Bike" ... 2054 "Wheel", alphabetical); the codes are what the maintenance
// log stores, and 2055 bounds a walk over them. Each type's row here says where its items live:
// table, key, name and brand columns, the ride columns that name an item of the type, the columns
// of other items that name one (a bike's usual fork and wheels, a wheel's usual tire and
// cassette), and the hand-over values its setup list and editor share.

#include "core/AppState.h"
#include "db/Schema.h"

#include <QString>
#include <span>

namespace equip {

enum ItemType : int {
    kBike = 2050,
    kCassette = 2051,
    kFork = 2052,
    kTire = 2053,
    kWheel = 2054,
    kItemTypeEnd = 2055, // "One Past the Last Item"
};

// A column of an equipment table that names an item of another type (UseForkID names a fork).
struct UseColumn {
    const char* column;
    ItemType names;
};

struct ItemTypeDef {
    ItemType code;
    db::TableId table;
    const char* keyColumn;
    const char* nameColumn;
    const char* brandColumn;
    HandOverKind handOver;
    // The ride columns that name an item of this type: one, or front and rear.
    std::span<const char* const> rideColumns;
    // Columns of this type's table that name items of other types.
    std::span<const UseColumn> useColumns;
    // A count kept with the item and logged with its whole-item service ("BrokenSpokes",
    // "FlatTires"), or nullptr; the caption it is logged under.
    const char* countColumn;
    const char* countLogText;
};

// Every type in code order: Bike, Cassette, Fork, Tire, Wheel.
std::span<const ItemTypeDef> AllItemTypes();
// The type of that code, or nullptr for a code that is no item type.
const ItemTypeDef* FindItemType(int code);
const ItemTypeDef& ItemTypeOf(ItemType code);
// "Bike", "Cassette", ... from the string table.
QString ItemTypeName(int code);

// The ride columns by equipment kind, as ride lists and the usage accounting number them:
// 1 BikeID, 2 ForkID, 3 CassetteID, 4 FrontWheelID, 5 RearWheelID, 6 FrontTireID, 7 RearTireID.
// nullptr for any other kind.
const char* RideColumnOfKind(int kind);

} // namespace equip
