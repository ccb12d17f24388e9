#pragma once
// The control numbers of the equipment editors' fields, which tests find them by. The fields of a
// slot are numbered from its index among its type's slots, so the same number names the same field
// on whichever page shows it.

namespace equip {

constexpr int kOkButton = 1;
constexpr int kCancelButton = 2;

// The item's own fields on its main page.
constexpr int kIdField = 1011;
constexpr int kNameField = 1006;
constexpr int kBrandField = 1007;
constexpr int kCountField = 1015; // "# Broken Spokes", "Number of Flat Tires"

// The lists of a configuration page, in the order of the type's Use*ID columns.
constexpr int kFirstConfigList = 1020;

enum class SlotField {
    Name = 0, // a custom slot's name
    Date = 1,
    Distance = 2,
    DistanceUnit = 3,
    Time = 4,
    TimeUnit = 5,
    Info = 6,
    UserMod = 7,
};
constexpr int kFirstSlotControl = 2400;
constexpr int SlotControl(int slotIndex, SlotField field) {
    return kFirstSlotControl + slotIndex * 10 + static_cast<int>(field);
}

// The service check dialog (183).
constexpr int kCheckDialog = 183;
constexpr int kCheckFrom = 1301;
constexpr int kCheckTo = 1302;
constexpr int kCheckCalculatedDistance = 1303;
constexpr int kCheckCalculatedTime = 1304;
constexpr int kCheckExistingDistance = 1305;
constexpr int kCheckExistingTime = 1306;
constexpr int kCheckUseCalculated = 1307;
constexpr int kCheckUseExisting = 1308;

} // namespace equip
