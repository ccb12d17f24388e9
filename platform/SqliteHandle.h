#pragma once
// Direct reads through SQLite's C API on a shared Qt SQL connection, for the row walks where Qt's
// per-value overhead dominates. Only a connection that this program's own SQLite library opened is
// used this way (a Qt driver with a private copy of SQLite is detected and left alone), and every
// statement prepared here is finalized before its connection is closed.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// To be called right before a SQLite connection is opened: from then on the library reports the
// connections it opens, so that NoteOpenedConnection can prove a handle is its own.
void WatchSqliteOpens();
// Right after a connection has been opened: remembers whether its handle is usable here.
void NoteOpenedConnection(const QSqlDatabase& db);
// The connection's SQLite handle when the C API may be used on it, nullptr otherwise.
sqlite3* NativeHandle(const QSqlDatabase& db);
// Direct use of the handle is on unless turned off (tests check that both ways read and write
// alike).
void SetNativeReads(bool enabled);
// Finalizes every statement still prepared on the connection and forgets its handle; called
// before the connection is closed.
void ReleaseConnection(const QString& connectionName);

// One statement prepared on the native handle of a shared connection.
class CSqliteStatement {
public:
    enum class Step { Row, Done, Error };

    CSqliteStatement() = default;
    ~CSqliteStatement();
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;

    // False with the engine's message when the SQL does not prepare.
    bool Prepare(const QSqlDatabase& db, const QString& sql, QString* error);
    // Binds values to the '?' placeholders in order (one for each), starting the statement anew.
    bool Bind(const QVariantList& params, QString* error);
    bool IsPrepared() const { return m_stmt != nullptr; }
    Step Next(QString* error);
    qint64 LastInsertId() const;
    // Back to before the first row, keeping the bound values.
    bool Rewind(QString* error);
    void Finalize();
    sqlite3_stmt* Handle() const { return m_stmt; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_connection;
};

} // namespace platform
