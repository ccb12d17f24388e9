#pragma once
// The start-up steps that make sure the program's services are present: the install of a first
// start, the data source, the database file and the registration of the two component servers.
// Each step reports its own failure to the user and start-up goes on.

#include "platform/com/Interfaces.h"

#include <QString>
#include <functional>

namespace startup {

constexpr char kDataSourceName[] = "Cranksheet";
constexpr char kDatabaseFileName[] = "Cranksheet.mdb";

// The folder that stands in for the installation folder: $XDG_DATA_HOME/Tallwyn/Cranksheet.
QString DefaultInstallFolder();

// A user's first start performs the install: the data folder, its record as the installation
// folder, a blank database of the current layout (filled by `prepareDatabase`, which seeds the
// lookup lists) and database version 3 in the machine part. Nothing happens when an installation
// folder is recorded already, so a broken install is reported by the later steps instead.
// False with *error when the install could not be completed.
using PrepareDatabase = std::function<bool(const QString& databaseFile, QString* error)>;
bool InstallIfNeeded(const PrepareDatabase& prepareDatabase, QString* error);

// Creates the "Cranksheet" data source once per machine, guarded by "DSN Created".
bool CreateDataSourceOnce();

// Checks that the database file is there and writeable (a read-only file is made writeable).
bool CheckDatabaseFile();

// Registers a server library found in `programFolder` (file name like "Tabwright.so").
void RegisterServer(const QString& programFolder, const QString& fileName);

// The reminder compares the two YYYYMMDD numbers, not days: across the end of a month the
// difference is always above 3.
bool BackupReminderDue(int todayKey, int lastBackupKey);

} // namespace startup
