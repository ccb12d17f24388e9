#include "platform/SqlEngine.h"

#include "platform/DataSource.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace platform {

namespace {

const char* const kMarkNames[] = {"ApplicationId", "UpgradeMark", "ProgramVersion"};
const char* const kMarkPragmas[] = {"application_id", "user_version", nullptr};

QString MarkName(DatabaseMark mark) {
    return QLatin1String(kMarkNames[static_cast<int>(mark)]);
}

// Runs a query that yields at most one row; *value is invalid when it yields none.
bool QueryValue(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
                QVariant* value, QString* error) {
    // Any failure, whether in prepare, exec or fetching the row, falls through to the error text
    // taken from the same query object.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (PrepareSql(q, db, sql)) {
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (q.exec()) {
            *value = q.next() ? q.value(0) : QVariant();
            if (!q.lastError().isValid())
                return true;
        }
    }
    if (error)
        *error = SqlErrorText(q.lastError());
    return false;
}

} // namespace

SqlEngine EngineOfDriver(const QString& driver) {
    // Any driver other than the server driver counts as SQLite.
    return driver == QLatin1String(kServerDriver) ? SqlEngine::Postgres : SqlEngine::Sqlite;
}

SqlEngine EngineOf(const QSqlDatabase& db) {
    return EngineOfDriver(db.driverName());
}

QString QuoteName(SqlEngine engine, const QString& name) {
    if (engine == SqlEngine::Sqlite)
        return u'[' + name + u']';
    // Postgres folds unquoted names to lower case, so quoting the lowered name finds what a plain
    // CREATE made. For example, [ProgramMarks] becomes "programmarks".
    QString folded = name.toLower();
    folded.replace(u'"', QStringLiteral("\"\""));
    return u'"' + folded + u'"';
}

QString EngineSql(SqlEngine engine, const QString& sql) {
    if (engine == SqlEngine::Sqlite)
        return sql;
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // A doubled quote ends one copied span and starts the next, so the whole literal is copied
        // unchanged. For example, 'a[b]' is kept as it is, with no name rewritten inside it.
        if (c == u'\'' || c == u'"') {
            // A string literal or a name already quoted: copied up to its closing quote (a
            // doubled quote inside stays part of it).
            const qsizetype close = sql.indexOf(c, i + 1);
            // An unclosed quote copies the rest of the text unchanged.
            const qsizetype end = close < 0 ? sql.size() - 1 : close;
            out += QStringView(sql).mid(i, end - i + 1);
            i = end;
        } else if (c == u'[') {
            const qsizetype close = sql.indexOf(u']', i + 1);
            // An unclosed bracket likewise copies the rest verbatim and ends the scan.
            if (close < 0) {
                out += QStringView(sql).mid(i);
                break;
            }
            out += QuoteName(engine, sql.mid(i + 1, close - i - 1));
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

QString StoredOrderHint(const QSqlDatabase& db) {
    // NOT INDEXED makes SQLite read the table itself rather than an index; Postgres gets no hint.
    return EngineOf(db) == SqlEngine::Sqlite ? QStringLiteral(" NOT INDEXED") : QString();
}

bool PrepareSql(QSqlQuery& query, const QSqlDatabase& db, const QString& sql) {
    return query.prepare(EngineSql(db, sql));
}

QString InsertReturningKey(SqlEngine engine, const QString& insertSql, const QString& keyColumn) {
    if (engine == SqlEngine::Sqlite)
        return insertSql;
    // Postgres reports the new key as a result row, which InsertedKey then reads.
    return insertSql + QStringLiteral(" RETURNING ") + QuoteName(engine, keyColumn);
}

qint64 InsertedKey(SqlEngine engine, QSqlQuery& query) {
    if (engine == SqlEngine::Sqlite)
        return query.lastInsertId().toLongLong();
    // With no returned row, the key is 0.
    return query.next() ? query.value(0).toLongLong() : 0;
}

bool AddMarksTable(const QSqlDatabase& db, QString* error) {
    if (EngineOf(db) == SqlEngine::Sqlite)
        return true;
    return ExecSql(db,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS [ProgramMarks] (Name VARCHAR(32) "
                                  "PRIMARY KEY NOT NULL, Value VARCHAR(64) NOT NULL)"),
                   error);
}

bool ReadMark(const QSqlDatabase& db, DatabaseMark mark, QVariant* value, QString* error) {
    if (EngineOf(db) == SqlEngine::Sqlite) {
        const char* pragma = kMarkPragmas[static_cast<int>(mark)];
        if (!pragma) {
            *value = QVariant();
            return true;
        }
        return QueryValue(db, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)), {}, value,
                          error);
    }
    // A database without the table has no marks yet.
    if (!db.tables().contains(QStringLiteral("programmarks"))) {
        *value = QVariant();
        return true;
    }
    if (!QueryValue(db, QStringLiteral("SELECT Value FROM [ProgramMarks] WHERE Name = ?"),
                    {MarkName(mark)}, value, error))
        return false;
    // Postgres stores every mark as VARCHAR, so the numeric marks are turned back into numbers.
    // ProgramVersion stays text.
    if (value->isValid() && mark != DatabaseMark::ProgramVersion)
        *value = value->toLongLong();
    return true;
}

bool WriteMark(const QSqlDatabase& db, DatabaseMark mark, const QVariant& value, QString* error) {
    if (EngineOf(db) == SqlEngine::Sqlite) {
        const char* pragma = kMarkPragmas[static_cast<int>(mark)];
        // ProgramVersion is not kept on SQLite; the write reports success and stores nothing.
        if (!pragma)
            return true;
        // A pragma takes no bound value; the number is the program's own, never typed by anyone.
        return ExecSql(
            db, QStringLiteral("PRAGMA %1=%2").arg(QLatin1String(pragma)).arg(value.toLongLong()),
            error);
    }
    // The upsert needs ON CONFLICT support from the server; the value is always stored as text.
    return ExecSql(db,
                   QStringLiteral("INSERT INTO [ProgramMarks] (Name, Value) VALUES (?, ?) "
                                  "ON CONFLICT (Name) DO UPDATE SET Value = excluded.Value"),
                   error, {MarkName(mark), value.toString()});
}

bool TakeSetupLock(const QSqlDatabase& db, QString* error) {
    if (EngineOf(db) == SqlEngine::Sqlite)
        return true;
    // This session-level advisory lock waits while another session holds it and lasts until
    // ReleaseSetupLock, so each successful call needs a matching release. Both calls use the same
    // key.
    return ExecSql(db, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kApplicationId), error);
}

void ReleaseSetupLock(const QSqlDatabase& db) {
    if (EngineOf(db) == SqlEngine::Postgres)
        ExecSql(db, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kApplicationId), nullptr);
}

bool IndexLeadingColumns(const QSqlDatabase& db, const QString& table, QStringList* columns,
                         QString* error) {
    // Only the first column of each index is returned (seqno 0 or indkey[0]), in lower case. On
    // Postgres the search is limited to the current schema.
    const QString sql =
        EngineOf(db) == SqlEngine::Sqlite
            ? QStringLiteral("SELECT lower(i.name) FROM pragma_index_list(?) l, "
                             "pragma_index_info(l.name) i WHERE i.seqno = 0")
            : QStringLiteral("SELECT lower(a.attname) FROM pg_index x JOIN pg_class t ON "
                             "t.oid = x.indrelid JOIN pg_attribute a ON a.attrelid = t.oid AND "
                             "a.attnum = x.indkey[0] WHERE t.relname = lower(?) AND "
                             "t.relnamespace = to_regnamespace(current_schema())");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Each text is in its engine's own dialect already ("indkey[0]" is no quoted name).
    if (!q.prepare(sql)) {
        *error = SqlErrorText(q.lastError());
        return false;
    }
    q.addBindValue(table);
    if (!q.exec()) {
        *error = SqlErrorText(q.lastError());
        return false;
    }
    // The list is cleared only after exec succeeds, so a failure before that point leaves the
    // caller's list untouched.
    columns->clear();
    while (q.next())
        *columns << q.value(0).toString();
    if (q.lastError().isValid()) {
        *error = SqlErrorText(q.lastError());
        return false;
    }
    return true;
}

} // namespace platform
