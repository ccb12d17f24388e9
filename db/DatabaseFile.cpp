#include "db/DatabaseFile.h"

#include "platform/DataSource.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace db {

namespace {

// The tables every layout of the database has had.
const char* const kCoreTables[] = {"Rides",    "Bikes",   "Fork",   "Wheels",        "Tires",
                                   "Cassette", "Cyclist", "Course", "MaintenanceLog"};
const char* const kLookupTables[] = {"RideTypes", "RideDifficulty", "WeatherTypes"};
constexpr int kVersion2BikeColumns = 137;

// A private connection to one file, closed and removed when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection(const QString& file, bool readOnly) {
        static QAtomicInt counter;
        m_name = QStringLiteral("Cranksheet:file-check:%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) +
                           (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            m_error = platform::SqlErrorText(db.lastError());
    }
    ~ScopedConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(m_name, false); }
    bool IsOpen() const { return m_error.isEmpty(); }
    const QString& Error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// The first value of a one-row query, or nothing with *error set.
bool ScalarQuery(const QSqlDatabase& db, const QString& sql, QVariant* value, QString* error) {
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        *error = platform::SqlErrorText(q.lastError());
        return false;
    }
    *value = q.next() ? q.value(0) : QVariant();
    if (q.lastError().isValid()) {
        *error = platform::SqlErrorText(q.lastError());
        return false;
    }
    return true;
}

bool HasSqliteHeader(const QString& file, QString* reason) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("The file cannot be read: %1").arg(f.errorString());
        return false;
    }
    const QByteArray header = f.read(16);
    if (header != QByteArray("SQLite format 3\0", 16)) {
        *reason = QStringLiteral("The file is not a Cranksheet database.");
        return false;
    }
    return true;
}

bool IntegrityOk(const QSqlDatabase& db, QString* reason) {
    QVariant result;
    QString error;
    if (!ScalarQuery(db, QStringLiteral("PRAGMA integrity_check"), &result, &error)) {
        *reason = QStringLiteral("The database is damaged: %1").arg(error);
        return false;
    }
    if (result.toString() != QStringLiteral("ok")) {
        *reason = QStringLiteral("The database is damaged: %1").arg(result.toString());
        return false;
    }
    return true;
}

int LayoutOf(const QSqlDatabase& db) {
    const QStringList tables = db.tables();
    auto has = [&](const char* name) {
        return tables.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    for (const char* table : kCoreTables)
        if (!has(table))
            return 0;
    if (std::all_of(std::begin(kLookupTables), std::end(kLookupTables), has))
        return 3;
    return db.record(QStringLiteral("Bikes")).count() >= kVersion2BikeColumns ? 2 : 1;
}

QString TempPathBeside(const QString& target, const char* purpose) {
    const QFileInfo info(target);
    return info.absolutePath() +
           QStringLiteral("/.%1.%2.tmp").arg(info.fileName(), QLatin1String(purpose));
}

// Moves `from` over `to` in one step (both in the same folder).
bool MoveIntoPlace(const QString& from, const QString& to, QString* error) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = QStringLiteral("Cannot move the copy into place: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(from);
        return false;
    }
    return true;
}

// A plain copy of a closed file, checked for a complete write.
bool CopyClosedFile(const QString& from, const QString& to, QString* error) {
    QFile::remove(to);
    QFile source(from);
    if (!source.copy(to)) {
        *error = QStringLiteral("Cannot copy %1: %2").arg(from, source.errorString());
        QFile::remove(to);
        return false;
    }
    if (QFileInfo(to).size() != QFileInfo(from).size()) {
        *error = QStringLiteral("The copy of %1 is incomplete (is the disk full?)").arg(from);
        QFile::remove(to);
        return false;
    }
    return true;
}

} // namespace

int DetectLayoutVersion(const QString& file, QString* error) {
    ScopedConnection conn(file, true);
    if (!conn.IsOpen()) {
        if (error)
            *error = conn.Error();
        return 0;
    }
    return LayoutOf(conn.Db());
}

bool IsSameFile(const QString& a, const QString& b) {
    auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        if (info.exists())
            return info.canonicalFilePath();
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    };
    return canonical(a) == canonical(b);
}

bool MakeConsistentCopy(const QString& database, const QString& target, QString* error) {
    const QString temp = TempPathBeside(target, "copy");
    QFile::remove(temp);
    {
        ScopedConnection source(database, true);
        if (!source.IsOpen()) {
            *error = source.Error();
            return false;
        }
        QSqlQuery vacuum(source.Db());
        if (!vacuum.prepare(QStringLiteral("VACUUM INTO ?"))) {
            *error = platform::SqlErrorText(vacuum.lastError());
            return false;
        }
        vacuum.addBindValue(temp);
        if (!vacuum.exec()) {
            *error = platform::SqlErrorText(vacuum.lastError());
            QFile::remove(temp);
            return false;
        }
    }
    {
        ScopedConnection copy(temp, true);
        QString reason;
        if (!copy.IsOpen() || !IntegrityOk(copy.Db(), &reason)) {
            *error = copy.IsOpen() ? reason : copy.Error();
            QFile::remove(temp);
            return false;
        }
    }
    return MoveIntoPlace(temp, target, error);
}

bool CheckDatabaseFile(const QString& file, int* layoutVersion, QString* reason) {
    *layoutVersion = 0;
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile()) {
        *reason = QStringLiteral("The file does not exist.");
        return false;
    }
    if (!HasSqliteHeader(file, reason))
        return false;
    ScopedConnection conn(file, true);
    if (!conn.IsOpen()) {
        *reason = conn.Error();
        return false;
    }
    if (!IntegrityOk(conn.Db(), reason))
        return false;
    QVariant appId;
    QString error;
    if (!ScalarQuery(conn.Db(), QStringLiteral("PRAGMA application_id"), &appId, &error)) {
        *reason = error;
        return false;
    }
    const int layout = LayoutOf(conn.Db());
    if (layout == 0) {
        *reason = appId.toInt() == platform::kApplicationId
                      ? QStringLiteral("The database lacks tables of the Cranksheet layout.")
                      : QStringLiteral("The file is not a Cranksheet database.");
        return false;
    }
    *layoutVersion = layout;
    return true;
}

bool ReplaceDatabaseFile(const QString& database, const QString& source, const QString& safetyCopy,
                         int* layoutVersion, QString* error) {
    if (IsSameFile(database, source)) {
        *error = QStringLiteral("The chosen file is the database itself.");
        return false;
    }
    if (!CheckDatabaseFile(source, layoutVersion, error))
        return false;
    const QString incoming = TempPathBeside(database, "restore");
    if (!CopyClosedFile(source, incoming, error))
        return false;
    if (QFileInfo::exists(database)) {
        const QString safetyTemp = TempPathBeside(safetyCopy, "safety");
        if (!CopyClosedFile(database, safetyTemp, error) ||
            !MoveIntoPlace(safetyTemp, safetyCopy, error)) {
            QFile::remove(incoming);
            return false;
        }
    }
    // A journal left beside the old file belongs to it, not to the restored one.
    QFile::remove(database + QStringLiteral("-journal"));
    return MoveIntoPlace(incoming, database, error);
}

} // namespace db
