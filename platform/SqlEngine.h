#pragma once
// What differs between the database engines a data source may name: SQLite (the embedded default,
// one file) and PostgreSQL (a server several computers share). The program's SQL is written once,
// with the bracket-quoted names the system's texts use ([Rides], [Course Distance]); this is the
// one place that turns such a text into the dialect of the connection's engine. Every other file
// writes the same SQL for both.
//
// PostgreSQL folds unquoted names to lower case while SQLite matches names without regard to
// case. So that both forms of a name meet on the server, every name is kept there in lower case:
// a bracketed name becomes a double-quoted lower-case one ([Course Distance] -> "course
// distance"), and an unquoted name is folded by the server itself. Column names read back from a
// result are therefore compared without regard to case.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace platform {

enum class SqlEngine { Sqlite, Postgres };

inline constexpr char kServerDriver[] = "QPSQL";

SqlEngine EngineOfDriver(const QString& driver);
SqlEngine EngineOf(const QSqlDatabase& db);

// A name as the engine wants it quoted: [Name] for SQLite, "name" for PostgreSQL.
QString QuoteName(SqlEngine engine, const QString& name);
// The statement in the engine's dialect: on PostgreSQL every [Name] outside a string literal
// becomes "name"; on SQLite the text is returned as it is.
QString EngineSql(SqlEngine engine, const QString& sql);
inline QString EngineSql(const QSqlDatabase& db, const QString& sql) {
    return EngineSql(EngineOf(db), sql);
}

// The words after a table's alias that make the engine read the table in its stored order
// rather than through an index (SQLite's NOT INDEXED); empty where the planner decides alone.
QString StoredOrderHint(const QSqlDatabase& db);

// Prepares the statement on the query's connection in that connection's dialect.
bool PrepareSql(QSqlQuery& query, const QSqlDatabase& db, const QString& sql);

// An INSERT into a table whose key the database assigns, made to hand the new key back:
// PostgreSQL returns it from the statement itself; SQLite reports its last row id.
QString InsertReturningKey(SqlEngine engine, const QString& insertSql, const QString& keyColumn);
// The key the executed INSERT of InsertReturningKey assigned; 0 when there is none.
qint64 InsertedKey(SqlEngine engine, QSqlQuery& query);

// The marks a database carries of this program. An SQLite file keeps the first two in its header
// (PRAGMA application_id, PRAGMA user_version); a server database, which has no such header, keeps
// all three in a small table of the program's own, [ProgramMarks], that a second computer reads.
enum class DatabaseMark {
    ApplicationId, // the database belongs to this program
    UpgradeMark,   // how far its data has been brought (layout version and upgrade passes)
    ProgramVersion // the program version that laid the database down (server only)
};
// Makes the place of the marks where the engine needs one (the server's [ProgramMarks] table).
bool AddMarksTable(const QSqlDatabase& db, QString* error);
// The mark, or an invalid value when the database has none yet; false with *error when it
// cannot be read.
bool ReadMark(const QSqlDatabase& db, DatabaseMark mark, QVariant* value, QString* error);
// Writes the mark; meant to run inside the transaction of what it records. An SQLite file has no
// place for the program version: its layout mark says all the program needs.
bool WriteMark(const QSqlDatabase& db, DatabaseMark mark, const QVariant& value, QString* error);

// The lock that lets one computer at a time lay a server database down or bring it up to date,
// held by the connection until released (waiting while another holds it). Nothing to take on an
// SQLite file, which one program at a time uses.
bool TakeSetupLock(const QSqlDatabase& db, QString* error);
void ReleaseSetupLock(const QSqlDatabase& db);

// The names of the columns that lead an index of the table, in lower case, as the engine's
// catalogue lists them.
bool IndexLeadingColumns(const QSqlDatabase& db, const QString& table, QStringList* columns,
                         QString* error);

} // namespace platform
