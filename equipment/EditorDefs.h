#pragma once
// What the equipment editors of the five types say and show beyond the slot table: the editor's
// caption, the main page's brand caption and count field, the configuration lists, and the
// messages that differ between the property sheets (bikes, forks, wheels) and the dialogs (tires,
// cassettes).

#include "db/ItemTypes.h"
#include "forms/SetupDefs.h"

#include <span>

namespace equip {

// One list of a configuration page: the item of another type normally fitted.
struct ConfigList {
    const char* column; // UseForkID, ...
    ItemType listType;
    const char* label;
    int useItem;               // the use item that enables the list
    setup::Message openFailed; // the list's table cannot be read
};

struct EditorDef {
    ItemType type;
    bool sheet;            // a tabbed property sheet, else a single dialog
    const char* className; // the sheet's class, or the dialog's number
    const char* caption;   // "Bike Edit", "Edit Tire", ...
    const char* brandLabel;
    const char* countLabel; // nullptr when the type keeps no count
    std::span<const ConfigList> configLists;
    const char* configNote; // shown under the configuration lists, or nullptr
    setup::Message openFailed;
    setup::Message notFound;
    setup::Message duplicate;
    setup::Message emptyNameAtOk; // the dialogs stay open on the name as typed
};

const EditorDef& EditorOf(ItemType type);

// Shared texts of the editors.
inline constexpr int kNameTooLong = 10672;
inline constexpr int kBrandTooLong = 10673;
inline constexpr int kMustEnterValidName = 10011;
inline constexpr int kDefaultName = 320;
inline constexpr int kChangesSaved = 12004;
inline constexpr int kNoChangesToSave = 12005;
inline constexpr int kSavingToLog = 12010;
inline constexpr int kTypedIntoConfigList = 10000;
inline constexpr int kNameLength = 50; // names and brands
inline constexpr int kInfoLength = 255;
inline constexpr char kResetWarning[] =
    "Warning!\nChanging the Date will Reset\nCurrent Distance and Current Time Values";
inline constexpr char kInvalidKey[] = "Invalid ID of 0 - Cannot Save Record";

} // namespace equip
