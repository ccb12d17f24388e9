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
// version the file has. A run that failed or was stopped at any moment is resumed at the next
// start: only the marks a run writes into the file (that it began, and each conversion pass done,
// db/LayoutHistory.h) say that it began; what is left to do is decided from those marks and the
// file itself (its tables and columns, the rides still holding legacy codes). The first copy of
// the original file is kept, and success is recorded only when every step is done. A file no run
// began on is copied and gets the scripts of its layout, whatever parts of a later layout it
// already holds.

#include <QString>

class CAppState;

namespace db {

// The steps of an upgrade in the order they run. Tests stop a run after any of them, as a killed
// program would stop, and check that the next run completes it.
enum class UpgradeStep {
    None,
    Version1Copied,
    Version2Script,
    Version2Data,
    Version2Copied,
    Version3Script,
    RideTypesFilled,
    RideTypesRemapped,
    DifficultyFilled,
    DifficultyRemapped,
    WeatherFilled,
    WeatherRemapped,
    TemperaturesConverted,
    TemperaturesRecorded,
    MaintDatesConverted,
    MaintDatesRecorded,
    Version3Marked,
};

struct UpgradeOptions {
    // The folder the scripts "dbinfo.new" and "dbinfoVer3.new" are read from: they ship beside
    // the program.
    QString scriptFolder;
    // The pause between the script, the seeding and the re-mapping, in milliseconds.
    unsigned long pauseMs = 500;
    // The run ends right after this step, leaving everything as it is at that moment.
    UpgradeStep stopAfter = UpgradeStep::None;
};

// The program's folder and the usual pause.
UpgradeOptions DefaultUpgradeOptions();

// Records in the state, and at once in the settings store, that the database file is of an older
// layout (1 or 2), as a restored backup can be: its version, and that none of the conversions to
// version 3 has been done on it.
void RecordOlderLayout(CAppState& state, int layout);

// True when the database is at version 3 afterwards (already, or after a successful upgrade).
// Writes "Database Version" (only ever 3), "Temperatures Converted" and "MaintLog Dates
// Converted" into the state and at once into the settings store.
bool DatabaseUpgrade(CAppState& state, const UpgradeOptions& options = DefaultUpgradeOptions());

} // namespace db
