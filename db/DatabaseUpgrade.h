#pragma once
// Brings the database file to the current layout (version 3) once at start-up, after the file
// check and the server registration, while no window is open. An older file is first copied into
// the installation folder ("CranksheetVer1.mdb", "CranksheetVer2.mdb"); the database is never
// touched without that copy. The schema utility server (Tabwright, reached through the component
// run time) then runs the upgrade script of the next version with its status log
// ("UpdateDBStatus.txt", "UpdateVer3Status.txt"), the data of the older layout is converted
// (db/UpgradeConversions.h), and the version reached is recorded in the settings.
//
// Every failure is shown to the user and none stops the program: start-up goes on with whatever
// version the file has, and a partly failed upgrade to version 3 runs again at the next start.

#include <QString>

class CAppState;

namespace db {

struct UpgradeOptions {
    // The folder the scripts "dbinfo.new" and "dbinfoVer3.new" are read from: they ship beside
    // the program.
    QString scriptFolder;
    // The pause between the script, the seeding and the re-mapping, in milliseconds.
    unsigned long pauseMs = 500;
};

// The program's folder and the usual pause.
UpgradeOptions DefaultUpgradeOptions();

// True when the database is at version 3 afterwards (already, or after a successful upgrade).
// Writes "Database Version" (only ever 3), "Temperatures Converted" and "MaintLog Dates
// Converted" into the state and at once into the settings store.
bool DatabaseUpgrade(CAppState& state, const UpgradeOptions& options = DefaultUpgradeOptions());

} // namespace db
