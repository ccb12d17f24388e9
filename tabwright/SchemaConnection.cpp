/*
 * Keeps one named Qt SQL connection per CSchemaConnection. Open drops any earlier connection,
 * parses the connect string, fills a missing driver and file from the data source entry when a DSN
 * is given, and falls back to the default driver. OpenResolved then checks the driver, and for
 * SQLite that the file exists, opens it read-write without creating it and proves it is a database
 * before m_open is set. Execute and QueryOpens both pass through CanRun, which refuses when
 * nothing is open or the statement holds a null character. Close removes the named connection so
 * the same name can be added again.
 */
#include "tabwright/SchemaConnection.h"

#include "platform/DataSource.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

namespace tabwright {

namespace {

// Each object takes the next number for its connection name, e.g. "Tabwright:1", then
// "Tabwright:2"; the counter is atomic so two objects built at once never share a name.
std::atomic<int> g_nextConnection{1};
// Passed as QSQLITE_BUSY_TIMEOUT below: a locked database is waited on for up to five seconds
// before a statement fails.
constexpr int kBusyTimeoutMs = 5000;

bool IsSqlite(const QString& driver) {
    return driver == QLatin1String(platform::kDefaultDriver);
}

} // namespace

CSchemaConnection::CSchemaConnection()
    : m_name(QStringLiteral("Tabwright:%1").arg(g_nextConnection++)) {}

CSchemaConnection::EOpen CSchemaConnection::Open(const QString& connectString, QString* error) {
    // Closing first means addDatabase below never meets a connection already registered under
    // m_name.
    Close();
    const std::optional<platform::ConnectString> parsed =
        platform::ParseConnectString(connectString, error);
    if (!parsed)
        return EOpen::Refused;
    QString driver = parsed->driver;
    QString file = parsed->databaseFile;
    // With a DSN, a DRIVER or DBQ given in the string itself wins over the entry's values.
    if (!parsed->dsn.isEmpty()) {
        const std::optional<platform::DataSourceEntry> entry =
            platform::FindDataSource(parsed->dsn);
        if (!entry) {
            *error = QStringLiteral("Data source name not found: %1").arg(parsed->dsn);
            return EOpen::Refused;
        }
        if (driver.isEmpty())
            driver = entry->driver;
        if (file.isEmpty())
            file = entry->databaseFile;
        if (file.isEmpty()) {
            *error =
                QStringLiteral("The data source %1 names no database file (DBQ)").arg(entry->name);
            // Failed rather than Refused: the data source was found, but it cannot lead to a
            // database.
            return EOpen::Failed;
        }
    }
    // Without a DSN an empty file is not refused here; for SQLite the isFile check in OpenResolved
    // rejects it.
    if (driver.isEmpty())
        driver = QString::fromLatin1(platform::kDefaultDriver);
    return OpenResolved(driver, file, error);
}

CSchemaConnection::EOpen CSchemaConnection::OpenResolved(const QString& driver, const QString& file,
                                                         QString* error) {
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        *error = QStringLiteral("The database driver %1 is not available").arg(driver);
        return EOpen::Failed;
    }
    // A schema script never creates a database: the file must be there.
    if (IsSqlite(driver) && !QFileInfo(file).isFile()) {
        *error = QStringLiteral("The database file %1 does not exist")
                     .arg(QDir::toNativeSeparators(file));
        return EOpen::Failed;
    }
    // Registered under the object's own name, so it never replaces the program's default
    // connection.
    m_db = QSqlDatabase::addDatabase(driver, m_name);
    if (IsSqlite(driver)) {
        // mode=rw: the engine opens the existing file and never creates one.
        m_db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=rw"));
        // QSQLITE_OPEN_URI makes the driver read the database name as a URI, without which
        // ?mode=rw would be taken as part of the file name.
        m_db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    } else {
        // Other drivers take the file or name as given.
        m_db.setDatabaseName(file);
    }
    bool ok = m_db.open();
    if (!ok)
        *error = platform::SqlErrorText(m_db.lastError());
    // Reading the schema proves the file is a database; the journal settings keep it one
    // self-contained file written safely.
    else if (IsSqlite(driver))
        ok = platform::ExecSql(m_db, QStringLiteral("SELECT count(*) FROM sqlite_master"), error) &&
             platform::ExecSql(m_db, QStringLiteral("PRAGMA journal_mode=DELETE"), error) &&
             platform::ExecSql(m_db, QStringLiteral("PRAGMA synchronous=FULL"), error);
    // The earlier message is kept inside the new one, e.g. "Could not open /data/x.db: " followed
    // by the engine's text.
    if (!ok) {
        *error =
            QStringLiteral("Could not open %1: %2").arg(QDir::toNativeSeparators(file), *error);
        // Removes the connection added above so a failed open leaves nothing registered and m_open
        // stays false.
        Close();
        return EOpen::Failed;
    }
    m_open = true;
    return EOpen::Opened;
}

void CSchemaConnection::Close() {
    m_open = false;
    // Nothing registered means never opened or already closed, so Close can run any number of
    // times, as Open and the destructor both call it.
    if (!QSqlDatabase::contains(m_name))
        return;
    m_db.close();
    // The handle is dropped before removeDatabase, since Qt warns and cuts off queries when a
    // connection still in use is removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool CSchemaConnection::CanRun(const QString& sql, QString* error) const {
    if (!m_open) {
        *error = QStringLiteral("The database is not open.");
        return false;
    }
    // The engine would stop reading at a null character and run only the part before it.
    if (sql.contains(QChar(0))) {
        *error = QStringLiteral("The statement contains a null character.");
        return false;
    }
    return true;
}

bool CSchemaConnection::Execute(const QString& sql, QString* error) {
    // Short-circuits: the statement reaches the engine only when CanRun accepts it.
    return CanRun(sql, error) && platform::ExecSql(m_db, sql, error);
}

bool CSchemaConnection::QueryOpens(const QString& sql, QString* error) {
    if (!CanRun(sql, error))
        return false;
    QSqlQuery query(m_db);
    // No rows are fetched: the result only tells whether the query prepared and ran.
    query.setForwardOnly(true);
    if (!query.prepare(sql) || !query.exec()) {
        *error = platform::SqlErrorText(query.lastError());
        return false;
    }
    // Releases the query's result before returning, while the connection itself stays open.
    query.finish();
    return true;
}

} // namespace tabwright
