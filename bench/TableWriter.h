#pragma once
// Fast bulk inserts into one table of the current layout: one prepared statement with every
// column (but a counter key), values set by column name and bound in place, reset to the empty
// value of each column's type after every row, so no column is ever written as NULL. Where the
// connection's SQLite handle is usable the rows go in through SQLite's own API (Qt's per-value
// binding costs more than the insert itself).

#include "db/Schema.h"
#include "platform/SqliteHandle.h"

#include <QSqlQuery>
#include <QVariantList>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CTableWriter {
public:
    bool Prepare(const QSqlDatabase& db, db::TableId table, QString* error);
    // Unknown column names are remembered and make the next Insert fail.
    void Set(std::string_view column, const QVariant& value);
    // Inserts the row and clears the values; *newKey receives the key of a counter-key table.
    bool Insert(QString* error, qint64* newKey = nullptr);

private:
    void Clear();

    const db::TableDef* m_table = nullptr;
    std::vector<std::string> m_names; // column names, owned here for the index's views
    std::unordered_map<std::string_view, int> m_index;
    std::vector<int> m_columns; // table columns written, in bind order
    std::vector<int> m_bindOf;  // table column -> bind position, or -1
    QVariantList m_values;      // by bind position
    QSqlQuery m_query;
    platform::CSqliteStatement m_native;
    QString m_unknown;
};
