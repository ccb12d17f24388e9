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

} // namespace db
