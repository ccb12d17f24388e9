#pragma once
// Whole-file operations on a database: a consistent copy made by SQLite itself, the checks that
// prove a file is a sound database of this program, and the replacement of the database file by
// another one with a safety copy of the old one kept beside it.

#include <QString>
#include <functional>

namespace db {

// The highest layout version whose tables and columns the file has all of; 0 when it has not
// even those of version 1.
int DetectLayoutVersion(const QString& file, QString* error);

// True when both paths name the same file (symbolic links and relative parts resolved); a
// path whose file does not exist yet is compared through its folder.
bool IsSameFile(const QString& a, const QString& b);

// Copies the database into `target` with VACUUM INTO a temporary file beside the target, checks
// the copy with PRAGMA integrity_check and only then moves it into place, replacing an existing
// file. The copy is consistent even while the program holds the database open. On failure the
// target is left as it was and *error says why.
bool MakeConsistentCopy(const QString& database, const QString& target, QString* error);

// Proves that `file` is a sound database of this program: the SQLite header, the integrity check
// (opened read-only), the tables and columns of exactly one known layout (version 1, 2 or 3) and
// an upgrade mark that fits it. *layoutVersion receives 1, 2 or 3; *reason says what is wrong.
bool CheckDatabaseFile(const QString& file, int* layoutVersion, QString* reason);

// True when the file at the database path is none of this program's databases (of any layout,
// also one part way through an upgrade): a file that is not an SQLite database, or one without
// the tables of even the first layout; *reason says which, as a refused restore does. Looks at
// the file read-only and leaves it as it was; false when the file is missing, empty or cannot be
// read (the start-up steps report those).
bool IsForeignDatabase(const QString& file, QString* reason);

// Puts `source` in place of `database`. Every connection to the database must be closed first.
// The source is checked and read by SQLite (VACUUM INTO, so a write-ahead log beside it counts
// and nothing is left beside it), the current database is kept as `safetyCopy`, and the copy is
// moved into place. A refused or failed replacement leaves the database untouched.
bool ReplaceDatabaseFile(const QString& database, const QString& source, const QString& safetyCopy,
                         int* layoutVersion, QString* error);

// Lays down the database of a new installation: blank, with the built-in lookup lists. It is built
// beside `database` and moved into place only when complete, replacing a file there (which must
// hold no data), so a start killed meanwhile leaves no half-made database behind.
bool CreateStartingDatabase(const QString& database, QString* error);

// Removes the temporary files that a killed backup, restore or upgrade copy left behind: those
// beside the database and those it listed as being written elsewhere. Run at start-up.
void RemoveLeftoverTemporaryFiles(const QString& database);

// For crash tests: called with each complete temporary copy right before it is moved into place,
// so that a child process can end there as a killed one would.
void SetBeforeMoveIntoPlace(std::function<void(const QString& temporary)> hook);

} // namespace db
