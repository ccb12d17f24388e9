#pragma once
// The component slots of every equipment type, held once as data. A slot is one serviceable part
// (or the whole item) with five columns: the date it was serviced, installed or put in use, the
// distance (miles) and time (seconds) ridden on it since, a free info text, and the user-modified
// flag that says its totals were typed by hand. Custom slots also have a name column (Comp1, ...)
// that serves as their label everywhere.
//
// Everything that lists components reads this table: the editor pages (page, caption, order), the
// maintenance log (log name), the maintenance reports (report label and report order), the ride
// accounting and the synchronisation (the columns of every slot of a type).
//
// The editor's pages are listed here too, in tab order per type, since a slot names its page.

#include "db/ItemTypes.h"

#include <QString>
#include <span>
#include <vector>

namespace equip {

enum class SlotKind {
    WholeItem, // the item's own in-use date, distance and time; no info column
    Standard,  // a named part: headset, chain, bearings, ...
    Custom,    // a part the user names (Comp1, C1Replace, ...)
};

struct ComponentSlot {
    ItemType itemType;
    SlotKind kind;
    int custom; // the group number N of a custom slot (Comp<N>), else 0
    const char* dateColumn;
    const char* distanceColumn;
    const char* timeColumn;
    const char* infoColumn;    // nullptr for the whole-item slot
    const char* userModColumn; // "BikeUserMod", "HeadsetUserMod", ...
    const char* nameColumn;    // "Comp<N>" for a custom slot, else nullptr
    int page;                  // the dialog number of the editor page that shows it
    const char* label;         // the caption of its group on that page; nullptr for a custom slot
    const char* logName;       // written to the log's Component column; nullptr: the custom name
    const char* reportLabel;   // the row label of the maintenance report; nullptr: the custom name
    const char* dateCaption;   // "Serviced (MM/DD/YYYY)", "Installed (MM/DD/YYYY)", ...
    const char* distanceCaption;
    const char* timeCaption;
    int reportRank; // the slot's place among its type's rows of the maintenance report

    bool IsCustom() const { return kind == SlotKind::Custom; }
    bool IsWholeItem() const { return kind == SlotKind::WholeItem; }
    // The label, log name and report label; a custom slot's come from its name.
    QString Label(const QString& customName = QString()) const;
    QString LogName(const QString& customName = QString()) const;
    QString ReportLabel(const QString& customName = QString()) const;
    // The five columns (and the name column of a custom slot) that are present.
    std::vector<const char*> Columns() const;
};

// Every slot of every type, types in code order, each type's slots in the order of its pages.
std::span<const ComponentSlot> AllSlots();
// The slots of one type, in page order; the whole-item slot comes first.
std::span<const ComponentSlot> SlotsOf(ItemType type);
const ComponentSlot& WholeItemSlot(ItemType type);
// The slots of one type on one editor page, in their order on it.
std::vector<const ComponentSlot*> SlotsOnPage(int page);
// The slots of one type in the order the maintenance report lists them.
std::vector<const ComponentSlot*> SlotsInReportOrder(ItemType type);
// The index of the slot within its type's slots, or -1.
int SlotIndex(const ComponentSlot& slot);

// The editor pages.
enum class PageKind {
    Main,          // the item itself: name, brand, the whole-item slot
    Components,    // a group of component slots
    Configuration, // the items normally fitted (Use*ID)
};

struct EditorPage {
    ItemType itemType;
    int dialogId;
    const char* caption;
    PageKind kind;
};

// The pages of a type in tab order (a tire or cassette has its main page only, shown as a dialog).
std::span<const EditorPage> PagesOf(ItemType type);
const EditorPage* FindPage(int dialogId);

} // namespace equip
