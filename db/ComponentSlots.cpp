/*
 * Describes every maintained part of each kind of equipment in one static table and each editor
 * page in another, and answers lookups over both. A slot entry gives its item type, kind, custom
 * group number, database columns, page id, three texts, field captions and maintenance report
 * rank. Lookups by type rely on each table keeping one type's entries together, with the
 * whole-item entry first. Lookups by page and by dialog id scan the whole table.
 */
#include "db/ComponentSlots.h"

#include <algorithm>

namespace equip {

namespace {

// Short names for the kinds used in the table below: the item itself, a named standard part, and a
// user-named custom group.
constexpr SlotKind W = SlotKind::WholeItem;
constexpr SlotKind S = SlotKind::Standard;
// In each entry, the three texts after the page id are nullptr for a custom group, whose texts
// come from the name the user gives it. The last number is the report rank, compared only within
// one type.
constexpr SlotKind C = SlotKind::Custom;

// Captions of a slot's date, distance and time fields.
#define START_USE "Start Use (MM/DD/YYYY)", "Current Distance", "Current Time"
#define SERVICED "Serviced (MM/DD/YYYY)", "Distance since serviced", "Time since serviced"
#define INSTALLED "Installed (MM/DD/YYYY)", "Distance since installed", "Time since installed"
#define SPOKED "Spoked (MM/DD/YYYY)", "Distance since spoked", "Time since spoked"

// A custom group's columns: C<N>Replace, C<N>Distance, C<N>Time, C<N>Info, C<N>UserMod, Comp<N>.
#define CUSTOM(n)                                                                                  \
    "C" #n "Replace", "C" #n "Distance", "C" #n "Time", "C" #n "Info", "C" #n "UserMod", "Comp" #n

// clang-format off
const ComponentSlot kSlots[] = {
    // Bikes. The maintenance report lists them in an order of its own (the last number).
    {kBike, W, 0, "BikeInUseDate", "BikeDistance", "BikeTime", nullptr, "BikeUserMod", nullptr,
     195, nullptr, "Bike", "Bike Frame", START_USE, 0},
    {kBike, S, 0, "HeadsetRepacked", "HeadsetDistance", "HeadsetTime", "HeadsetInfo", "HeadsetUserMod", nullptr,
     151, "Headset", "Headset", "Headset", SERVICED, 1},
    {kBike, S, 0, "BottomBktRepacked", "BottomBktDistance", "BottomBktTime", "BottomBktInfo", "BottomBktUserMod", nullptr,
     151, "Bottom Bracket", "Bottom Bracket", "Bottom Bracket", SERVICED, 2},
    {kBike, S, 0, "ChainReplace", "ChainDistance", "ChainTime", "ChainInfo", "ChainUserMod", nullptr,
     151, "Chain", "Chain", "Chain", SERVICED, 16},
    {kBike, S, 0, "TimingChainReplace", "TimingChainDistance", "TimingChainTime", "TimingChainInfo", "TimingChainUserMod", nullptr,
     151, "Timing Chain", "Timing Chain", "Timing Chain", SERVICED, 17},
    {kBike, S, 0, "FDerailureRepl", "FDerailureDistance", "FDerailureTime", "FDerailureInfo", "FDerailureUserMod", nullptr,
     196, "Front Derailleur", "Front Derailure", "Front Derailure", INSTALLED, 14},
    {kBike, S, 0, "RDerailureRepl", "RDerailureDistance", "RDerailureTime", "RDerailureInfo", "RDerailureUserMod", nullptr,
     196, "Rear Derailleur", "Rear Derailure", "Rear Derailure", INSTALLED, 15},
    {kBike, S, 0, "FShiftLeverRepl", "FShiftLeverDistance", "FShiftLeverTime", "FShiftLeverInfo", "FShiftLeverUserMod", nullptr,
     196, "Front Shift Lever", "Front Shift Lever", "Front Shift Lever", INSTALLED, 12},
    {kBike, S, 0, "RShiftLeverRepl", "RShiftLeverDistance", "RShiftLeverTime", "RShiftLeverInfo", "RShiftLeverUserMod", nullptr,
     196, "Rear Shift Lever", "Rear Shift Lever", "Rear Shift Lever", INSTALLED, 13},
    {kBike, S, 0, "FBrakeRepl", "FBrakeDistance", "FBrakeTime", "FBrakeInfo", "FBrakeUserMod", nullptr,
     153, "Front Brakes", "Front Brake", "Front Brake", INSTALLED, 3},
    {kBike, S, 0, "RBrakeRepl", "RBrakeDistance", "RBrakeTime", "RBrakeInfo", "RBrakeUserMod", nullptr,
     153, "Rear Brakes", "Rear Brake", "Rear Brake", INSTALLED, 4},
    {kBike, S, 0, "FBrakePadRepl", "FBrakePadDistance", "FBrakePadTime", "FBrakePadInfo", "FBrakePadUserMod", nullptr,
     153, "Front Brake Pads", "Front Brake Pads", "Front Brake Pad", INSTALLED, 5},
    {kBike, S, 0, "RBrakePadRepl", "RBrakePadDistance", "RBrakePadTime", "RBrakePadInfo", "RBrakePadUserMod", nullptr,
     153, "Rear Brake Pads", "Rear Brake Pads", "Rear Brake Pad", INSTALLED, 6},
    {kBike, S, 0, "FBrakeCableRepl", "FBrakeCableDistance", "FBrakeCableTime", "FBrakeCableInfo", "FBrakeCableUserMod", nullptr,
     154, "Front Brake Cable", "Front Brake Cable", "Front Brake Cable", INSTALLED, 7},
    {kBike, S, 0, "RBrakeCableRepl", "RBrakeCableDistance", "RBrakeCableTime", "RBrakeCableInfo", "RBrakeCableUserMod", nullptr,
     154, "Rear Brake Cable", "Rear Brake Cable", "Rear Brake Cable", INSTALLED, 8},
    {kBike, S, 0, "FShiftCableRepl", "FShiftCableDistance", "FShiftCableTime", "FShiftCableInfo", "FShiftCableUserMod", nullptr,
     154, "Front Shift Cable", "Front Shift Cable", "Front Shift Cable", INSTALLED, 10},
    {kBike, S, 0, "RShiftCableRepl", "RShiftCableDistance", "RShiftCableTime", "RShiftCableInfo", "RShiftCableUserMod", nullptr,
     154, "Rear Shift Cable", "Rear Shift Cable", "Rear Shift Cable", INSTALLED, 11},
    {kBike, S, 0, "3BrakeCableRepl", "3BrakeCableDistance", "3BrakeCableTime", "3BrakeCableInfo", "3BrakeCableUserMod", nullptr,
     158, "3rd Brake Cable", "3rd Brake Cable", "3rd Brake Cable", INSTALLED, 9},
    {kBike, C, 1, CUSTOM(1), 158, nullptr, nullptr, nullptr, SERVICED, 18},
    {kBike, C, 2, CUSTOM(2), 158, nullptr, nullptr, nullptr, SERVICED, 19},
    {kBike, C, 3, CUSTOM(3), 158, nullptr, nullptr, nullptr, SERVICED, 20},
    // A bike has no custom group 4.
    {kBike, C, 5, CUSTOM(5), 186, nullptr, nullptr, nullptr, SERVICED, 21},
    {kBike, C, 6, CUSTOM(6), 186, nullptr, nullptr, nullptr, SERVICED, 22},
    {kBike, C, 7, CUSTOM(7), 186, nullptr, nullptr, nullptr, SERVICED, 23},
    {kBike, C, 8, CUSTOM(8), 186, nullptr, nullptr, nullptr, SERVICED, 24},

    // Cassettes: the whole item only.
    {kCassette, W, 0, "CassetteInUseDate", "CassetteDistance", "CassetteTime", nullptr, "CassetteUserMod", nullptr,
     197, nullptr, "Cassette", "Cassette", START_USE, 0},

    // Forks.
    {kFork, W, 0, "ForkInUseDate", "ForkDistance", "ForkTime", nullptr, "ForkUserMod", nullptr,
     198, nullptr, "Fork", "Fork", START_USE, 0},
    {kFork, S, 0, "ForkGreasedDate", "ForkGreaseDistance", "ForkGreaseTime", "ForkGreaseInfo", "ForkGreaseUserMod", nullptr,
     156, "Fork Greased", "Fork Greased", "Fork Greased", SERVICED, 1},
    {kFork, C, 1, CUSTOM(1), 156, nullptr, nullptr, nullptr, SERVICED, 2},
    {kFork, C, 2, CUSTOM(2), 156, nullptr, nullptr, nullptr, SERVICED, 3},
    {kFork, C, 3, CUSTOM(3), 156, nullptr, nullptr, nullptr, SERVICED, 4},

    // Tires: the whole item only.
    {kTire, W, 0, "TireInUseDate", "TireDistance", "TireTime", nullptr, "TiresUserMod", nullptr,
     199, nullptr, "Tire", "Tire", START_USE, 0},

    // Wheels.
    {kWheel, W, 0, "WheelInUseDate", "WheelDistance", "WheelTime", nullptr, "WheelsUserMod", nullptr,
     200, nullptr, "Wheel", "Wheel", START_USE, 0},
    {kWheel, S, 0, "BearingsRepackedDate", "BearingsDistance", "BearingsTime", "BearingsInfo", "BearingsUserMod", nullptr,
     155, "Bearings", "Bearings", "Bearings", SERVICED, 1},
    {kWheel, S, 0, "RespokedDate", "RespokedDistance", "RespokedTime", "SpokesInfo", "SpokesUserMod", nullptr,
     155, "Spokes", "Spokes", "Spokes", SPOKED, 2},
    {kWheel, C, 1, CUSTOM(1), 185, nullptr, nullptr, nullptr, SERVICED, 3},
    {kWheel, C, 2, CUSTOM(2), 185, nullptr, nullptr, nullptr, SERVICED, 4},
    {kWheel, C, 3, CUSTOM(3), 185, nullptr, nullptr, nullptr, SERVICED, 5},
    {kWheel, C, 4, CUSTOM(4), 185, nullptr, nullptr, nullptr, SERVICED, 6},
};

using P = PageKind;
// Each type's pages, in the order listed. A page's id matches the page field of the slots shown on
// it. A bike's main page (195) holds only the bike's whole-item slot, and the configuration pages
// (169, 159) hold no slots at all.
const EditorPage kPages[] = {
    {kBike, 195, "Edit Bike", P::Main},
    {kBike, 151, "HdSet/Drive", P::Components},
    {kBike, 196, "Shifters", P::Components},
    {kBike, 153, "Brakes/Pads", P::Components},
    {kBike, 154, "Cables", P::Components},
    {kBike, 158, "User Components", P::Components},
    {kBike, 186, "More User", P::Components},
    {kBike, 169, "Bike Configuration", P::Configuration},
    {kCassette, 197, "Edit Cassette", P::Main},
    {kFork, 198, "Edit Fork", P::Main},
    {kFork, 156, "Fork Maintenance", P::Components},
    {kTire, 199, "Edit Tire", P::Main},
    {kWheel, 200, "Edit Wheel", P::Main},
    {kWheel, 155, "Wheel Maintenance", P::Components},
    {kWheel, 185, "Wheel Components", P::Components},
    {kWheel, 159, "Wheel Configuration", P::Configuration},
};
// clang-format on

#undef START_USE
#undef SERVICED
#undef INSTALLED
#undef SPOKED
#undef CUSTOM

// The entries of one type in a table sorted by type.
template <typename T, size_t N> std::span<const T> OfType(const T (&table)[N], ItemType type) {
    // Finds only the first run of entries of the type. An entry placed after another type's
    // entries would be left out, so each table must keep a type together. A type with no entries
    // gives an empty span.
    auto first = std::find_if(std::begin(table), std::end(table),
                              [type](const T& e) { return e.itemType == type; });
    auto last =
        std::find_if(first, std::end(table), [type](const T& e) { return e.itemType != type; });
    return {first, last};
}

// A fixed text is returned as is, and a null text takes the name given. This is how custom groups,
// whose texts are all null, get their label, log name and report label.
QString Text(const char* fixed, const QString& customName) {
    return fixed ? QString::fromLatin1(fixed) : customName;
}

} // namespace

QString ComponentSlot::Label(const QString& customName) const {
    return Text(label, customName);
}

QString ComponentSlot::LogName(const QString& customName) const {
    return Text(logName, customName);
}

QString ComponentSlot::ReportLabel(const QString& customName) const {
    return Text(reportLabel, customName);
}

// Skips null columns. A whole-item slot gives four (date, distance, time, user mod), and a
// standard part gives five with its info column. A custom group gives six: CUSTOM(2) yields
// C2Replace, C2Distance, C2Time, C2Info, C2UserMod and Comp2.
std::vector<const char*> ComponentSlot::Columns() const {
    std::vector<const char*> columns;
    for (const char* c :
         {dateColumn, distanceColumn, timeColumn, infoColumn, userModColumn, nameColumn})
        if (c)
            columns.push_back(c);
    return columns;
}

std::span<const ComponentSlot> AllSlots() {
    return kSlots;
}

// One type's entries in table order, with the whole item first.
std::span<const ComponentSlot> SlotsOf(ItemType type) {
    return OfType(kSlots, type);
}

// Relies on the whole-item entry coming first in each type's run. A type with no slots gets the
// first entry of the table, the bike's whole item.
const ComponentSlot& WholeItemSlot(ItemType type) {
    const std::span<const ComponentSlot> found = SlotsOf(type);
    return found.empty() ? kSlots[0] : found.front();
}

// Checks every type's slots, since the page id is matched against the whole table. The result
// keeps table order.
std::vector<const ComponentSlot*> SlotsOnPage(int page) {
    std::vector<const ComponentSlot*> found;
    for (const ComponentSlot& s : kSlots)
        if (s.page == page)
            found.push_back(&s);
    return found;
}

// A stable sort by report rank, so equal ranks keep table order. For bikes the frame comes first
// (0), then Headset (1) and Bottom Bracket (2). The brakes and pads follow from 3, cables from 7,
// shift levers at 12 and 13, derailleurs at 14 and 15, and the chains at 16 and 17. The custom
// groups come last, from 18 to 24.
std::vector<const ComponentSlot*> SlotsInReportOrder(ItemType type) {
    std::vector<const ComponentSlot*> found;
    for (const ComponentSlot& s : SlotsOf(type))
        found.push_back(&s);
    std::stable_sort(found.begin(), found.end(),
                     [](const ComponentSlot* a, const ComponentSlot* b) {
                         return a->reportRank < b->reportRank;
                     });
    return found;
}

// Returns the slot's position within its type's run, matched by address. Only a reference into the
// table is found; a copy gives -1.
int SlotIndex(const ComponentSlot& slot) {
    const std::span<const ComponentSlot> found = SlotsOf(slot.itemType);
    for (size_t i = 0; i < found.size(); ++i)
        if (&found[i] == &slot)
            return static_cast<int>(i);
    return -1;
}

// Pages of one type as listed. kPages must keep each type together, as kSlots does.
std::span<const EditorPage> PagesOf(ItemType type) {
    return OfType(kPages, type);
}

// A linear search over all pages by dialog id; nullptr when no page has it.
const EditorPage* FindPage(int dialogId) {
    for (const EditorPage& p : kPages)
        if (p.dialogId == dialogId)
            return &p;
    return nullptr;
}

} // namespace equip
