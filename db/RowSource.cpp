/*
 * Turns one SQL query with positional parameters into an IRowSource that walks its result row by
 * row. PrepareRowSource uses the SQLite C API reader when platform::NativeHandle reports a handle
 * for the connection, and the Qt SQL reader otherwise. It returns null with *error set when
 * preparing or binding fails. Callers then call Start, call Next until it gives false, and Read
 * each column between Next calls. Both readers report values in the same four SourceValue kinds.
 */
#include "db/RowSource.h"

#include "platform/DataSource.h"
#include "platform/SqliteHandle.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

class CQtRowSource final : public IRowSource {
public:
    explicit CQtRowSource(const QSqlDatabase& db) : m_db(db), m_query(db) {
        // Forward-only lets Qt drop each row once it is passed instead of caching the whole
        // result, which keeps memory flat on long walks.
        m_query.setForwardOnly(true);
    }

    bool Prepare(const QString& sql, const QVariantList& params, QString* error) {
        if (!platform::PrepareSql(m_query, m_db, sql)) {
            *error = platform::SqlErrorText(m_query.lastError());
            return false;
        }
        for (const QVariant& p : params)
            m_query.addBindValue(p);
        return true;
    }
    bool Start(QString* error) override {
        if (!m_query.exec()) {
            *error = platform::SqlErrorText(m_query.lastError());
            return false;
        }
        // isSelect is only known once the statement has run, so the check follows exec; a
        // statement without a result set has already executed by the time it is refused.
        if (!m_query.isSelect()) {
            *error = QStringLiteral("The SQL text is not a query");
            return false;
        }
        return true;
    }
    bool Next(QString* error) override {
        if (m_query.next())
            return true;
        // next() gives false both at the end and on a failed step. Only a valid lastError tells
        // the two apart, and *error is left untouched at a normal end.
        const QSqlError e = m_query.lastError();
        if (e.isValid())
            *error = platform::SqlErrorText(e);
        return false;
    }
    QStringList ColumnNames() const override {
        QStringList names;
        const QSqlRecord record = m_query.record();
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        return names;
    }
    void Read(int column, SourceValue& out) const override {
        const QVariant v = m_query.value(column);
        if (v.isNull()) {
            out.kind = SourceValue::Null;
            return;
        }
        // Integer-like types, Bool included, become Integer, so true reads as 1. Double becomes
        // Real. Any other type, such as a date or a byte array, becomes Text through toString.
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            out.kind = SourceValue::Integer;
            out.integer = v.toLongLong();
            break;
        case QMetaType::Double:
            out.kind = SourceValue::Real;
            out.real = v.toDouble();
            break;
        default:
            out.kind = SourceValue::Text;
            out.text = v.toString();
        }
    }

private:
    QSqlDatabase m_db;
    QSqlQuery m_query;
};

// The statement is finalized when the walk reaches its end, so a finished recordset holds nothing
// open on the connection; running it again prepares it anew.
class CSqliteRowSource final : public IRowSource {
public:
    CSqliteRowSource(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
        : m_connection(db.connectionName()), m_sql(sql), m_params(params) {}

    // On failure the statement is finalized, so none is left half-prepared. Column names come from
    // the prepared statement, before any step. A statement with no result columns leaves the list
    // empty, which Start reports.
    bool Prepare(QString* error) {
        if (!m_statement.Prepare(QSqlDatabase::database(m_connection, false), m_sql, error) ||
            !m_statement.Bind(m_params, error)) {
            m_statement.Finalize();
            return false;
        }
        sqlite3_stmt* s = m_statement.Handle();
        m_names.clear();
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            m_names << QString::fromUtf8(sqlite3_column_name(s, i));
        return true;
    }
    bool Start(QString* error) override {
        // A statement still prepared from an unfinished walk is rewound. One finalized at the end
        // of a walk is prepared and bound anew from the stored SQL and values.
        if (!(m_statement.IsPrepared() ? m_statement.Rewind(error) : Prepare(error)))
            return false;
        if (m_names.isEmpty()) {
            *error = QStringLiteral("The SQL text is not a query");
            return false;
        }
        return true;
    }
    bool Next(QString* error) override {
        switch (m_statement.Next(error)) {
        case platform::CSqliteStatement::Step::Row:
            return true;
        case platform::CSqliteStatement::Step::Done:
            m_statement.Finalize();
            return false;
        case platform::CSqliteStatement::Step::Error:
            break;
        }
        return false;
    }
    QStringList ColumnNames() const override { return m_names; }
    void Read(int column, SourceValue& out) const override {
        sqlite3_stmt* s = m_statement.Handle();
        // Chooses by the storage class of this value in this row, not by the declared column type,
        // so one column may yield different kinds across rows.
        switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            out.kind = SourceValue::Integer;
            out.integer = sqlite3_column_int64(s, column);
            break;
        case SQLITE_FLOAT:
            out.kind = SourceValue::Real;
            out.real = sqlite3_column_double(s, column);
            break;
        case SQLITE_NULL:
            out.kind = SourceValue::Null;
            break;
        case SQLITE_BLOB: {
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
            out.kind = SourceValue::Text;
            out.text = QString::fromUtf8(bytes, sqlite3_column_bytes(s, column));
            break;
        }
        default: {
            // Text is read as UTF-16 so it maps onto QChar directly; the pointer is taken before
            // the byte count, as SQLite requires. The count is in bytes, so 10 bytes make 5
            // QChars.
            const void* text = sqlite3_column_text16(s, column);
            const int bytes = sqlite3_column_bytes16(s, column);
            out.kind = SourceValue::Text;
            if (bytes == 0)
                out.text.clear();
            else
                out.text = QString(static_cast<const QChar*>(text), bytes / 2);
        }
        }
    }

private:
    QString m_connection; // a name, not a handle: the connection may be closed meanwhile
    QString m_sql;
    QVariantList m_params;
    QStringList m_names;
    platform::CSqliteStatement m_statement;
};

} // namespace

std::unique_ptr<IRowSource> PrepareRowSource(const QSqlDatabase& db, const QString& sql,
                                             const QVariantList& params, QString* error) {
    if (platform::NativeHandle(db)) {
        auto source = std::make_unique<CSqliteRowSource>(db, sql, params);
        if (!source->Prepare(error))
            return nullptr;
        return source;
    }
    auto source = std::make_unique<CQtRowSource>(db);
    if (!source->Prepare(sql, params, error))
        return nullptr;
    return source;
}
