/*
 * Builds menu trees from static tables. Popups defines the rows of each popup, Menus lists the
 * popups each menu number shows, and Additions appends one menu's view-specific rows to a shared
 * popup. MenuLayout finds the menu, then BuildPopup and BuildRow expand each popup recursively and
 * take item texts from the command table. The same popup definition therefore yields a different
 * tree in each menu. Each table is a function-local static built on its first call.
 */
#include "resources/Menus.h"

#include "resources/Commands.h"

#include <algorithm>

namespace {

// Keys of the popup definitions. A Sub row stores the key as an int in Row::value, and BuildRow
// casts it back.
enum class Popup {
    FileMain,
    FileDoc,
    Edit,
    Record,
    Cyclist,
    RideData,
    Setup,
    BikeSetup,
    ViewMain,
    ViewDoc,
    Reports,
    RidesForComponent,
    MaintReports,
    Utilities,
    UnitConversions,
    Window,
    Help,
};

// Separator and window-list rows carry 0 as their value.
struct Row {
    MenuNode::Kind kind;
    int value; // the command of an item, the popup of a submenu
};

// Only the command number is kept here. The menu text is looked up when the tree is built.
constexpr Row I(int command) {
    return {MenuNode::Kind::Item, command};
}
constexpr Row Sub(Popup p) {
    return {MenuNode::Kind::Popup, static_cast<int>(p)};
}
constexpr Row kSep{MenuNode::Kind::Separator, 0};
constexpr Row kWindows{MenuNode::Kind::WindowList, 0};

struct PopupDef {
    Popup key;
    const char16_t* title;
    std::vector<Row> rows;
};

// Each key appears once. BuildPopup takes the matching entry without checking that one was found,
// so every key named by Menus or by a Sub row needs an entry here. Reports nests two submenus and
// Utilities nests one.
const std::vector<PopupDef>& Popups() {
    static const std::vector<PopupDef> popups = {
        {Popup::FileMain,
         u"&File",
         {I(kCmdNewCalendar), I(kCmdAnotherCalendar), kSep, I(kCmdImportRides), I(kCmdExport), kSep,
          I(kCmdPrintSetup), kSep, I(kCmdExit)}},
        {Popup::FileDoc,
         u"&File",
         {I(kCmdNewCalendar), I(kCmdFileClose), kSep, I(kCmdImportRides), I(kCmdExport), kSep,
          I(kCmdPrint), I(kCmdPrintPreview), I(kCmdPageSetup), I(kCmdPrintSetup), kSep,
          I(kCmdExit)}},
        {Popup::Edit, u"&Edit", {I(kCmdUndo), kSep, I(kCmdCut), I(kCmdCopy), I(kCmdPaste)}},
        {Popup::Record,
         u"&Record",
         {I(kCmdFirstRide), I(kCmdPreviousRide), I(kCmdNextRide), I(kCmdLastRide)}},
        {Popup::Cyclist, u"Current &Cyclist", {I(kCmdChangeCyclist)}},
        {Popup::RideData,
         u"Ride &Data",
         {I(kCmdOpenRideEditor), kSep, I(kCmdAddRide), I(kCmdEditRide), I(kCmdViewRide),
          I(kCmdDeleteRide)}},
        {Popup::Setup,
         u"&Setup",
         {I(kCmdSystemSetup), kSep, I(kCmdSetupCourses), I(kCmdSetupCyclists), kSep,
          I(kCmdSetupWeatherTypes), I(kCmdSetupDifficultyTypes), I(kCmdSetupRideTypes)}},
        {Popup::BikeSetup,
         u"&Bike Setup",
         {I(kCmdSetupBikes), I(kCmdSetupForks), I(kCmdSetupCassettes), I(kCmdSetupWheels),
          I(kCmdSetupTires), kSep, I(kCmdServiceIntervals), I(kCmdServiceDue)}},
        {Popup::ViewMain, u"&View", {I(kCmdViewToolbar), I(kCmdViewStatusBar), kSep, I(kCmdFont)}},
        {Popup::ViewDoc,
         u"&View",
         {I(kCmdViewToolbar), I(kCmdViewStatusBar), kSep, I(kCmdFont), kSep, I(kCmdChangeMonth)}},
        {Popup::Reports,
         u"&Reports",
         {I(kCmdStatsLifetime),
          I(kCmdStatsYear),
          I(kCmdStatsMonth),
          kSep,
          I(kCmdRidesForYear),
          I(kCmdRidesForMonth),
          I(kCmdRidesForWeek),
          Sub(Popup::RidesForComponent),
          kSep,
          I(kCmdBikeStatsYtd),
          I(kCmdBikeStatsAllYears),
          kSep,
          I(kCmdMonthStatsYtd),
          I(kCmdMonthStatsAllYears),
          I(kCmdAllYearsTotals),
          kSep,
          I(kCmdDistancesYtdMiles),
          I(kCmdDistancesYtdKm),
          I(kCmdDistancesAllYearsMiles),
          I(kCmdDistancesAllYearsKm),
          kSep,
          I(kCmdCourseStats),
          kSep,
          I(kCmdTemperaturePlot),
          kSep,
          Sub(Popup::MaintReports),
          I(kCmdServiceDue)}},
        {Popup::RidesForComponent,
         u"List of Rides for a Component",
         {I(kCmdRidesForBike), I(kCmdRidesForFork), I(kCmdRidesForCassette), I(kCmdRidesForWheel),
          I(kCmdRidesForTire)}},
        {Popup::MaintReports,
         u"Maintenance Reports",
         {I(kCmdMaintHistory), kSep, I(kCmdMaintBike), I(kCmdMaintFork), I(kCmdMaintCassette),
          I(kCmdMaintWheel), I(kCmdMaintTire)}},
        {Popup::Utilities,
         u"Utilities",
         {I(kCmdBackup), I(kCmdRestore), kSep, I(kCmdSynchronize), kSep,
          Sub(Popup::UnitConversions)}},
        {Popup::UnitConversions,
         u"Unit Conversions",
         {I(kCmdConvertDistances), I(kCmdConvertTemperature), I(kCmdConvertFluids),
          I(kCmdConvertCalories), I(kCmdConvertWeight), I(kCmdConvertPressure)}},
        {Popup::Window, u"&Window", {I(kCmdWindowCascade), I(kCmdWindowTile), kWindows}},
        {Popup::Help, u"&Help", {I(kCmdHelpTopics), kSep, I(kCmdAbout)}},
    };
    return popups;
}

struct MenuDef {
    int id;
    std::vector<Popup> popups;
};

// The ride editor and the calendar carry the record navigation; the statistics, plot, list and
// report menus do not.
const std::vector<MenuDef>& Menus() {
    using P = Popup;
    // The two lists differ only by the Record popup. They are rebuilt on every call, but only the
    // first call's copies reach the static table below.
    const std::vector<Popup> withRecord = {P::FileDoc,  P::Edit,      P::Record,    P::Cyclist,
                                           P::RideData, P::Setup,     P::BikeSetup, P::ViewDoc,
                                           P::Reports,  P::Utilities, P::Window,    P::Help};
    const std::vector<Popup> noRecord = {P::FileDoc,   P::Edit,      P::Cyclist, P::RideData,
                                         P::Setup,     P::BikeSetup, P::ViewDoc, P::Reports,
                                         P::Utilities, P::Window,    P::Help};
    // The main menu uses FileMain and ViewMain, which lack Close, the print commands and Change
    // Month, and it has neither Record nor Window.
    static const std::vector<MenuDef> menus = {
        {kMainMenu,
         {P::FileMain, P::Edit, P::Cyclist, P::RideData, P::Setup, P::BikeSetup, P::ViewMain,
          P::Reports, P::Utilities, P::Help}},
        {103, withRecord},
        {107, withRecord},
        {108, noRecord},
        {109, noRecord},
        {110, noRecord},
        {111, noRecord},
        {132, noRecord},
    };
    return menus;
}

// The commands of each document menu's own view, added at the end of a shared popup.
struct Addition {
    int menuId;
    Popup popup;
    std::vector<Row> rows;
};

// Rows are appended after the popup's own rows, in table order. For menu 108 the View popup
// becomes Toolbar, Status Bar, separator, Font, separator, Change Month, separator, Year Refresh.
// Menu 107 receives two additions, one to each of two popups.
const std::vector<Addition>& Additions() {
    static const std::vector<Addition> additions = {
        {107, Popup::RideData, {kSep, I(kCmdCalendarChangeMonth), I(kCmdCalendarGraphics)}},
        {107, Popup::ViewDoc, {kSep, I(kCmdCalendarRefresh)}},
        {108, Popup::ViewDoc, {kSep, I(kCmdYearRefresh)}},
        {109, Popup::ViewDoc, {kSep, I(kCmdPlotRefresh)}},
        {110, Popup::ViewDoc, {kSep, I(kCmdReportRefresh)}},
        {111, Popup::ViewDoc, {kSep, I(kCmdReportRefresh)}},
        {132, Popup::ViewDoc, {kSep, I(kCmdLifetimeRefresh)}},
    };
    return additions;
}

// MenuLayout searches only Menus(), so a number listed here must also have an entry there;
// otherwise its layout comes back empty.
const int kMenuIds[] = {kMainMenu, 103, 107, 108, 109, 110, 111, 132};

// Declared ahead because BuildRow and BuildPopup call each other to expand nested submenus.
MenuNode BuildPopup(int menuId, Popup key);

// An unknown command keeps its number but gets empty text. A popup row replaces the whole node
// with the built submenu and passes the same menuId down, so an Addition keyed to a nested popup
// would also apply. Separators and the window list carry only their kind.
MenuNode BuildRow(int menuId, const Row& row) {
    MenuNode node;
    node.kind = row.kind;
    if (row.kind == MenuNode::Kind::Item) {
        node.command = row.value;
        const CommandInfo* info = FindCommand(row.value);
        node.text = info ? info->MenuText() : QString();
    } else if (row.kind == MenuNode::Kind::Popup) {
        node = BuildPopup(menuId, static_cast<Popup>(row.value));
    }
    return node;
}

// The popup's own rows come first, then every Addition that matches both this menu and this popup.
MenuNode BuildPopup(int menuId, Popup key) {
    const auto& popups = Popups();
    auto def = std::find_if(popups.begin(), popups.end(), [&](auto& p) { return p.key == key; });
    MenuNode node;
    node.kind = MenuNode::Kind::Popup;
    node.text = QString::fromUtf16(def->title);
    for (const Row& row : def->rows)
        node.children.push_back(BuildRow(menuId, row));
    for (const Addition& add : Additions()) {
        if (add.menuId != menuId || add.popup != key)
            continue;
        for (const Row& row : add.rows)
            node.children.push_back(BuildRow(menuId, row));
    }
    return node;
}

// Several key sequences share a command, such as Ctrl+C and Ctrl+Ins for Copy. Open, Save, Help,
// Context Help and the pane commands are reached only from here, since no popup row lists them.
const Accelerator kAccelerators[] = {
    {"Ctrl+C", kCmdCopy},          {"Ctrl+Ins", kCmdCopy},      {"Ctrl+O", kCmdFileOpen},
    {"Ctrl+P", kCmdPrint},         {"Ctrl+S", kCmdFileSave},    {"Ctrl+V", kCmdPaste},
    {"Shift+Ins", kCmdPaste},      {"Alt+Backspace", kCmdUndo}, {"Ctrl+Z", kCmdUndo},
    {"Shift+Del", kCmdCut},        {"Ctrl+X", kCmdCut},         {"F1", kCmdHelp},
    {"Shift+F1", kCmdContextHelp}, {"F6", kCmdNextPane},        {"Shift+F6", kCmdPreviousPane},
};

// The two zeros split the buttons into three groups: new calendar and ride editor, the two print
// buttons, and About.
const int kToolbar[] = {kCmdNewCalendar, kCmdOpenRideEditor, 0, kCmdPrint, kCmdPrintPreview, 0,
                        kCmdAbout};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const int> MenuIds() {
    return kMenuIds;
}

// A new tree is built on every call, and nothing is cached.
std::vector<MenuNode> MenuLayout(int menuId) {
    const auto& menus = Menus();
    auto def = std::find_if(menus.begin(), menus.end(), [&](auto& m) { return m.id == menuId; });
    std::vector<MenuNode> out;
    if (def == menus.end())
        return out;
    for (Popup p : def->popups)
        out.push_back(BuildPopup(menuId, p));
    return out;
}

std::span<const Accelerator> Accelerators() {
    return kAccelerators;
}

std::span<const int> ToolbarCommands() {
    return kToolbar;
}
