/*
 * Keeps named data source entries in the machine settings and turns connect strings into open,
 * reusable database connections. OpenConnection sends a connect string through Resolve, which
 * parses it with ParseConnectString and SplitPairs and looks up any DSN with FindDataSource. The
 * result is a driver, a file or server location, and a connection name. A connection already
 * registered under that name is reused when it is open and still points at the same target.
 * Otherwise it is forgotten and reopened through OpenNew, which hands server drivers to
 * OpenServer. All state shared between calls lives in Qt's global connection list, under names
 * that start with kConnectionPrefix.
 */
#include "platform/DataSource.h"

#include "platform/SettingsStore.h"
#include "platform/SqliteHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace platform {

namespace {

// Every connection opened here is registered under a name with this prefix, and
// CloseAllConnections removes only names that carry it.
const QString kConnectionPrefix = QStringLiteral("Cranksheet:");
// Value names inside one data source's settings key; WriteEntry writes them and FindDataSource
// reads them back.
const QString kDriverValue = QStringLiteral("Driver");
const QString kFileValue = QStringLiteral("DBQ");
// A server's location, as text values.
const QString kHostValue = QStringLiteral("Host");
const QString kPortValue = QStringLiteral("Port");
const QString kDatabaseValue = QStringLiteral("Database");
const QString kUserValue = QStringLiteral("User");
// Milliseconds SQLite waits on a locked file. RemoveUnneededJournal sets it to zero for a moment
// and then restores this value.
constexpr int kBusyTimeoutMs = 5000;

QString EntryKey(const QString& name) {
    return QString::fromLatin1(kDataSourcesKey) + u'/' + name;
}

// The stored spelling of a data source name, matched without regard to case.
std::optional<QString> StoredName(const CSettingsStore& store, const QString& name) {
    // An empty name never matches, so FindDataSource treats it as absent and RemoveDataSource
    // treats it as already removed.
    if (name.isEmpty())
        return std::nullopt;
    // The first case-insensitive match in SubKeys order wins, so entries that differ only in case
    // all resolve to whichever is listed first.
    const QStringList names = store.SubKeys(QString::fromLatin1(kDataSourcesKey));
    for (const QString& stored : names) {
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return std::nullopt;
}

// Splits "a=b;c={d;e}" into key/value pairs, honouring braces around values.
bool SplitPairs(const QString& text, QList<std::pair<QString, QString>>* pairs, QString* error) {
    // Example: "DSN=Parts; dbq = {a;b.db} x;" gives DSN=Parts and DBQ=a;b.db. The ';' inside the
    // braces is kept, and the " x" after the closing brace is dropped.
    qsizetype i = 0;
    bool first = true;
    while (i < text.size()) {
        QString key, value;
        bool hasValue = false;
        // The key runs up to the first ';' or '='; a segment without '=' is a bare word, handled
        // after the value.
        while (i < text.size() && text[i] != u';' && text[i] != u'=')
            key += text[i++];
        if (i < text.size() && text[i] == u'=') {
            hasValue = true;
            ++i;
            // Spaces after '=' are skipped so that a brace written as "= {" still opens a braced
            // value.
            while (i < text.size() && text[i].isSpace())
                ++i;
            if (i < text.size() && text[i] == u'{') {
                // A braced value ends at the first '}', so it may hold ';' and '=' but never '}'.
                const qsizetype close = text.indexOf(u'}', i + 1);
                if (close < 0) {
                    *error = QStringLiteral("Unclosed brace in connect string");
                    return false;
                }
                value = text.mid(i + 1, close - i - 1);
                i = close + 1;
                while (i < text.size() && text[i] != u';')
                    ++i; // anything after the closing brace up to ';' is ignored
            } else {
                while (i < text.size() && text[i] != u';')
                    value += text[i++];
                // Only unbraced values are trimmed; a braced value keeps its spaces exactly.
                value = value.trimmed();
            }
        }
        // Steps past the ';', or past the end when the text ends without one, which then ends the
        // loop.
        ++i; // the ';'
        key = key.trimmed();
        // Empty segments such as ";;" or a trailing ';' are skipped. The bare word ODBC is
        // accepted only as the very first segment, so ";ODBC;DSN=x" fails because the empty
        // segment came first. Any other bare word fails the whole parse.
        if (!hasValue) {
            if (key.isEmpty()) {
                first = false;
                continue;
            }
            if (first && key.compare(QStringLiteral("ODBC"), Qt::CaseInsensitive) == 0) {
                first = false;
                continue;
            }
            *error = QStringLiteral("Unexpected \"%1\" in connect string").arg(key);
            return false;
        }
        first = false;
        if (key.isEmpty()) {
            *error = QStringLiteral("Missing key before '=' in connect string");
            return false;
        }
        // Keys are upper-cased so later matching ignores case; values keep their case. Repeated
        // keys are all kept here, and ParseConnectString uses the first.
        pairs->append({key.toUpper(), value});
    }
    return true;
}

// Resolve's outcome. connectionName is the key that OpenConnection, CloseConnection and Forget use
// for the registered connection.
struct Resolved {
    QString connectionName;
    QString driver;
    QString databaseFile;
    DataSourceEntry server; // the server's location when the driver is QPSQL
};

bool IsSqlite(const QString& driver) {
    return driver == QLatin1String(kDefaultDriver);
}

bool IsServer(const QString& driver) {
    return EngineOfDriver(driver) == SqlEngine::Postgres;
}

// Where a connection of this data source goes, as the connection itself records it.
QString TargetText(const QString& driver, const QString& host, int port, const QString& database,
                   const QString& user) {
    // Example: a server entry may give "QPSQL|db1|-1|sales|ann". An unset or invalid port is -1 on
    // both sides, so the two texts still compare equal.
    return QStringList{driver, host, QString::number(port), database, user}.join(u'|');
}

// A DRIVER in the string overrides the entry's driver. A DBQ that differs from the entry's file
// opens that file under a "file:" name rather than under the DSN. For example, DSN=Parts alone
// gives the prefix plus "Parts", while DSN=Parts;DBQ=other.db gives the prefix plus "file:" and
// the absolute path of other.db.
std::optional<Resolved> Resolve(const QString& connectString, QString* error) {
    const std::optional<ConnectString> parsed = ParseConnectString(connectString, error);
    if (!parsed)
        return std::nullopt;
    Resolved r;
    r.driver = parsed->driver;
    r.databaseFile = parsed->databaseFile;
    if (!parsed->dsn.isEmpty()) {
        const std::optional<DataSourceEntry> entry = FindDataSource(parsed->dsn);
        if (!entry) {
            *error = QStringLiteral("Data source name not found: %1").arg(parsed->dsn);
            return std::nullopt;
        }
        // FindDataSource already replaced an empty stored driver with the default, so r.driver is
        // never empty after this line.
        if (r.driver.isEmpty())
            r.driver = entry->driver;
        // A server entry must name a host and a database; its file value is ignored.
        if (IsServer(r.driver)) {
            if (entry->host.isEmpty() || entry->database.isEmpty()) {
                *error = QStringLiteral("The data source %1 names no server (Host) or database")
                             .arg(entry->name);
                return std::nullopt;
            }
            r.server = *entry;
            r.connectionName = kConnectionPrefix + entry->name;
            return r;
        }
        if (r.databaseFile.isEmpty() || r.databaseFile == entry->databaseFile) {
            r.databaseFile = entry->databaseFile;
            r.connectionName = kConnectionPrefix + entry->name;
        }
        if (r.databaseFile.isEmpty()) {
            *error =
                QStringLiteral("The data source %1 names no database file (DBQ)").arg(entry->name);
            return std::nullopt;
        }
    }
    // Reached only for file data sources or strings without a DSN. A string with only DBQ gets the
    // default driver.
    if (r.driver.isEmpty())
        r.driver = QString::fromLatin1(kDefaultDriver);
    // Without a DSN there is no stored host, so a server driver named directly in the string is
    // refused.
    if (IsServer(r.driver)) {
        *error = QStringLiteral("A database server is reached only through a data source (DSN)");
        return std::nullopt;
    }
    if (r.connectionName.isEmpty()) {
        // A file named directly: one connection per file.
        const QString file = r.driver == QLatin1String(kDefaultDriver)
                                 ? QFileInfo(r.databaseFile).absoluteFilePath()
                                 : r.databaseFile;
        r.connectionName = kConnectionPrefix + QStringLiteral("file:") + file;
    }
    return r;
}

// SQLite's URI form with mode=rw: the engine opens an existing file and never creates one.
QString SqliteUri(const QString& file) {
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=rw");
}

// The handle lives in an inner scope so it is destroyed before removeDatabase; otherwise Qt
// reports that the connection is still in use.
void Forget(const QString& connectionName) {
    ReleaseConnection(connectionName);
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

// A write killed before it changed the file leaves a journal whose header was never completed:
// SQLite has no use for it and leaves it beside the file until the next write. Once this
// connection holds the write lock (taking it rolls back any journal that is needed), a journal
// still there belongs to no one and goes. A file that another program is writing keeps it.
void RemoveUnneededJournal(const QSqlDatabase& db, const QString& file) {
    // With journal_mode=DELETE, SQLite's rollback journal sits beside the file under this name.
    const QString journal = file + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    // A writer at work holds the lock: its journal is left alone, without waiting for it.
    ExecSql(db, QStringLiteral("PRAGMA busy_timeout=0"), nullptr);
    const bool locked = ExecSql(db, QStringLiteral("BEGIN IMMEDIATE"), nullptr);
    ExecSql(db, QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs), nullptr);
    if (!locked)
        return;
    // The file is removed while this connection holds the write lock, so no other writer can start
    // a journal at the same time.
    QFile::remove(journal);
    // Nothing was written, so the end of the transaction cannot lose anything.
    if (!ExecSql(db, QStringLiteral("COMMIT"), nullptr))
        ExecSql(db, QStringLiteral("ROLLBACK"), nullptr);
}

// Examples: " 5432 " gives 5432, while "", "0", "70000" and "abc" give -1, which Qt reads as no
// port set.
int PortNumber(const QString& text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : -1;
}

QString ServerTarget(const DataSourceEntry& s) {
    return TargetText(QString::fromLatin1(kServerDriver), s.host, PortNumber(s.port), s.database,
                      s.user);
}

QString ConnectionTarget(const QSqlDatabase& db) {
    return TargetText(db.driverName(), db.hostName(), db.port(), db.databaseName(), db.userName());
}

// A server connection: no password is given, so the client library reads the user's password
// file or environment. The session speaks standard SQL strings; notices (a table that is there
// already) stay on the server.
bool OpenServer(const Resolved& r, QString* error) {
    const DataSourceEntry& s = r.server;
    // An empty port is allowed and leaves the port unset. A non-empty invalid port fails before
    // any connection is registered.
    if (!s.port.isEmpty() && PortNumber(s.port) < 0) {
        *error = QStringLiteral("The data source %1 names no valid port: %2").arg(s.name, s.port);
        return false;
    }
    bool ok = false;
    {
        // Registering under r.connectionName replaces any earlier registration of that name. The
        // inner scope releases db before a failure calls Forget.
        QSqlDatabase db = QSqlDatabase::addDatabase(r.driver, r.connectionName);
        db.setHostName(s.host);
        db.setPort(PortNumber(s.port));
        db.setDatabaseName(s.database);
        db.setUserName(s.user);
        // connect_timeout is in seconds.
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=Cranksheet"));
        if (!db.open())
            *error = QStringLiteral("Could not open the database %1 on %2: %3")
                         .arg(s.database, s.host, SqlErrorText(db.lastError()));
        else
            ok = ExecSql(db, QStringLiteral("SET standard_conforming_strings = on"), error) &&
                 ExecSql(db, QStringLiteral("SET client_min_messages = warning"), error);
    }
    // On failure the name is unregistered, so the next OpenConnection starts afresh instead of
    // finding a closed connection.
    if (!ok)
        Forget(r.connectionName);
    return ok;
}

bool OpenNew(const Resolved& r, QString* error) {
    // Checked before addDatabase so that a missing driver leaves nothing registered.
    if (!QSqlDatabase::isDriverAvailable(r.driver)) {
        *error = QStringLiteral("The database driver %1 is not available").arg(r.driver);
        return false;
    }
    if (IsServer(r.driver))
        return OpenServer(r, error);
    // Because the URI uses mode=rw, a missing file would fail anyway; this check gives an error
    // that names the file.
    if (IsSqlite(r.driver) && !QFileInfo(r.databaseFile).isFile()) {
        *error = QStringLiteral("The database file %1 does not exist")
                     .arg(QDir::toNativeSeparators(r.databaseFile));
        return false;
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(r.driver, r.connectionName);
        if (IsSqlite(r.driver)) {
            db.setDatabaseName(SqliteUri(r.databaseFile));
            db.setConnectOptions(
                QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        } else {
            db.setDatabaseName(r.databaseFile);
        }
        if (IsSqlite(r.driver))
            WatchSqliteOpens();
        if (!db.open()) {
            *error =
                QStringLiteral("Could not open %1: %2")
                    .arg(QDir::toNativeSeparators(r.databaseFile), SqlErrorText(db.lastError()));
        } else if (IsSqlite(r.driver)) {
            // Reading the schema proves the file is a database before anything else runs.
            ok = ExecSql(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), error) &&
                 ExecSql(db, QStringLiteral("PRAGMA journal_mode=DELETE"), error) &&
                 ExecSql(db, QStringLiteral("PRAGMA synchronous=FULL"), error);
            // Runs only after the journal mode is DELETE, so a leftover journal has the name
            // RemoveUnneededJournal looks for.
            if (ok)
                RemoveUnneededJournal(db, r.databaseFile);
            if (ok)
                NoteOpenedConnection(db);
            else
                *error = QStringLiteral("Could not open %1: %2")
                             .arg(QDir::toNativeSeparators(r.databaseFile), *error);
        } else {
            ok = true;
        }
    }
    if (!ok)
        Forget(r.connectionName);
    return ok;
}

// Writes the values of one entry, under its stored spelling when it exists already.
bool WriteEntry(const QString& name, const QList<std::pair<QString, QString>>& values) {
    // '/' and '\' would nest settings keys under EntryKey, so such names are refused before the
    // store is opened.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return false;
    CSettingsStore store(SettingsTree::Machine);
    if (!store.IsOpen())
        return false;
    // Writing under the stored spelling keeps one entry per name; recreating "parts" while "Parts"
    // exists updates "Parts".
    const QString key = EntryKey(StoredName(store, name).value_or(name));
    // Stops at the first failed write; values written before it stay in the store.
    for (const auto& [value, text] : values)
        if (!store.WriteText(key, value, text))
            return false;
    return true;
}

} // namespace

// Only the driver and DBQ are written. Host, port, database and user values left by an earlier
// server entry of the same name stay in place.
bool CreateDataSource(const QString& name, const QString& databaseFile, const QString& driver) {
    return WriteEntry(
        name, {{kDriverValue, driver.isEmpty() ? QString::fromLatin1(kDefaultDriver) : driver},
               {kFileValue, databaseFile}});
}

bool CreateServerDataSource(const QString& name, const DataSourceEntry& location) {
    return WriteEntry(name, {{kDriverValue, QString::fromLatin1(kServerDriver)},
                             {kHostValue, location.host},
                             {kPortValue, location.port},
                             {kDatabaseValue, location.database},
                             {kUserValue, location.user}});
}

// A missing value reads as empty, and an empty driver reads as the default driver, so callers
// never see an empty driver.
std::optional<DataSourceEntry> FindDataSource(const QString& name) {
    CSettingsStore store(SettingsTree::Machine);
    if (!store.IsOpen())
        return std::nullopt;
    const std::optional<QString> stored = StoredName(store, name);
    if (!stored)
        return std::nullopt;
    DataSourceEntry entry;
    entry.name = *stored;
    entry.driver = store.ReadText(EntryKey(*stored), kDriverValue).value_or(QString());
    if (entry.driver.isEmpty())
        entry.driver = QString::fromLatin1(kDefaultDriver);
    const QString key = EntryKey(*stored);
    entry.databaseFile = store.ReadText(key, kFileValue).value_or(QString());
    entry.host = store.ReadText(key, kHostValue).value_or(QString());
    entry.port = store.ReadText(key, kPortValue).value_or(QString());
    entry.database = store.ReadText(key, kDatabaseValue).value_or(QString());
    entry.user = store.ReadText(key, kUserValue).value_or(QString());
    return entry;
}

// Returns true when no such entry exists; false only when the store cannot be opened or the
// deletion fails.
bool RemoveDataSource(const QString& name) {
    CSettingsStore store(SettingsTree::Machine);
    if (!store.IsOpen())
        return false;
    const std::optional<QString> stored = StoredName(store, name);
    return !stored || store.DeleteKey(EntryKey(*stored));
}

// The first DSN, DBQ and DRIVER each win, and other keys are ignored. For example,
// "DBQ=a.db;DBQ=b.db" names a.db. At least a DSN or a DBQ must be given.
std::optional<ConnectString> ParseConnectString(const QString& text, QString* error) {
    QString localError;
    // error may be null; messages then go to a local string that is discarded.
    QString* err = error ? error : &localError;
    QList<std::pair<QString, QString>> pairs;
    if (!SplitPairs(text, &pairs, err))
        return std::nullopt;
    ConnectString result;
    bool haveDsn = false, haveDbq = false, haveDriver = false;
    for (const auto& [key, value] : pairs) {
        if (key == QLatin1String("DSN") && !haveDsn) {
            result.dsn = value;
            haveDsn = true;
        } else if (key == QLatin1String("DBQ") && !haveDbq) {
            result.databaseFile = value;
            haveDbq = true;
        } else if (key == QLatin1String("DRIVER") && !haveDriver) {
            result.driver = value;
            haveDriver = true;
        }
    }
    if (result.dsn.isEmpty() && result.databaseFile.isEmpty()) {
        *err = text.trimmed().isEmpty()
                   ? QStringLiteral("Empty connect string")
                   : QStringLiteral("The connect string names no data source (DSN) or file (DBQ)");
        return std::nullopt;
    }
    return result;
}

// Resolves without opening anything; any resolve failure gives an empty name.
QString ConnectionName(const QString& connectString) {
    QString error;
    const std::optional<Resolved> r = Resolve(connectString, &error);
    return r ? r->connectionName : QString();
}

bool OpenConnection(const QString& connectString, QSqlDatabase* out, QString* error) {
    QString localError;
    QString* err = error ? error : &localError;
    const std::optional<Resolved> r = Resolve(connectString, err);
    if (!r)
        return false;
    // A server connection is compared by its target text. A file connection is compared by driver
    // and by its database name in the form OpenNew set, which is the URI for SQLite.
    if (QSqlDatabase::contains(r->connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(r->connectionName, false);
        const bool sameTarget =
            IsServer(r->driver)
                ? ConnectionTarget(db) == ServerTarget(r->server)
                : db.driverName() == r->driver &&
                      db.databaseName() ==
                          (IsSqlite(r->driver) ? SqliteUri(r->databaseFile) : r->databaseFile);
        if (db.isOpen() && sameTarget) {
            if (out)
                *out = db;
            return true;
        }
        // Closed behind our back, or the data source now names another file: start afresh.
        db = QSqlDatabase();
        Forget(r->connectionName);
    }
    if (!OpenNew(*r, err))
        return false;
    if (out)
        *out = QSqlDatabase::database(r->connectionName, false);
    return true;
}

// A string that no longer resolves, or whose name is not registered, closes nothing.
void CloseConnection(const QString& connectString) {
    const QString name = ConnectionName(connectString);
    if (!name.isEmpty() && QSqlDatabase::contains(name))
        Forget(name);
}

// Connections registered by other code, without the prefix, are left open.
void CloseAllConnections() {
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString& name : names) {
        if (name.startsWith(kConnectionPrefix))
            Forget(name);
    }
}

// Prefers the engine's own message, then Qt's text, then a fixed fallback, so callers never get an
// empty message.
QString SqlErrorText(const QSqlError& error) {
    const QString engine = error.databaseText().trimmed();
    if (!engine.isEmpty())
        return engine;
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

// Parameters bind in list order to positional placeholders. error may be null, and on failure it
// receives SqlErrorText of the query.
bool ExecSql(const QSqlDatabase& db, const QString& sql, QString* error,
             const QVariantList& params) {
    QSqlQuery query(db);
    // The server prepares only queries and row changes, never a CREATE or ALTER: a statement
    // without values runs there as it is.
    if (params.isEmpty() && EngineOf(db) == SqlEngine::Postgres) {
        if (query.exec(EngineSql(db, sql)))
            return true;
        if (error)
            *error = SqlErrorText(query.lastError());
        return false;
    }
    if (!PrepareSql(query, db, sql)) {
        if (error)
            *error = SqlErrorText(query.lastError());
        return false;
    }
    for (const QVariant& p : params)
        query.addBindValue(p);
    if (!query.exec()) {
        if (error)
            *error = SqlErrorText(query.lastError());
        return false;
    }
    return true;
}

} // namespace platform
