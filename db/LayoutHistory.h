#pragma once
// The three layouts the database file has had, described against the current one: version 1
// lacked the component columns that version 2 added to the equipment tables (the user-modified
// flags, the info texts and the user-defined component groups); version 3 added the three lookup
// tables, the heart-rate zone times, burned calories and the extended notes of Rides, and the
// sortable service date of the maintenance log. Added columns always come after the older ones,
// so a file upgraded by appending columns ends with the current column order.
//
// From this the upgrade scripts are written: "dbinfo.new" (version 1 to 2) and "dbinfoVer3.new"
// (version 2 to 3), in the DB info file format the schema utility server reads.

#include "db/Schema.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

// The layout version in which a table, or a column of a table, first appeared.
int TableSince(TableId table);
int ColumnSince(TableId table, const QString& column);

// The columns of a table in the layout of `version` (empty when the table did not exist).
std::vector<ColumnDef> ColumnsOfVersion(TableId table, int version);

// The DB info script that brings a version-1 file to version 2 (toVersion 2) or a version-2 file
// to version 3 (toVersion 3), connecting with `connect`; lines end with a carriage return and a
// line feed.
QString UpgradeScript(int toVersion, const QString& connect);
QString UpgradeScriptFileName(int toVersion); // "dbinfo.new", "dbinfoVer3.new"

// What the tables and columns of an open file say about its layout. Names are compared without
// regard to case; tables and columns the program does not know are ignored.
struct LayoutFacts {
    // The highest version whose every table and column is there; 0 when not even version 1 is.
    int complete = 0;
    // Some table or column that a later version added is there too: a file part way through an
    // upgrade, or one whose later columns were dropped or renamed.
    bool laterParts = false;
    // When complete is 0: the first table or column of version 1 that is missing ("Rides.ID").
    QString missing;
    // Bit v is set when some table or column that version v added is there.
    int partsOf = 0;
    // complete is 1, 2 or 3 and nothing of a later version is there.
    bool IsKnownLayout() const { return complete > 0 && !laterParts; }
    bool HasPartsOf(int version) const { return (partsOf & (1 << version)) != 0; }
};
LayoutFacts ExamineLayout(const QSqlDatabase& db);

// Adds, in one transaction, every table and column of `version` that the file lacks, as the
// upgrade script of that version adds them. A run killed part way through that script leaves some
// of them in place; its next run adds the rest here instead of running the script again, whose
// command for each part already there would fail. False with *error when nothing was added.
bool AddMissingParts(const QSqlDatabase& db, int version, QString* error);

// PRAGMA user_version of a database file records how far its data has been brought: the layout
// version whose conversions are all done (0 for a file of an earlier release, whose tables tell
// its layout), and while an upgrade is under way, that its run began (the copy of the original was
// made) and each conversion pass already done. A pass sets its mark in the transaction of its own
// writes, so a run stopped at any moment is resumed where it stopped. Only these marks say that a
// run began: the tables of an older file may hold parts of a later layout from the start.
namespace mark {
constexpr int kLayoutMask = 0xFF;
constexpr int kTemperaturesConverted = 0x100;
constexpr int kMaintDatesConverted = 0x200;
constexpr int kVersion2Begun = 0x400;
constexpr int kVersion3Begun = 0x800;
// Set by a run of the upgrade to version 3 that has not finished.
constexpr int kVersion3Run = kVersion3Begun | kTemperaturesConverted | kMaintDatesConverted;
constexpr int kKnownBits = kLayoutMask | kVersion3Run | kVersion2Begun;
} // namespace mark
// The file's mark; false with *error when it cannot be read.
bool ReadUpgradeMark(const QSqlDatabase& db, int* value, QString* error);
// Writes the mark; meant to run inside the transaction of the pass it records.
bool WriteUpgradeMark(const QSqlDatabase& db, int value, QString* error);
// Adds bits to the mark, in the same way.
bool AddUpgradeMark(const QSqlDatabase& db, int bits, QString* error);

} // namespace db
