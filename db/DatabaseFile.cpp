#include "db/DatabaseFile.h"

#include "db/BlankDatabase.h"
#include "db/LayoutHistory.h"
#include "db/UpgradeConversions.h"
#include "platform/DataSource.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {

// Temporary files are hidden files beside their target: ".<name>.<purpose>.tmp".
const QRegularExpression& TemporaryName() {
    static const QRegularExpression name(
        QStringLiteral("^\\..+\\.(copy|restore|safety|create)\\.tmp$"));
    return name;
}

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

QString TempPathBeside(const QString& target, const char* purpose) {
    const QFileInfo info(target);
    return info.absolutePath() +
           QStringLiteral("/.%1.%2.tmp").arg(info.fileName(), QLatin1String(purpose));
}

// The list of temporary files being written, kept beside the database: the next start removes
// whatever a killed backup or restore left behind, wherever the user's target was.
QString PendingListPath(const QString& database) {
    const QFileInfo info(database);
    return info.absolutePath() + QStringLiteral("/.%1.pending").arg(info.fileName());
}

QStringList ReadPendingList(const QString& database) {
    QFile file(PendingListPath(database));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void WritePendingList(const QString& database, const QStringList& paths) {
    const QString listPath = PendingListPath(database);
    if (paths.isEmpty()) {
        QFile::remove(listPath);
        return;
    }
    // Best effort: without the list the next start still clears the database's own folder.
    QSaveFile file(listPath);
    const QByteArray text = paths.join(u'\n').toUtf8() + '\n';
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

void RemoveWithCompanions(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// A temporary file beside a target, listed as pending while it exists and removed when the
// operation ends without moving it into place.
class CTemporaryFile {
public:
    CTemporaryFile(const QString& database, const QString& target, const char* purpose)
        : m_database(database), m_path(TempPathBeside(target, purpose)) {
        RemoveWithCompanions(m_path);
        QStringList pending = ReadPendingList(m_database);
        pending.removeAll(m_path);
        WritePendingList(m_database, pending << m_path);
    }
    ~CTemporaryFile() {
        RemoveWithCompanions(m_path);
        QStringList pending = ReadPendingList(m_database);
        if (pending.removeAll(m_path) > 0)
            WritePendingList(m_database, pending);
    }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;
    const QString& Path() const { return m_path; }

private:
    QString m_database;
    QString m_path;
};

QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Forces a file's (or a folder's) contents to the disk.
bool SyncToDisk(const QString& path, QString* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        *error = QStringLiteral("Cannot write %1 to the disk: %2")
                     .arg(QDir::toNativeSeparators(path), ErrnoText());
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

std::function<void(const QString&)>& BeforeMoveHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// Moves a complete file over `to` in one step (both in the same folder), after making sure its
// contents are on the disk, so that `to` is always either the old file or the whole new one.
bool MoveIntoPlace(const QString& from, const QString& to, QString* error) {
    if (!SyncToDisk(from, error))
        return false;
    if (BeforeMoveHook())
        BeforeMoveHook()(from);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = QStringLiteral("Cannot move the copy into place: %1").arg(ErrnoText());
        return false;
    }
    QString ignored; // the move itself is done; a folder that cannot be synced changes nothing
    SyncToDisk(QFileInfo(to).absolutePath(), &ignored);
    return true;
}

// Copies an open database with VACUUM INTO: SQLite writes what it sees, the latest commits of
// a write-ahead log included, as one self-contained file in rollback-journal mode.
bool VacuumInto(const QSqlDatabase& db, const QString& target, QString* error) {
    QSqlQuery vacuum(db);
    if (!vacuum.prepare(QStringLiteral("VACUUM INTO ?"))) {
        *error = platform::SqlErrorText(vacuum.lastError());
        return false;
    }
    vacuum.addBindValue(target);
    if (!vacuum.exec()) {
        *error = platform::SqlErrorText(vacuum.lastError());
        return false;
    }
    return true;
}

// Checks a copy just written and moves it into place.
bool CheckAndMove(const QString& copy, const QString& target, QString* error) {
    {
        ScopedConnection conn(copy, true);
        QString reason;
        if (!conn.IsOpen() || !IntegrityOk(conn.Db(), &reason)) {
            *error = conn.IsOpen() ? reason : conn.Error();
            return false;
        }
    }
    return MoveIntoPlace(copy, target, error);
}

// Why a database that has not even the tables of version 1 cannot be used.
QString NoLayoutReason(const LayoutFacts& layout, int applicationId) {
    return applicationId == platform::kApplicationId
               ? QStringLiteral("The database lacks %1 of the Cranksheet layout.")
                     .arg(layout.missing)
               : QStringLiteral("The file is not a Cranksheet database.");
}

// Runs `look` on a read-only connection to the file; what SQLite makes beside a file in
// write-ahead-log mode to read it is removed again, so the file is left as it was. False with
// *reason when the file cannot be opened.
bool LookReadOnly(const QString& file, const std::function<bool(const QSqlDatabase&)>& look,
                  QString* reason) {
    QStringList absent;
    for (const char* suffix : {"-shm", "-wal"})
        if (!QFileInfo::exists(file + QLatin1String(suffix)))
            absent << file + QLatin1String(suffix);
    bool ok = false;
    {
        ScopedConnection conn(file, true);
        if (!conn.IsOpen())
            *reason = conn.Error();
        else
            ok = look(conn.Db());
    }
    for (const QString& c : absent)
        QFile::remove(c);
    return ok;
}

// The checks of an open file: integrity, a known layout and an upgrade mark that fits it.
bool CheckOpenDatabase(const QSqlDatabase& db, int* layoutVersion, QString* reason) {
    if (!IntegrityOk(db, reason))
        return false;
    QVariant appId;
    QString error;
    int mark = 0;
    if (!ScalarQuery(db, QStringLiteral("PRAGMA application_id"), &appId, &error) ||
        !ReadUpgradeMark(db, &mark, &error)) {
        *reason = error;
        return false;
    }
    const LayoutFacts layout = ExamineLayout(db);
    if (layout.complete == 0) {
        *reason = NoLayoutReason(layout, appId.toInt());
        return false;
    }
    if (layout.laterParts) {
        *reason = QStringLiteral("The tables of the database match no Cranksheet layout: it has "
                                 "parts of version %1 but lacks others.")
                      .arg(layout.complete + 1);
        return false;
    }
    // Unmarked files of earlier releases are told by their tables; a marked one must agree. The
    // marks of an upgrade's passes may stand beside the layout.
    const int marked = mark & mark::kLayoutMask;
    if ((mark & ~mark::kKnownBits) != 0 || (marked != 0 && marked != layout.complete)) {
        *reason = QStringLiteral("The database is marked as version %1, which this program does "
                                 "not know for a file of layout version %2.")
                      .arg(mark)
                      .arg(layout.complete);
        return false;
    }
    *layoutVersion = layout.complete;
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
    return ExamineLayout(conn.Db()).complete;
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
    const CTemporaryFile temp(database, target, "copy");
    {
        ScopedConnection source(database, true);
        if (!source.IsOpen()) {
            *error = source.Error();
            return false;
        }
        if (!VacuumInto(source.Db(), temp.Path(), error))
            return false;
    }
    return CheckAndMove(temp.Path(), target, error);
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
    return LookReadOnly(
        file, [&](const QSqlDatabase& db) { return CheckOpenDatabase(db, layoutVersion, reason); },
        reason);
}

bool IsForeignDatabase(const QString& file, QString* reason) {
    const QFileInfo info(file);
    // A missing, empty or unreadable file is reported by the start-up steps as it is.
    if (!info.isFile() || info.size() == 0 || !info.isReadable())
        return false;
    if (!HasSqliteHeader(file, reason))
        return true;
    bool foreign = false;
    QString unread;
    LookReadOnly(
        file,
        [&](const QSqlDatabase& db) {
            // A file whose tables cannot be read (a journal waiting to be rolled back) is told
            // by the program's own connection.
            QVariant tables, appId;
            if (!ScalarQuery(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), &tables,
                             &unread) ||
                !ScalarQuery(db, QStringLiteral("PRAGMA application_id"), &appId, &unread))
                return false;
            const LayoutFacts layout = ExamineLayout(db);
            foreign = layout.complete == 0;
            if (foreign)
                *reason = NoLayoutReason(layout, appId.toInt());
            return true;
        },
        &unread);
    return foreign;
}

bool ReplaceDatabaseFile(const QString& database, const QString& source, const QString& safetyCopy,
                         int* layoutVersion, QString* error) {
    if (IsSameFile(database, source)) {
        *error = QStringLiteral("The chosen file is the database itself.");
        return false;
    }
    const QStringList absent = [&] {
        QStringList list;
        for (const char* suffix : {"-shm", "-wal"})
            if (!QFileInfo::exists(source + QLatin1String(suffix)))
                list << source + QLatin1String(suffix);
        return list;
    }();
    const CTemporaryFile incoming(database, database, "restore");
    bool read = CheckDatabaseFile(source, layoutVersion, error);
    if (read) {
        // The chosen file is read the way SQLite sees it, its write-ahead log included.
        ScopedConnection conn(source, true);
        read = conn.IsOpen() ? VacuumInto(conn.Db(), incoming.Path(), error)
                             : (*error = conn.Error(), false);
    }
    for (const QString& c : absent)
        QFile::remove(c);
    if (!read)
        return false;
    if (QFileInfo::exists(database) && !MakeConsistentCopy(database, safetyCopy, error))
        return false;
    // A journal left beside the old file belongs to it, not to the restored one.
    QFile::remove(database + QStringLiteral("-journal"));
    return CheckAndMove(incoming.Path(), database, error);
}

bool CreateStartingDatabase(const QString& database, QString* error) {
    const CTemporaryFile temp(database, database, "create");
    const QString connect = QStringLiteral("DBQ=") + temp.Path();
    const bool built = CreateBlankDatabase(temp.Path(), error) && SeedLookupTables(connect, error);
    platform::CloseConnection(connect);
    return built && MoveIntoPlace(temp.Path(), database, error);
}

void SetBeforeMoveIntoPlace(std::function<void(const QString& temporary)> hook) {
    BeforeMoveHook() = std::move(hook);
}

void RemoveLeftoverTemporaryFiles(const QString& database) {
    QStringList leftovers = ReadPendingList(database);
    const QDir folder = QFileInfo(database).absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        leftovers << folder.filePath(name);
    for (const QString& path : leftovers)
        if (TemporaryName().match(QFileInfo(path).fileName()).hasMatch())
            RemoveWithCompanions(path);
    QFile::remove(PendingListPath(database));
}

} // namespace db
