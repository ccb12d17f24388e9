/*
 * Holds the table of every menu command: its id, menu text, status-bar prompt, the guard that
 * decides when it may run, and which part of the program answers it. AllCommands hands out the
 * table in its written order, which groups the entries as the comments show. FindCommand looks an
 * entry up by id through a separate array of pointers, sorted by id once on first use, so the
 * written order never has to follow the ids. Several entries share a menu text such as "&Refresh
 * View" but have distinct ids, so each window kind can answer its own refresh.
 */
#include "resources/Commands.h"

#include <algorithm>
#include <array>

namespace {

using G = CommandGuard;
using O = CommandOwner;

// clang-format off
const CommandInfo kCommands[] = {
    // Current cyclist and setup: refused while a ride is being added or edited.
    {kCmdChangeCyclist, u"&Change", u"Choose the current cyclist", G::Edit, O::App},
    {kCmdSystemSetup, u"&System Setup", u"Configure units, items used, editor defaults, distance bands and calendar lines", G::Edit, O::App},
    {kCmdSetupCourses, u"Setup Co&urses", u"Add, Edit, or Delete Courses", G::Edit, O::App},
    {kCmdSetupCyclists, u"Setup C&yclists", u"Add, Edit, or Delete Cyclists", G::Edit, O::App},
    {kCmdSetupWeatherTypes, u"Setup &Weather Types", u"Add, Edit, or Delete Weather Types", G::Edit, O::App},
    {kCmdSetupDifficultyTypes, u"Setup &Difficulty Types", u"Add, Edit, or Delete Difficulty Ratings", G::Edit, O::App},
    {kCmdSetupRideTypes, u"Setup &Ride Types", u"Add, Edit, or Delete Ride Types", G::Edit, O::App},
    {kCmdSetupBikes, u"&Bike", u"Add, Edit, Delete, or View Bikes and thier components", G::Edit, O::App},
    {kCmdSetupForks, u"&Fork", u"Add, Edit, Delete, or View Forks and thier components", G::Edit, O::App},
    {kCmdSetupCassettes, u"&Cassette", u"Add, Edit, Delete, or View Cassettes", G::Edit, O::App},
    {kCmdSetupWheels, u"&Wheel", u"Add, Edit, Delete, or View Wheels and thier components", G::Edit, O::App},
    {kCmdSetupTires, u"&Tire", u"Add, Edit, Delete, or View Tires", G::Edit, O::App},
    {kCmdServiceIntervals, u"Service &Intervals", u"Set how often each component is due for service", G::Edit, O::App},

    // Calendars and reports.
    {kCmdNewCalendar, u"Open &New Calendar", u"Open a calendar of rides for a chosen month", G::None, O::App},
    {kCmdAnotherCalendar, u"Another &Calendar (Month)", u"Open another calendar of rides", G::None, O::App},
    {kCmdStatsLifetime, u"Rider Stats &Lifetime ", u"Statistics of every ride of the current cyclist", G::None, O::App},
    {kCmdStatsYear, u"Rider Stats for a &Year", u"Statistics of the current cyclist's rides in a year", G::None, O::App},
    {kCmdStatsMonth, u"Rider Stats for a &Month", u"Statistics of the current cyclist's rides in a month", G::None, O::App},
    {kCmdRidesForYear, u"List of Rides for a Yea&r", u"List the current cyclist's rides of a year", G::None, O::App},
    {kCmdRidesForMonth, u"List of Rides for a Mont&h", u"List the current cyclist's rides of a month", G::None, O::App},
    {kCmdRidesForWeek, u"List of Rides for a Wee&k", u"List the current cyclist's rides of a week", G::None, O::App},
    {kCmdRidesForBike, u"Bike", u"List the rides made on a bike", G::None, O::App},
    {kCmdRidesForFork, u"Fork", u"List the rides made with a fork", G::None, O::App},
    {kCmdRidesForCassette, u"Cassette", u"List the rides made with a cassette", G::None, O::App},
    {kCmdRidesForWheel, u"Wheel", u"List the rides made with a wheel", G::None, O::App},
    {kCmdRidesForTire, u"Tire", u"List the rides made with a tire", G::None, O::App},
    {kCmdBikeStatsYtd, u"YTD Bike Stats", u"Statistics of each bike for a year", G::None, O::App},
    {kCmdBikeStatsAllYears, u"All Years Bike Stats", u"Statistics of each bike over all years", G::None, O::App},
    {kCmdMonthStatsYtd, u"YTD Month Stats", u"Statistics of each month of a year", G::None, O::App},
    {kCmdMonthStatsAllYears, u"All Years Month Stats", u"Distance of each month of every year", G::None, O::App},
    {kCmdAllYearsTotals, u"All Years Totals", u"Statistics of each year", G::None, O::App},
    {kCmdDistancesYtdMiles, u"YTD Distances (mi)", u"How many rides of each distance in a year, in miles", G::None, O::App},
    {kCmdDistancesYtdKm, u"YTD Distances (km)", u"How many rides of each distance in a year, in kilometers", G::None, O::App},
    {kCmdDistancesAllYearsMiles, u"All Years Distances (mi)", u"How many rides of each distance over all years, in miles", G::None, O::App},
    {kCmdDistancesAllYearsKm, u"All Years Distances (km)", u"How many rides of each distance over all years, in kilometers", G::None, O::App},
    {kCmdCourseStats, u"Course Stats", u"Statistics of the rides on a course", G::None, O::App},
    {kCmdTemperaturePlot, u"Temperature Plot for a Year", u"Plot the start, mid and end temperatures of a year's rides", G::None, O::App},
    {kCmdMaintHistory, u"Maintenance History", u"View a report of past maintenance history (Maintenance History Log)", G::None, O::App},
    {kCmdMaintBike, u"Bike", u"View maintenance on current Bike components", G::None, O::App},
    {kCmdMaintFork, u"Fork", u"View maintenance on current Fork components", G::None, O::App},
    {kCmdMaintCassette, u"Cassette", u"View maintenance on current Cassette components", G::None, O::App},
    {kCmdMaintWheel, u"Wheel", u"View maintenance on current Wheel components", G::None, O::App},
    {kCmdMaintTire, u"Tire", u"View maintenance on current Tire components", G::None, O::App},
    {kCmdServiceDue, u"Service &Due", u"List the components due for service and when the others will be", G::None, O::App},

    // Utilities.
    {kCmdBackup, u"&Backup Database", u"Make a backup of your current Cranksheet data", G::Own, O::App},
    {kCmdRestore, u"&Restore Database", u"Restore a backup copy of your Cranksheet data", G::None, O::App},
    {kCmdSynchronize, u"&Synchronize DB", u"Recompute the distance and time of every component from the rides", G::Own, O::App},
    {kCmdConvertDistances, u"Distances", u"Convert Distances to and from miles, kilometers, feet, meters, etc.", G::None, O::App},
    {kCmdConvertTemperature, u"Temperature", u"Convert Temperatures to and from Fahrenheit, Cetntigrade, etc.", G::None, O::App},
    {kCmdConvertFluids, u"Fluids", u"Convert Fluids to and from Gallons, Liters, ounces, etc.", G::None, O::App},
    {kCmdConvertCalories, u"Calories", u"Convert Calories to and from calories, fat grams, carbohydrate grams, etc.", G::None, O::App},
    {kCmdConvertWeight, u"Weight", u"Convert Weight to and from kilograms, pounds, ounces, grams, etc.", G::None, O::App},
    {kCmdConvertPressure, u"Pressure", u"Convert Pressure to and from PSI, Bar, kg/cm2, KiloPascal, etc.", G::None, O::App},

    // Program-wide.
    {kCmdImportRides, u"&Import Ride Files...", u"Import rides from the FIT, TCX and GPX files of a cycling computer or watch, or from a CSV ride log", G::Edit, O::App},
    {kCmdExport, u"&Export...", u"Write the rides, the equipment or the maintenance log to a CSV file for a spreadsheet", G::None, O::App},
    {kCmdFont, u"&Font", u"Choose the font of reports and calendars", G::None, O::App},
    {kCmdPageSetup, u"Pa&ge Setup", u"Change the margins of printed pages", G::None, O::App},
    {kCmdPrintSetup, u"P&rint Setup...", u"Change the printer and printing options", G::None, O::App},
    {kCmdAbout, u"&About Cranksheet...", u"Display program information and version number", G::None, O::App},
    {kCmdExit, u"E&xit", u"Quit Cranksheet", G::None, O::App},

    // Ride editor and calendar.
    {kCmdOpenRideEditor, u"&Open Ride Editor", u"Open the ride editor", G::None, O::View},
    {kCmdAddRide, u"&Add New Ride", u"Add a ride on the chosen day", G::None, O::View},
    {kCmdEditRide, u"&Edit Ride", u"Edit a ride of the chosen day", G::None, O::View},
    {kCmdViewRide, u"&View Ride", u"View the rides of the chosen day", G::None, O::View},
    {kCmdDeleteRide, u"&Delete Ride", u"Delete a ride of the chosen day", G::None, O::View},
    {kCmdCalendarChangeMonth, u"Change &Month", u"Show another month in this calendar", G::None, O::View},
    {kCmdCalendarRefresh, u"&Refresh View", u"Read the rides again and redraw", G::None, O::View},
    {kCmdCalendarGraphics, u"Setup Calendar &Graphics", u"Choose the temperature and wind graphics of the calendar", G::None, O::View},
    {kCmdChangeMonth, u"Change Month", u"Show another month in this calendar", G::None, O::View},
    {kCmdFirstRide, u"&First Ride", u"Show the first ride of the day", G::None, O::View},
    {kCmdPreviousRide, u"&Previous Ride", u"Show the previous ride of the day", G::None, O::View},
    {kCmdNextRide, u"&Next Ride", u"Show the next ride of the day", G::None, O::View},
    {kCmdLastRide, u"&Last Ride", u"Show the last ride of the day", G::None, O::View},
    {kCmdReportRefresh, u"&Refresh View", u"Read the rides again and redraw", G::None, O::View},
    {kCmdLifetimeRefresh, u"&Refresh View", u"Read the rides again and redraw", G::None, O::View},
    {kCmdYearRefresh, u"&Refresh View", u"Read the rides again and redraw", G::None, O::View},
    {kCmdPlotRefresh, u"&Refresh View", u"Read the rides again and redraw", G::None, O::View},
    {kCmdPrint, u"&Print...\tCtrl+P", u"Print the active window", G::None, O::View},
    {kCmdPrintDirect, u"Print", u"Print the active window on the current printer", G::None, O::View},
    {kCmdPrintPreview, u"Print Pre&view", u"Show the printed pages", G::None, O::View},
    {kCmdUndo, u"&Undo\tCtrl+Z", u"Undo the last action", G::None, O::Frame},
    {kCmdCut, u"Cu&t\tCtrl+X", u"Cut the selection to the clipboard", G::None, O::Frame},
    {kCmdCopy, u"&Copy\tCtrl+C", u"Copy the selection to the clipboard", G::None, O::Frame},
    {kCmdPaste, u"&Paste\tCtrl+V", u"Insert the clipboard contents", G::None, O::Frame},

    // Frame and windows.
    {kCmdFileOpen, u"&Open...\tCtrl+O", u"Open a file", G::None, O::Frame},
    {kCmdFileClose, u"&Close", u"Close the active window", G::None, O::Frame},
    {kCmdFileSave, u"&Save\tCtrl+S", u"Save the active window", G::None, O::Frame},
    {kCmdViewToolbar, u"&Toolbar", u"Show or hide the toolbar", G::None, O::Frame},
    {kCmdViewStatusBar, u"&Status Bar", u"Show or hide the status bar", G::None, O::Frame},
    {kCmdWindowCascade, u"&Cascade", u"Arrange the windows so they overlap", G::None, O::Frame},
    {kCmdWindowTile, u"&Tile", u"Arrange the windows side by side", G::None, O::Frame},
    {kCmdHelpTopics, u"&Help Topics", u"List the help topics", G::None, O::Frame},
    {kCmdContextHelp, u"What's &This?", u"Help on the item clicked next", G::None, O::Frame},
    {kCmdHelp, u"&Help\tF1", u"Help on the active window", G::None, O::Frame},
    {kCmdNextPane, u"Ne&xt Pane\tF6", u"Move to the next window pane", G::None, O::Frame},
    {kCmdPreviousPane, u"Pre&vious Pane\tShift+F6", u"Move to the previous window pane", G::None, O::Frame},
};
// clang-format on

const std::array<const CommandInfo*, std::size(kCommands)>& SortedCommands() {
    // A function-local static, built on the first call and thread-safe under the C++ rules for
    // static initialisation. Later calls reuse it, so the sort is done once and each lookup after
    // that is a binary search.
    static const auto sorted = [] {
        // The array has exactly as many slots as the table has entries, so adding a row to
        // kCommands grows it without further changes.
        std::array<const CommandInfo*, std::size(kCommands)> v{};
        // The array holds pointers into kCommands, which has static storage, so they stay valid
        // for the program's life. Sorting the pointers leaves kCommands itself in its written
        // order for AllCommands.
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = &kCommands[i];
        // Sorted by id alone. std::sort is not stable, so if two entries shared an id, which one a
        // lookup finds would not follow the written order.
        std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->id < b->id; });
        return v;
    }();
    return sorted;
}

} // namespace

// The whole table in written order, not sorted by id. The span refers to the static array and
// stays valid for the program's life.
std::span<const CommandInfo> AllCommands() {
    return kCommands;
}

const CommandInfo* FindCommand(int id) {
    const auto& v = SortedCommands();
    // The comparator takes an entry and the bare id, so the search needs no CommandInfo built as a
    // key. It answers the first entry whose id is not below the one sought.
    auto it =
        std::lower_bound(v.begin(), v.end(), id, [](auto* c, int key) { return c->id < key; });
    // lower_bound finds where the id would go, so a match must be checked. With ids 10, 20 and 30,
    // id 20 finds its entry, 25 lands on 30 and gives null, and 40 lands past the end and gives
    // null.
    return (it != v.end() && (*it)->id == id) ? *it : nullptr;
}
