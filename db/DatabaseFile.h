#pragma once
// Whole-file operations on a database: a consistent copy made by SQLite itself, the checks that
// prove a file is a sound database of this program, and the replacement of the database file by
// another one with a safety copy of the old one kept beside it.

#include <QString>

namespace db {

// Layout versions a database file can have; 0 when the file is not one of ours.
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
// (opened read-only) and either the program's application id or the tables of a known layout.
// *layoutVersion receives 1, 2 or 3.
bool CheckDatabaseFile(const QString& file, int* layoutVersion, QString* reason);

// Puts `source` in place of `database`. Every connection to the database must be closed first.
// The current database is first kept as `safetyCopy`; the source is checked, copied beside the
// database and moved into place. A refused or failed replacement leaves the database untouched.
bool ReplaceDatabaseFile(const QString& database, const QString& source, const QString& safetyCopy,
                         int* layoutVersion, QString* error);

} // namespace db
