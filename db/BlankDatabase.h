#pragma once
// Lays down an empty database of the current (version 3) layout, built from the table definitions.

#include "db/Schema.h"
#include "platform/SqlEngine.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

// Creates the file with every table, its keys and the indexes the ride queries use, marked with
// the program's application id, in one transaction. Refuses a path that already exists; leaves no
// file behind when it fails. The lookup lists are left empty.
bool CreateBlankDatabase(const QString& path, QString* error);

// Creates each index the ride queries use (by cyclist, by each equipment column, by start date)
// that the file lacks; an index under another name that leads with the same column serves as well.
// A file of an earlier release may have none of them.
bool AddMissingRideIndexes(const QSqlDatabase& db, QString* error);

// What the program adds of its own to a file of the current layout, beside the tables of the
// layout (which it never changes): the ride indexes above and the table of service intervals
// (db/ServiceIntervals.h). Run on a new file, after the start's upgrade check and after a restore;
// each part the file has already is left as it is.
bool AddMissingProgramParts(const QSqlDatabase& db, QString* error);

// Every table of the current layout, the program's own parts and the database's application mark,
// on an empty database of either engine; the caller holds the transaction and writes the upgrade
// mark.
bool CreateSchema(const QSqlDatabase& db, QString* error);

// The type of a column as the engine stores it: the one map from the layout's column types to SQL.
QString ColumnTypeSql(ColumnType type, platform::SqlEngine engine, int textLength = kMaxTextLength);
// A key the database assigns to each new row, never handing out one used before.
QString CounterKeySql(platform::SqlEngine engine);

// The CREATE TABLE statement of one table of the current layout, and one column's definition in it.
QString CreateTableSql(const TableDef& table,
                       platform::SqlEngine engine = platform::SqlEngine::Sqlite);
QString ColumnSql(const TableDef& table, const ColumnDef& column,
                  platform::SqlEngine engine = platform::SqlEngine::Sqlite);

} // namespace db
