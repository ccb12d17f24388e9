/*
 * Tracks which SQLite connections were opened by the SQLite library this code links against, and
 * runs statements directly on their raw handles. WatchSqliteOpens registers a hook that records
 * every handle the library opens. NoteOpenedConnection, called right after a Qt connection opens,
 * keeps the driver's handle under the connection name only when that record holds it, then empties
 * the record. NativeHandle gives that handle out while native reads are on. CSqliteStatement
 * prepares on the handle and registers itself under the connection name, so ReleaseConnection can
 * finalize every live statement before the connection closes.
 */
#include "platform/SqliteHandle.h"

#include <QHash>
#include <QSqlDriver>
#include <QVariant>
#include <set>
#include <sqlite3.h>

namespace platform {

namespace {

// Handles opened by this program's SQLite library since the last NoteOpenedConnection.
std::set<sqlite3*>& OpenedHere() {
    // Filled by RecordOpen and emptied by both WatchSqliteOpens and NoteOpenedConnection, so it
    // holds only the handles opened between those two calls.
    static std::set<sqlite3*> handles;
    return handles;
}

// Connection name -> its handle, for connections proven to be ours.
QHash<QString, sqlite3*>& UsableHandles() {
    static QHash<QString, sqlite3*> handles;
    return handles;
}

// Connection name -> the statements prepared on it here.
QMultiHash<QString, CSqliteStatement*>& Statements() {
    // An entry is added on a successful Prepare and removed by Finalize; a multi-hash because one
    // connection can carry many statements at once.
    static QMultiHash<QString, CSqliteStatement*> statements;
    return statements;
}

// When false, NativeHandle returns nullptr for every connection, so CSqliteStatement::Prepare
// fails and no native path is taken.
bool g_nativeReads = true;

// Called by the library for every connection it opens (an automatic extension).
int RecordOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    // Only connections opened through the SQLite library this code links against call this hook,
    // which is what lets a hit in OpenedHere prove a handle is the program's own.
    OpenedHere().insert(db);
    return SQLITE_OK;
}

sqlite3* DriverHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // A handle variant of any other type is refused here rather than reinterpreted as a sqlite3
    // pointer.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

QString EngineMessage(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("No database connection");
}

} // namespace

void WatchSqliteOpens() {
    static const bool registered = [] {
        using EntryPoint = void (*)();
        // sqlite3_auto_extension takes a parameterless function pointer, so the real entry point
        // is cast to that type; the static initializer makes this happen once per run.
        return sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&RecordOpen)) == SQLITE_OK;
    }();
    Q_UNUSED(registered);
    // Drops handles from earlier opens so that only the connection opened next can be matched.
    OpenedHere().clear();
}

void NoteOpenedConnection(const QSqlDatabase& db) {
    sqlite3* handle = DriverHandle(db);
    // A connection reopened under the same name with an unmatched handle loses its earlier entry
    // instead of keeping a stale pointer.
    if (handle && OpenedHere().count(handle) > 0)
        UsableHandles().insert(db.connectionName(), handle);
    else
        UsableHandles().remove(db.connectionName());
    OpenedHere().clear();
}

void SetNativeReads(bool enabled) {
    g_nativeReads = enabled;
}

sqlite3* NativeHandle(const QSqlDatabase& db) {
    if (!g_nativeReads)
        return nullptr;
    sqlite3* usable = UsableHandles().value(db.connectionName(), nullptr);
    // The stored handle must still be the driver's current one; once the connection is closed or
    // reopened with a new handle, the result is nullptr.
    return usable && usable == DriverHandle(db) ? usable : nullptr;
}

void ReleaseConnection(const QString& connectionName) {
    // The list is copied first because each Finalize removes its statement from Statements() while
    // this loop runs.
    const QList<CSqliteStatement*> open = Statements().values(connectionName);
    for (CSqliteStatement* statement : open)
        statement->Finalize();
    UsableHandles().remove(connectionName);
}

CSqliteStatement::~CSqliteStatement() {
    Finalize();
}

void CSqliteStatement::Finalize() {
    // Once m_stmt is null this does nothing, so the destructor after an explicit Finalize or a
    // ReleaseConnection frees nothing twice.
    if (!m_stmt)
        return;
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    Statements().remove(m_connection, this);
}

bool CSqliteStatement::Prepare(const QSqlDatabase& db, const QString& sql, QString* error) {
    // Drops any earlier statement and its registration before preparing anew.
    Finalize();
    m_db = NativeHandle(db);
    if (!m_db) {
        *error = QStringLiteral("The connection offers no native SQLite handle");
        return false;
    }
    const QByteArray text = sql.toUtf8();
    // Only the first statement of the text is compiled, since the tail pointer is not asked for;
    // the byte length means no terminator is needed.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) !=
        SQLITE_OK) {
        *error = EngineMessage(m_db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return false;
    }
    if (!m_stmt) { // only blanks or a comment: nothing to run
        *error = QStringLiteral("The SQL text holds no statement");
        return false;
    }
    // Registration happens only after a statement exists, so ReleaseConnection never sees one that
    // failed to prepare.
    m_connection = db.connectionName();
    Statements().insert(m_connection, this);
    return true;
}

qint64 CSqliteStatement::LastInsertId() const {
    // SQLite keeps this value per connection, so it reflects the latest insert made on that
    // connection by any statement.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool CSqliteStatement::Bind(const QVariantList& params, QString* error) {
    if (!m_stmt) {
        *error = QStringLiteral("The query was closed with its database connection");
        return false;
    }
    // The reset comes first because a statement that has been stepped takes no new values;
    // clearing the bindings then sets every parameter to NULL.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    // With two '?' and three values the message reads: The query has 2 parameters but 3 values
    // were given.
    if (params.size() != sqlite3_bind_parameter_count(m_stmt)) {
        *error = QStringLiteral("The query has %1 parameters but %2 values were given")
                     .arg(sqlite3_bind_parameter_count(m_stmt))
                     .arg(params.size());
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        // SQLite numbers parameters from 1.
        const int pos = i + 1;
        int rc = SQLITE_OK;
        // Checked before the type, so a null QVariant of any type binds SQL NULL.
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, pos);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::UChar:
                // Bool and the listed integer types all bind as 64-bit integers; true is stored as
                // 1.
                rc = sqlite3_bind_int64(m_stmt, pos, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, pos, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which matters because bytes ends
                // with this block.
                rc = sqlite3_bind_blob64(m_stmt, pos, bytes.constData(),
                                         sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString text = v.toString();
                // Every other type binds as its QString text; the length is in bytes, so 5 UTF-16
                // units give 10.
                rc = sqlite3_bind_text16(m_stmt, pos, text.utf16(), int(text.size() * 2),
                                         SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) {
            *error = EngineMessage(m_db);
            return false;
        }
    }
    return true;
}

CSqliteStatement::Step CSqliteStatement::Next(QString* error) {
    if (!m_stmt) {
        *error = QStringLiteral("The query was closed with its database connection");
        return Step::Error;
    }
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        *error = EngineMessage(m_db);
        return Step::Error;
    }
}

bool CSqliteStatement::Rewind(QString* error) {
    if (!m_stmt) {
        *error = QStringLiteral("The query was closed with its database connection");
        return false;
    }
    sqlite3_reset(m_stmt); // reports the last step's error, already handled
    return true;
}

} // namespace platform
