#pragma once
// Data sources: the stand-in for the ODBC driver manager. A data source is an entry in the machine
// part of the settings store under "ODBC/ODBC.INI/<name>" naming a Qt SQL driver ("Driver") and the
// database: the file ("DBQ") for SQLite, or for a PostgreSQL server ("QPSQL") its "Host", "Port",
// "Database" and "User". No password is ever stored: the server's client library finds it in the
// user's password file or environment, as PostgreSQL users expect. Connect strings such as
// "ODBC;DSN=Cranksheet" resolve to one shared, named Qt SQL connection per data source, opened on
// first use and kept, so that every record object of one user action writes through the same
// connection and can share one transaction.

#include "platform/SqlEngine.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

class QSqlError;

namespace platform {

// Marks a file as a database of this program (PRAGMA application_id): "CRKS".
constexpr qint32 kApplicationId = 0x43524B53;
inline constexpr char kDefaultDriver[] = "QSQLITE";
// The settings key under which every data source lives.
inline constexpr char kDataSourcesKey[] = "ODBC/ODBC.INI";

struct DataSourceEntry {
    QString name;         // as stored (data source names are matched without regard to case)
    QString driver;       // Qt SQL driver name
    QString databaseFile; // "DBQ"
    // A server's location (driver QPSQL); empty for a file.
    QString host;
    QString port;
    QString database;
    QString user;
};

bool CreateDataSource(const QString& name, const QString& databaseFile,
                      const QString& driver = QString::fromLatin1(kDefaultDriver));
// Points the data source at a PostgreSQL server (driver QPSQL) with the host, port, database and
// user of `location`; a DBQ the entry holds is kept for a later return to the file.
bool CreateServerDataSource(const QString& name, const DataSourceEntry& location);
std::optional<DataSourceEntry> FindDataSource(const QString& name);
// True when the entry is gone afterwards (also when there was none).
bool RemoveDataSource(const QString& name);

// The parts of a connect string that matter here. Keys are matched without regard to case, a
// leading "ODBC" token is allowed, values may be wrapped in braces ("DRIVER={x;y}"), the first
// occurrence of a key wins and keys that mean nothing here (UID, PWD, FIL, ...) are ignored.
struct ConnectString {
    QString dsn;
    QString databaseFile; // DBQ given in the string; overrides the data source's file
    QString driver;       // DRIVER given in the string; overrides the data source's driver
};
// Nothing, with the reason in *error, when the text is not a usable connect string (no DSN and no
// DBQ, a bare token other than the leading "ODBC", an unclosed brace).
std::optional<ConnectString> ParseConnectString(const QString& text, QString* error = nullptr);

// The shared connection for the connect string, opened on first use. On the first open of an
// SQLite file the rollback journal, full synchronous writes and a busy timeout are set. False with
// a clear message when the data source is unknown, names no file, the file does not exist (it is
// never created here) or the engine refuses it (for example "file is not a database").
bool OpenConnection(const QString& connectString, QSqlDatabase* out, QString* error);
// The Qt connection name OpenConnection uses for the connect string (empty when it cannot be
// resolved); one name per data source, never Qt's default connection.
QString ConnectionName(const QString& connectString);
// Closes and forgets one connection (by connect string), or all connections this module opened,
// as a restore needs before it replaces the database file. Open queries on them stop working.
void CloseConnection(const QString& connectString);
void CloseAllConnections();

// The engine's own message of an error, falling back to Qt's text.
QString SqlErrorText(const QSqlError& error);
// Prepares and runs one statement with bound parameters ('?' placeholders); false with the
// engine's message in *error.
bool ExecSql(const QSqlDatabase& db, const QString& sql, QString* error,
             const QVariantList& params = {});

} // namespace platform
