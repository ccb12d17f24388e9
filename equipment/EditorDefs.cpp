/*
 * Holds the editor definition of each item type in a static table and looks it up by type. Bikes
 * and wheels point at their configuration lists, the other three types at none. Each message is
 * given either by number or as a literal text.
 */
#include "equipment/EditorDefs.h"

namespace equip {

namespace {

// A bike offers three lists: a fork and two wheels. Both wheel lists draw on the wheel table and
// are enabled by the same use item.
const ConfigList kBikeConfig[] = {
    {"UseForkID", kFork, "Fork", kUseForks, {.literal = "Could Not Open Fork Recordset"}},
    {"UseFWheelID",
     kWheel,
     "Front Wheel",
     kUseWheels,
     {.literal = "Could Not Open Wheel Recordset"}},
    {"UseRWheelID",
     kWheel,
     "Rear Wheel",
     kUseWheels,
     {.literal = "Could Not Open Wheel Recordset"}},
};
// A wheel lists a tire and a cassette. The note under the lists limits the cassette to rear
// wheels.
const ConfigList kWheelConfig[] = {
    {"UseTireID", kTire, "Tire", kUseTires, {.literal = "Could Not Open Tire Recordset"}},
    {"UseCassetteID",
     kCassette,
     "Cassette",
     kUseCassettes,
     {.literal = "Could Not Open Cassette Recordset"}},
};

// Used by the three property sheets; the two dialogs use the literal text of kRecordNotFound
// instead.
constexpr int kItemNotFound = 10675;
const setup::Message kRecordNotFound{.literal = "Record Not Found"};

// Designated initializers must follow the member order of EditorDef, so a new field has to be
// placed at the same position in every entry.
const EditorDef kEditors[] = {
    {.type = kBike,
     .sheet = true,
     .className = "CBikePropSheet",
     .caption = "Bike Edit",
     .brandLabel = "Brand",
     .countLabel = nullptr,
     .configLists = kBikeConfig,
     .configNote = nullptr,
     .openFailed = {10002},
     .notFound = {kItemNotFound},
     .duplicate = {.literal = "Duplicate - Bike Name Already Defined\nEnter Another Bike Name"},
     .emptyNameAtOk = {kMustEnterValidName}},
    {.type = kCassette,
     .sheet = false,
     .className = "197",
     .caption = "Edit Cassette",
     .brandLabel = "Brand",
     .countLabel = nullptr,
     .configLists = {},
     .configNote = nullptr,
     .openFailed = {.literal = "Could NOT Open Cassette Recordset"},
     .notFound = kRecordNotFound,
     .duplicate = {.literal =
                       "Duplicate - Cassette Name Already Defined\nEnter Another Cassette Name"},
     .emptyNameAtOk = {kMustEnterValidName}},
    {.type = kFork,
     .sheet = true,
     .className = "CForkPropSheet",
     .caption = "Fork Edit",
     .brandLabel = "Info", // a fork's brand field holds what the user wants to note
     .countLabel = nullptr,
     .configLists = {},
     .configNote = nullptr,
     .openFailed = {10003},
     .notFound = {kItemNotFound},
     .duplicate = {.literal = "Duplicate - Fork Name Already Defined\nEnter Another Fork Name"},
     .emptyNameAtOk = {kMustEnterValidName}},
    {.type = kTire,
     .sheet = false,
     .className = "199",
     .caption = "Edit Tire",
     .brandLabel = "Brand",
     .countLabel = "Number of Flat Tires",
     .configLists = {},
     .configNote = nullptr,
     .openFailed = {.literal = "Could NOT Open Tire Recordset"},
     .notFound = kRecordNotFound,
     .duplicate = {.literal = "Duplicate - Tire Name Already Defined\nEnter Another Tire Name"},
     .emptyNameAtOk = {.literal = "Must have a valid Name"}},
    {.type = kWheel,
     .sheet = true,
     .className = "CWheelPropSheet",
     .caption = "Wheel Edit",
     .brandLabel = "Hub Brand",
     .countLabel = "# Broken Spokes",
     .configLists = kWheelConfig,
     .configNote = "*** Select a Cassette only if this is a rear wheel",
     .openFailed = {10005},
     .notFound = {kItemNotFound},
     .duplicate = {.literal = "Duplicate - Wheel Name Already Defined\nEnter Another Wheel Name"},
     .emptyNameAtOk = {kMustEnterValidName}},
};

} // namespace

// A linear search over the five entries; a type without an entry gets the bike editor's definition
// instead of an error.
const EditorDef& EditorOf(ItemType type) {
    for (const EditorDef& e : kEditors)
        if (e.type == type)
            return e;
    return kEditors[0];
}

} // namespace equip
