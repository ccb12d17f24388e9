// The command table and the menus built from it: every command with its exact menu text and
// guard, the status prompts, the popups of the main menu and of each document menu, and the
// accelerators.
#include "core/DocumentTypes.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// One expected row of the command table: the id, the exact menu text with its & mnemonic and any
// tab-separated accelerator, the guard, and whether the application or the active view owns the
// command.
struct CommandRow {
    int id;
    const char16_t* text;
    // Edit marks the commands the router refuses while a ride is added or edited. The router test
    // shows Own commands such as 32862 and 32864 still running while editing.
    CommandGuard guard;
    CommandOwner owner;
};

using G = CommandGuard;
using O = CommandOwner;

// clang-format off
const CommandRow kExpected[] = {
    {32861, u"&Change", G::Edit, O::App},
    {32814, u"Open &New Calendar", G::None, O::App},
    {32855, u"&System Setup", G::Edit, O::App},
    {32859, u"Setup Co&urses", G::Edit, O::App},
    {32860, u"Setup C&yclists", G::Edit, O::App},
    {32865, u"Setup &Weather Types", G::Edit, O::App},
    {32866, u"Setup &Difficulty Types", G::Edit, O::App},
    {32867, u"Setup &Ride Types", G::Edit, O::App},
    {32772, u"&Bike", G::Edit, O::App},
    {32776, u"&Fork", G::Edit, O::App},
    {32775, u"&Cassette", G::Edit, O::App},
    {32773, u"&Wheel", G::Edit, O::App},
    {32774, u"&Tire", G::Edit, O::App},
    {32790, u"Rider Stats &Lifetime ", G::None, O::App},
    {32793, u"Rider Stats for a &Year", G::None, O::App},
    {32813, u"Rider Stats for a &Month", G::None, O::App},
    {32823, u"List of Rides for a Yea&r", G::None, O::App},
    {32824, u"List of Rides for a Mont&h", G::None, O::App},
    {32825, u"List of Rides for a Wee&k", G::None, O::App},
    {32871, u"Bike", G::None, O::App},
    {32872, u"Fork", G::None, O::App},
    {32873, u"Cassette", G::None, O::App},
    {32875, u"Wheel", G::None, O::App},
    {32874, u"Tire", G::None, O::App},
    {32827, u"YTD Bike Stats", G::None, O::App},
    {32828, u"All Years Bike Stats", G::None, O::App},
    {32841, u"YTD Month Stats", G::None, O::App},
    {32842, u"All Years Month Stats", G::None, O::App},
    {32847, u"All Years Totals", G::None, O::App},
    {32843, u"YTD Distances (mi)", G::None, O::App},
    {32845, u"YTD Distances (km)", G::None, O::App},
    {32844, u"All Years Distances (mi)", G::None, O::App},
    {32846, u"All Years Distances (km)", G::None, O::App},
    {32848, u"Course Stats", G::None, O::App},
    {32849, u"Maintenance History", G::None, O::App},
    {32850, u"Bike", G::None, O::App},
    {32851, u"Fork", G::None, O::App},
    {32852, u"Cassette", G::None, O::App},
    {32853, u"Wheel", G::None, O::App},
    {32854, u"Tire", G::None, O::App},
    {32862, u"&Backup Database", G::Own, O::App},
    {32863, u"&Restore Database", G::None, O::App},
    {32864, u"&Synchronize DB", G::Own, O::App},
    {32876, u"Distances", G::None, O::App},
    {32878, u"Temperature", G::None, O::App},
    {32877, u"Fluids", G::None, O::App},
    {32880, u"Calories", G::None, O::App},
    {32879, u"Weight", G::None, O::App},
    {32881, u"Pressure", G::None, O::App},
    {32778, u"&Font", G::None, O::App},
    {57605, u"Pa&ge Setup", G::None, O::App},
    {57606, u"P&rint Setup...", G::None, O::App},
    {57664, u"&About Cranksheet...", G::None, O::App},
    {57665, u"E&xit", G::None, O::App},
    {32788, u"Another &Calendar (Month)", G::None, O::App},
    {32784, u"&Open Ride Editor", G::None, O::View},
    {32779, u"&Add New Ride", G::None, O::View},
    {32780, u"&Edit Ride", G::None, O::View},
    {32785, u"&View Ride", G::None, O::View},
    {32781, u"&Delete Ride", G::None, O::View},
    {32782, u"Change &Month", G::None, O::View},
    {32816, u"&Refresh View", G::None, O::View},
    {32822, u"Setup Calendar &Graphics", G::None, O::View},
    {32777, u"Change Month", G::None, O::View},
    {59648, u"&First Ride", G::None, O::View},
    {59651, u"&Previous Ride", G::None, O::View},
    {59650, u"&Next Ride", G::None, O::View},
    {59649, u"&Last Ride", G::None, O::View},
    {32868, u"&Refresh View", G::None, O::View},
    {32818, u"&Refresh View", G::None, O::View},
    {32820, u"&Refresh View", G::None, O::View},
    {32869, u"&Refresh View", G::None, O::View},
    {57607, u"&Print...\tCtrl+P", G::None, O::View},
    {57609, u"Print Pre&view", G::None, O::View},
};

// Exact status-bar prompts for a subset of commands. Every other row of kExpected is only checked
// for a non-empty prompt.
const std::pair<int, const char16_t*> kStatusTexts[] = {
    {32862, u"Make a backup of your current Cranksheet data"},
    {32863, u"Restore a backup copy of your Cranksheet data"},
    {32849, u"View a report of past maintenance history (Maintenance History Log)"},
    {32850, u"View maintenance on current Bike components"},
    {32851, u"View maintenance on current Fork components"},
    {32772, u"Add, Edit, Delete, or View Bikes and thier components"},
    {32776, u"Add, Edit, Delete, or View Forks and thier components"},
    {32775, u"Add, Edit, Delete, or View Cassettes"},
    {32773, u"Add, Edit, Delete, or View Wheels and thier components"},
    {32774, u"Add, Edit, Delete, or View Tires"},
    {32876, u"Convert Distances to and from miles, kilometers, feet, meters, etc."},
    {32878, u"Convert Temperatures to and from Fahrenheit, Cetntigrade, etc."},
    {32877, u"Convert Fluids to and from Gallons, Liters, ounces, etc."},
    {32880, u"Convert Calories to and from calories, fat grams, carbohydrate grams, etc."},
    {32879, u"Convert Weight to and from kilograms, pounds, ounces, grams, etc."},
    {32881, u"Convert Pressure to and from PSI, Bar, kg/cm2, KiloPascal, etc."},
};
// clang-format on

QString Q(const char16_t* s) {
    // The tables hold null-terminated UTF-16 literals; fromUtf16 reads up to the terminator into a
    // QString so it can be compared with Qt strings.
    return QString::fromUtf16(s);
}

// Every node of a menu, depth first, with the path of popup titles above it.
void Walk(const std::vector<MenuNode>& nodes, QStringList path,
          const std::function<void(const MenuNode&, const QStringList&)>& visit) {
    // Pre-order: each node is visited before its children. Only popups are descended, and their
    // children get the popup's title appended to the path, so a visitor can tell which popup an
    // item sits in.
    for (const MenuNode& n : nodes) {
        visit(n, path);
        if (n.kind == MenuNode::Kind::Popup)
            Walk(n.children, path + QStringList{n.text}, visit);
    }
}

// A multiset, so a command placed in two popups counts twice; the tests use count() to require
// exactly one placement, or at least one.
std::multiset<int> CommandsOf(int menuId) {
    std::multiset<int> ids;
    Walk(MenuLayout(menuId), {}, [&](const MenuNode& n, const QStringList&) {
        if (n.kind == MenuNode::Kind::Item)
            ids.insert(n.command);
    });
    return ids;
}

// Only the first level: the menu bar's popup titles, in order, without descending.
QStringList TopTitles(int menuId) {
    QStringList titles;
    for (const MenuNode& n : MenuLayout(menuId))
        titles << n.text;
    return titles;
}

const int kDocumentMenus[] = {103, 107, 108, 109, 110, 111, 132};

} // namespace

// Every row of kExpected must resolve to a command with the same text, guard and owner; an id the
// table lacks, such as 12345, gives null.
TEST(CommandTable, EveryCommandHasItsTextGuardAndOwner) {
    for (const CommandRow& row : kExpected) {
        SCOPED_TRACE(row.id);
        const CommandInfo* info = FindCommand(row.id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->MenuText(), Q(row.text));
        EXPECT_EQ(info->guard, row.guard);
        EXPECT_EQ(info->owner, row.owner);
        EXPECT_FALSE(info->StatusText().isEmpty());
    }
    EXPECT_EQ(FindCommand(12345), nullptr);
}

// insert().second is false the second time an id is inserted, so a duplicated command number fails
// with that id.
TEST(CommandTable, NumbersAreUniqueAndStatusPromptsExact) {
    std::set<int> seen;
    for (const CommandInfo& c : AllCommands())
        EXPECT_TRUE(seen.insert(c.id).second) << c.id;
    // Each listed prompt is compared exactly. ASSERT_NE stops before the null pointer would be
    // dereferenced on the next line.
    for (auto [id, text] : kStatusTexts) {
        ASSERT_NE(FindCommand(id), nullptr) << id;
        EXPECT_EQ(FindCommand(id)->StatusText(), Q(text)) << id;
    }
}

// 10504 is the same refusal text the router test expects for edit-guarded commands; 10505 and
// 10506 are separate refusals for synchronize and backup.
TEST(CommandTable, RefusalAndDocumentStrings) {
    EXPECT_EQ(
        LoadString(10504),
        QStringLiteral("Cannot Configure System, Add or Edit Components while editing a ride."));
    EXPECT_EQ(LoadString(10505),
              QStringLiteral("Cannot Synchronize Database while Editing a ride."));
    EXPECT_EQ(LoadString(10506), QStringLiteral("Cannot Backup Database while Editing a ride."));
    // Document strings are newline-separated fields. For 110, splitting gives "", "Ride List",
    // "Ride List", "", "", "Cranksheet.Document", "Ride List Document", which the checks below
    // read as window title (field 0), document name (1) and registry type id and name (5 and 6).
    const std::pair<int, const char16_t*> docs[] = {
        {103, u"\nRide Editor\nRide Editor\n\n\nCranksheet.Document\nCranksheet Document"},
        {107, u"\nCalendar\nCalendar\n\n\nCranksheet.Document\nCalendar Document"},
        {108, u"\nYear\nYear\n\n\nCranksheet.Document\nYear Document"},
        {132, u"\nLifetime\nLifetime\n\n\nCranksheet.Document\nLifetime Document"},
        {109, u"\nPlot\nPlot\n\n\nCranksheet.Document\nPlot Document"},
        {110, u"\nRide List\nRide List\n\n\nCranksheet.Document\nRide List Document"},
        {111, u"\nReport\nReport\n\n\nCranksheet.Document\nReport Document"},
    };
    for (auto [id, text] : docs)
        EXPECT_EQ(LoadString(id), Q(text)) << id;
    CDocumentString s = CDocumentString::ForType(110);
    EXPECT_TRUE(s.windowTitle.isEmpty());
    EXPECT_EQ(s.docName, QStringLiteral("Ride List"));
    EXPECT_EQ(s.regFileTypeId, QStringLiteral("Cranksheet.Document"));
    EXPECT_EQ(s.regFileTypeName, QStringLiteral("Ride List Document"));
    // A short or missing string leaves the missing fields empty.
    EXPECT_TRUE(CDocumentString::ForType(4242).docName.isEmpty());
    // Splitting "\nPlot" gives only an empty title and "Plot", so the document name is filled and
    // the later fields stay empty.
    EXPECT_EQ(CDocumentString::Parse(QStringLiteral("\nPlot")).docName, QStringLiteral("Plot"));
}

// Seventeen rows: the first eight pairs of resource id and view class are checked in order. Rows 6
// and 7 share resource 111 with different views, and the last row is the service due list.
TEST(CommandTable, SixteenDocumentTypesInCreationOrderThenTheServiceDueList) {
    auto rows = DocumentTypeRows();
    ASSERT_EQ(rows.size(), 17u);
    const std::pair<int, const char*> firstAndLast[] = {
        {103, "CCranksheetView"},    {107, "CCalendarView"},        {108, "CStatsYearView"},
        {132, "CStatsLifetimeView"}, {109, "DataForPlotView"},      {110, "CListOfRidesByTimeView"},
        {111, "CStatsBikeView"},     {111, "CChartGraphReportView"}};
    for (size_t i = 0; i < std::size(firstAndLast); ++i) {
        EXPECT_EQ(rows[i].resourceId, firstAndLast[i].first);
        EXPECT_STREQ(rows[i].viewClass, firstAndLast[i].second);
    }
    EXPECT_STREQ(rows[15].documentClass, "CListOfRidesByComponentDoc");
    EXPECT_STREQ(rows[16].viewClass, "CServiceDueView");
    // Every row from index 8 through 16 uses resource 110, the Ride List document string and menu.
    for (size_t i = 8; i < 17; ++i)
        EXPECT_EQ(rows[i].resourceId, 110);
}

// Menu 102 must have these ten popups in order, and must place 32788 and 32784 once each. An
// unknown menu id gives an empty layout, not a failure.
TEST(Menus, MainMenuPopupsAndItsOwnItems) {
    EXPECT_EQ(TopTitles(102),
              (QStringList{"&File", "&Edit", "Current &Cyclist", "Ride &Data", "&Setup",
                           "&Bike Setup", "&View", "&Reports", "Utilities", "&Help"}));
    auto ids = CommandsOf(102);
    EXPECT_EQ(ids.count(32788), 1u);
    EXPECT_EQ(ids.count(32784), 1u);
    // Print, Print Preview, Page Setup, Change Month and record navigation belong to document
    // menus only, so the main menu must not carry them.
    for (int docOnly : {57607, 57609, 57605, 32777, 57650, 59648})
        EXPECT_EQ(ids.count(docOnly), 0u) << docOnly;
    EXPECT_TRUE(MenuLayout(4242).empty());
}

// Each document menu must hold its own view's commands once, the printing items once, a Window
// popup, and a Record popup only where record is true.
TEST(Menus, DocumentMenusShareThePopupsAndAddWindowPrintingAndTheirView) {
    struct Row {
        int menu;
        bool record;
        std::vector<int> own; // the commands of the window's own view
    };
    const Row rows[] = {
        {103, true, {59648, 59651, 59650, 59649}},
        {107, true, {32782, 32816, 32822}},
        {108, false, {32820}},
        {109, false, {32869}},
        {110, false, {32868}},
        {111, false, {32868}},
        {132, false, {32818}},
    };
    const auto mainIds = CommandsOf(102);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.menu);
        QStringList titles = TopTitles(row.menu);
        EXPECT_EQ(titles.contains("&Record"), row.record);
        EXPECT_TRUE(titles.contains("&Window"));
        auto ids = CommandsOf(row.menu);
        // Print, Print Preview, Page Setup and Change Month (32777) appear exactly once in every
        // document menu.
        for (int id : {57607, 57609, 57605, 32777})
            EXPECT_EQ(ids.count(id), 1u) << id;
        for (int id : row.own)
            EXPECT_EQ(ids.count(id), 1u) << id;
        // 32788, Another Calendar (Month), is the one main-menu item the document menus drop,
        // which is why the superset check below skips it.
        EXPECT_EQ(ids.count(32788), 0u);
        // Every shared popup carries what the main menu's does.
        for (int id : mainIds) {
            if (id != 32788) {
                // At least once, not exactly once, because a document menu may place a shared
                // command again in its own popups.
                EXPECT_GE(ids.count(id), 1u) << id;
            }
        }
    }
    // With the record navigation, the ride data popup is the fifth.
    EXPECT_EQ(TopTitles(107).at(4), QStringLiteral("Ride &Data"));
}

// Every menu in MenuIds() is walked: each item must name a known command and carry text, and
// exactly one Fork must sit directly under a popup titled Maintenance Reports, bound to 32851.
TEST(Menus, ForkOfMaintenanceReportsIs32851EverywhereAndEveryItemIsACommand) {
    for (int menu : MenuIds()) {
        int forks = 0;
        Walk(MenuLayout(menu), {}, [&](const MenuNode& n, const QStringList& path) {
            if (n.kind == MenuNode::Kind::Item) {
                EXPECT_NE(FindCommand(n.command), nullptr) << n.command;
                EXPECT_FALSE(n.text.isEmpty());
            }
            // path.last() is the nearest popup only. This tells this Fork apart from 32872, which
            // has the same "Fork" text in the table.
            if (!path.isEmpty() && path.last() == "Maintenance Reports" && n.text == "Fork") {
                EXPECT_EQ(n.command, 32851) << menu;
                ++forks;
            }
        });
        EXPECT_EQ(forks, 1) << menu;
    }
}

TEST(Menus, AcceleratorsOfTheMainFrame) {
    const std::pair<const char*, int> expected[] = {
        {"Ctrl+C", 57634},   {"Ctrl+Ins", 57634},  {"Ctrl+O", 57601},    {"Ctrl+P", 57607},
        {"Ctrl+S", 57603},   {"Ctrl+V", 57637},    {"Shift+Ins", 57637}, {"Alt+Backspace", 57643},
        {"Ctrl+Z", 57643},   {"Shift+Del", 57635}, {"Ctrl+X", 57635},    {"F1", 57670},
        {"Shift+F1", 57669}, {"F6", 57680},        {"Shift+F6", 57681},
    };
    auto table = Accelerators();
    // Equal sizes plus each expected key being found means an extra or duplicated key in the table
    // also fails.
    ASSERT_EQ(table.size(), std::size(expected));
    for (auto [keys, command] : expected) {
        // find_if compares each entry's keys text with the expected string and takes the first
        // match; each bound command must also exist in the command table.
        auto it = std::find_if(table.begin(), table.end(),
                               [&](const Accelerator& a) { return QString(a.keys) == keys; });
        ASSERT_NE(it, table.end()) << keys;
        EXPECT_EQ(it->command, command) << keys;
        EXPECT_NE(FindCommand(command), nullptr);
    }
}
