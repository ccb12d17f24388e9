#pragma once
// Where a recordset's rows come from: one streamed query on the shared connection, read through
// SQLite's C API when the connection's handle is usable here (it avoids Qt's per-value overhead on
// long walks), and through Qt SQL otherwise. Both read the same connection, so a walk sees the
// uncommitted writes of the transaction it runs in.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

// One value of the current row as the engine stored it.
struct SourceValue {
    enum Kind { Null, Integer, Real, Text } kind = Null;
    qint64 integer = 0;
    double real = 0.0;
    QString text;
};

class IRowSource {
public:
    virtual ~IRowSource() = default;
    // Runs the query from its start; false with the engine's message.
    virtual bool Start(QString* error) = 0;
    // Moves to the next row; false at the end, and then *error is set when a row failed to read.
    virtual bool Next(QString* error) = 0;
    // The result's column names (valid after Start).
    virtual QStringList ColumnNames() const = 0;
    virtual void Read(int column, SourceValue& out) const = 0;
};

// Prepares the query with its bound values; nothing, with the engine's message, when it fails.
std::unique_ptr<IRowSource> PrepareRowSource(const QSqlDatabase& db, const QString& sql,
                                             const QVariantList& params, QString* error);
