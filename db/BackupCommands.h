#pragma once
// The Backup Database and Restore Database commands: their guards, file choosers and messages.

#include <QString>
#include <functional>

class CAppState;

namespace db {

// The checked backup itself, for the menu command and the command line: a consistent copy of the
// database checked by SQLite and moved into place at `target`, and today recorded as the last
// backup. Refused when `target` is the database itself; false with the reason.
bool BackupDatabaseTo(const QString& target, QString* error);

// Copies the database to a file the user chooses and records today as the last backup. Refused
// while a ride is being added or edited. True when a backup was made.
bool RunBackupCommand(bool rideBeingEdited);

// Puts a backup the user chooses in place of the database, after closing every record object,
// connection and window (`closeEverything`). A file that is not a sound Cranksheet database is
// refused and the database stays as it was; the replaced database is kept as a safety copy
// beside it. A restored older layout is recorded so that the next start upgrades it.
bool RunRestoreCommand(CAppState& state, const std::function<void()>& closeEverything);

// Where the replaced database is kept by a restore.
QString RestoreSafetyCopyPath(const QString& database);

} // namespace db
