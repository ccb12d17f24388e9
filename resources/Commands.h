#pragma once
// The program's commands by number: the text each carries in the menus, its status-bar prompt, the
// guard that refuses it while a ride is being edited, and the object that answers it. Menus, the
// toolbar and the accelerators are built from this table (resources/Menus.h).

#include <QString>
#include <span>

enum CommandId : int {
    // Answered by the application.
    kCmdChangeCyclist = 32861,
    kCmdNewCalendar = 32814,
    kCmdAnotherCalendar = 32788, // in the main menu only; nothing answers it
    kCmdSystemSetup = 32855,
    kCmdSetupCourses = 32859,
    kCmdSetupCyclists = 32860,
    kCmdSetupWeatherTypes = 32865,
    kCmdSetupDifficultyTypes = 32866,
    kCmdSetupRideTypes = 32867,
    kCmdSetupBikes = 32772,
    kCmdSetupForks = 32776,
    kCmdSetupCassettes = 32775,
    kCmdSetupWheels = 32773,
    kCmdSetupTires = 32774,
    kCmdStatsLifetime = 32790,
    kCmdStatsYear = 32793,
    kCmdStatsMonth = 32813,
    kCmdRidesForYear = 32823,
    kCmdRidesForMonth = 32824,
    kCmdRidesForWeek = 32825,
    kCmdRidesForBike = 32871,
    kCmdRidesForFork = 32872,
    kCmdRidesForCassette = 32873,
    kCmdRidesForWheel = 32875,
    kCmdRidesForTire = 32874,
    kCmdBikeStatsYtd = 32827,
    kCmdBikeStatsAllYears = 32828,
    kCmdMonthStatsYtd = 32841,
    kCmdMonthStatsAllYears = 32842,
    kCmdAllYearsTotals = 32847,
    kCmdDistancesYtdMiles = 32843,
    kCmdDistancesYtdKm = 32845,
    kCmdDistancesAllYearsMiles = 32844,
    kCmdDistancesAllYearsKm = 32846,
    kCmdCourseStats = 32848,
    kCmdMaintHistory = 32849,
    kCmdMaintBike = 32850,
    kCmdMaintFork = 32851,
    kCmdMaintCassette = 32852,
    kCmdMaintWheel = 32853,
    kCmdMaintTire = 32854,
    kCmdBackup = 32862,
    kCmdRestore = 32863,
    kCmdSynchronize = 32864,
    kCmdConvertDistances = 32876,
    kCmdConvertTemperature = 32878,
    kCmdConvertFluids = 32877,
    kCmdConvertCalories = 32880,
    kCmdConvertWeight = 32879,
    kCmdConvertPressure = 32881,
    kCmdImportRides = 32882,
    kCmdTemperaturePlot = 32883,
    kCmdServiceIntervals = 32884,
    kCmdServiceDue = 32885,
    kCmdExport = 32886,
    kCmdFont = 32778,
    kCmdPageSetup = 57605,
    kCmdPrintSetup = 57606,
    kCmdAbout = 57664,
    kCmdExit = 57665,

    // Answered by the active view.
    kCmdOpenRideEditor = 32784,
    kCmdAddRide = 32779,
    kCmdEditRide = 32780,
    kCmdViewRide = 32785,
    kCmdDeleteRide = 32781,
    kCmdCalendarChangeMonth = 32782,
    kCmdCalendarRefresh = 32816,
    kCmdCalendarGraphics = 32822,
    kCmdChangeMonth = 32777, // in every document menu; only the calendar answers it
    kCmdFirstRide = 59648,
    kCmdLastRide = 59649,
    kCmdNextRide = 59650,
    kCmdPreviousRide = 59651,
    kCmdReportRefresh = 32868,
    kCmdLifetimeRefresh = 32818,
    kCmdYearRefresh = 32820,
    kCmdPlotRefresh = 32869,
    kCmdPrint = 57607,
    kCmdPrintDirect = 57608,
    kCmdPrintPreview = 57609,
    kCmdUndo = 57643,
    kCmdCut = 57635,
    kCmdCopy = 57634,
    kCmdPaste = 57637,

    // Answered by the main frame.
    kCmdFileOpen = 57601,
    kCmdFileClose = 57602,
    kCmdFileSave = 57603,
    kCmdViewToolbar = 59392,
    kCmdViewStatusBar = 59393,
    kCmdWindowCascade = 57650,
    kCmdWindowTile = 57651,
    kCmdHelpTopics = 57667,
    kCmdContextHelp = 57669,
    kCmdHelp = 57670,
    kCmdNextPane = 57680,
    kCmdPreviousPane = 57681,
};

// What the frame does before it runs a command while a ride is being added or edited.
enum class CommandGuard {
    None, // runs as usual
    Edit, // refused with string 10504 by the router
    Own,  // the command refuses by itself, with its own message
};

enum class CommandOwner { App, View, Frame };

struct CommandInfo {
    int id;
    const char16_t* menuText; // with & mnemonics and a \t accelerator hint
    const char16_t* statusText;
    CommandGuard guard;
    CommandOwner owner;

    QString MenuText() const { return QString::fromUtf16(menuText); }
    QString StatusText() const { return QString::fromUtf16(statusText); }
};

std::span<const CommandInfo> AllCommands();
// Nothing for a number that is no command.
const CommandInfo* FindCommand(int id);
