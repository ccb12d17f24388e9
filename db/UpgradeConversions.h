#pragma once
// The data passes of the database upgrade: the clean-up of the equipment counters after the
// version-2 columns were added, the seeding of the three lookup tables with the built-in names,
// the re-mapping of the rides' legacy codes to lookup rows, the temperature and wind conversion,
// and the sortable dates of the maintenance log. Each pass runs as one transaction on the shared
// connection of the data source, so it either changes the database completely or not at all.
// Database errors are shown to the user with the engine's own message.

#include "db/Recordset.h"

#include <QString>

namespace db {

// The lookup lists whose names older layouts stored as built-in codes.
enum class LookupList { RideTypes, Difficulty, Weather };

// The built-in codes of a list (string numbers), e.g. 1200..1220 for the ride types.
int FirstBuiltInCode(LookupList list);
int LastBuiltInCode(LookupList list);

// True when the list's table has no row, or cannot be opened (an older layout lacks it).
bool LookupTableNeedsSeed(LookupList list, const QString& connect);
// Adds one row per built-in name, in the order of the codes, with Rank 1 first. Returns the number
// of rows stored (0 with *error when none was).
int SeedLookupTable(LookupList list, const QString& connect, QString* error);
// Seeds all three lists, as a new installation does on its blank database; false with *error when
// a list got no row.
bool SeedLookupTables(const QString& connect, QString* error);
// Replaces every ride's legacy code of the list by the Id of the lookup row carrying its built-in
// name, or by 0 (no entry) when the table has no such row. A code that is the Id of a row of the
// list is left alone: it refers to that row already. False with *error on a database error; then
// no ride of the list is changed.
bool RemapLegacyCodes(LookupList list, const QString& connect, QString* error);

// Sets to 0 every user-modified flag of the equipment tables and the replacement date, distance
// and time of each user-defined component group that holds no value yet (as the columns the
// version-2 script adds do); names and info texts stay. An error on one row is shown and the walk
// goes on; false when anything failed.
bool ConvertVersion2Data(const QString& connect);

// Rides whose three temperatures (or three wind speeds) are all exactly 0 get the not-recorded
// marker in all three; each change is logged to logPath. The pass marks the file as converted
// (db/LayoutHistory.h) in its own transaction, as does the maintenance log pass. A log that cannot
// be created is reported and the conversion goes on without it; a log that cannot be written
// completely fails the conversion ("Error Writing to the log file").
bool ConvertTemperaturesAndWinds(const QString& logPath, const QString& connect);

// Sets YearDateServiced of every maintenance log row to the date key of its DateServiced.
bool ConvertMaintLogDates(const QString& connect);

} // namespace db
