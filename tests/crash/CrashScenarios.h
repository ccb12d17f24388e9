// The crash test's scenarios: what the child runs, the folder it starts from and how it is killed.
#pragma once

#include <QStringList>

namespace crash {

// A round starts from a prepared folder: "empty" (a user who never started the program),
// "installed" (after a first start, with a cyclist, rides and two restore sources), "fleet" (the
// installed program with equipment whose totals the rides do not give and 20,000 rides naming it),
// "equipped" (the installed program with that equipment, its totals zero and no ride naming it) or
// "legacy-1" and "legacy-2" (the database of an earlier release's layout).
struct Scenario {
    const char* name;
    const char* from;
    QStringList work; // the child's arguments; {backups} and {sources} name those folders
    int firstStop = 0, lastStop = 0; // the child's stop points (--kill-at); none when 0
    int loopMs = 0;                  // a workload that runs until killed: the span of the kill
    bool mayStayBefore = false;      // a one-shot workload killed early may leave no trace
    bool equipmentLog = false;       // bike 100 and its maintenance log must agree
    bool rideImport = false;         // each ride stored whole, its usage on its items once
};

inline const Scenario kScenarios[] = {
    {"save", "installed", {"save"}, 0, 0, 1000},
    {"backup", "installed", {"backup", "{backups}/CranksheetBAK.mdb"}, 1, 3, 1500},
    {"restore", "installed", {"restore", "{sources}/Current.mdb"}, 1, 2, 0, true},
    {"restore-older", "installed", {"restore", "{sources}/Older.mdb"}, 1, 2, 0, true},
    {"settings", "installed", {"settings"}, 0, 0, 2000},
    // Stop points are db::UpgradeStep: 1 (version-1 copy) to 16 (version 3 marked); a version-2
    // file starts at 4 (version-2 copy).
    {"upgrade-1", "legacy-1", {"upgrade"}, 1, 16},
    {"upgrade-2", "legacy-2", {"upgrade"}, 4, 16},
    {"first-start", "empty", {"start"}, 1, 1},
    {"equip", "fleet", {"equip"}, 0, 0, 1500, false, true},
    // Stop points: the item rows of the fleet (10 bikes, 5 forks, 10 cassettes, 20 tires, 20
    // wheels).
    {"sync", "fleet", {"sync"}, 1, 65, 0, true},
    // Ride files and CSV ride logs imported pass after pass, each ride in a transaction of its own.
    {"import", "equipped", {"import", "{backups}/rides"}, 0, 0, 0, false, false, true},
    // The same through the command line's import.
    {"import-cli", "equipped", {"import-cli", "{backups}/rides"}, 0, 0, 0, false, false, true},
};

} // namespace crash
