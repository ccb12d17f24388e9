#include "equipment/EditorDefs.h"

namespace equip {

namespace {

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
const ConfigList kWheelConfig[] = {
    {"UseTireID", kTire, "Tire", kUseTires, {.literal = "Could Not Open Tire Recordset"}},
    {"UseCassetteID",
     kCassette,
     "Cassette",
     kUseCassettes,
     {.literal = "Could Not Open Cassette Recordset"}},
};

constexpr int kItemNotFound = 10675;
const setup::Message kRecordNotFound{.literal = "Record Not Found"};

const EditorDef kEditors[] = {
    {kBike,
     true,
     "Bike Edit",
     "Brand",
     nullptr,
     kBikeConfig,
     nullptr,
     {10002},
     {kItemNotFound},
     {.literal = "Duplicate - Bike Name Already Defined\nEnter Another Bike Name"},
     {kMustEnterValidName}},
    {kCassette,
     false,
     "Edit Cassette",
     "Brand",
     nullptr,
     {},
     nullptr,
     {.literal = "Could NOT Open Cassette Recordset"},
     kRecordNotFound,
     {.literal = "Duplicate - Cassette Name Already Defined\nEnter Another Cassette Name"},
     {kMustEnterValidName}},
    {kFork,
     true,
     "Fork Edit",
     "Info",
     nullptr,
     {},
     nullptr,
     {10003},
     {kItemNotFound},
     {.literal = "Duplicate - Fork Name Already Defined\nEnter Another Fork Name"},
     {kMustEnterValidName}},
    {kTire,
     false,
     "Edit Tire",
     "Brand",
     "Number of Flat Tires",
     {},
     nullptr,
     {.literal = "Could NOT Open Tire Recordset"},
     kRecordNotFound,
     {.literal = "Duplicate - Tire Name Already Defined\nEnter Another Tire Name"},
     {.literal = "Must have a valid Name"}},
    {kWheel,
     true,
     "Wheel Edit",
     "Hub Brand",
     "# Broken Spokes",
     kWheelConfig,
     "*** Select a Cassette only if this is a rear wheel",
     {10005},
     {kItemNotFound},
     {.literal = "Duplicate - Wheel Name Already Defined\nEnter Another Wheel Name"},
     {kMustEnterValidName}},
};

} // namespace

const EditorDef& EditorOf(ItemType type) {
    for (const EditorDef& e : kEditors)
        if (e.type == type)
            return e;
    return kEditors[0];
}

} // namespace equip
