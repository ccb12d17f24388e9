/*
 * Builds one INSERT statement for a table from its column definitions and keeps a row of values in
 * bind order. The counter key is left out so the database assigns it. Set places each value by
 * column name, through the name index and the column-to-bind map. Insert binds the row through
 * SQLite's own statement or a Qt query, whichever Prepare chose, and then refills every slot with
 * its type's empty value. Prepare must run before Set or Insert.
 */
#include "bench/TableWriter.h"

#include "platform/DataSource.h"

#include <QSqlError>
#include <QStringList>

namespace {

// Integer columns and any other type start as 0.
QVariant EmptyValue(db::ColumnType type) {
    switch (type) {
    case db::ColumnType::Double:
        return 0.0;
    case db::ColumnType::Text:
        return QString::fromLatin1(""); // not a null text: Qt would bind that as NULL
    default:
        return 0;
    }
}

} // namespace

bool CTableWriter::Prepare(const QSqlDatabase& db, db::TableId table, QString* error) {
    m_table = &db::Table(table);
    m_names.clear();
    m_index.clear();
    m_columns.clear();
    // Each table column starts as not written (-1), and the loop gives the written ones
    // consecutive bind positions. Example: columns ID (counter key), Name and Distance give
    // m_columns [1, 2] and m_bindOf [-1, 0, 1], so Set("ID", …) counts as an unknown column.
    m_bindOf.assign(m_table->columns.size(), -1);
    m_names.reserve(m_table->columns.size());
    QStringList names, marks;
    for (int c = 0; c < static_cast<int>(m_table->columns.size()); ++c) {
        m_names.push_back(m_table->columns[c].name.toStdString());
        if (m_table->counterKey && c == m_table->KeyIndex())
            continue;
        m_bindOf[c] = static_cast<int>(m_columns.size());
        m_columns.push_back(c);
        names << db::TableDef::Quoted(m_table->columns[c].name);
        marks << QStringLiteral("?");
    }
    // The index is filled only once m_names is complete, so its string views point at the strings'
    // final storage.
    for (int c = 0; c < static_cast<int>(m_names.size()); ++c)
        m_index.emplace(m_names[c], c);
    Clear();
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(db::TableDef::Quoted(m_table->name), names.join(u','), marks.join(u','));
    // A statement from an earlier Prepare is dropped before either path prepares the new one.
    m_native.Finalize();
    if (platform::NativeHandle(db))
        return m_native.Prepare(db, sql, error);
    m_query = QSqlQuery(db);
    if (!m_query.prepare(sql)) {
        *error = platform::SqlErrorText(m_query.lastError());
        return false;
    }
    return true;
}

void CTableWriter::Clear() {
    m_values.clear();
    for (int c : m_columns)
        m_values << EmptyValue(m_table->columns[c].type);
}

void CTableWriter::Set(std::string_view column, const QVariant& value) {
    const auto it = m_index.find(column);
    const int bind = it == m_index.end() ? -1 : m_bindOf[it->second];
    if (bind < 0)
        m_unknown = QString::fromUtf8(column.data(), static_cast<qsizetype>(column.size()));
    else
        m_values[bind] = value;
}

bool CTableWriter::Insert(QString* error, qint64* newKey) {
    if (!m_unknown.isEmpty()) {
        *error = QStringLiteral("No column %1 to write in %2").arg(m_unknown, m_table->name);
        return false;
    }
    QString failure;
    if (m_native.IsPrepared()) {
        if (!m_native.Bind(m_values, &failure) ||
            m_native.Next(&failure) != platform::CSqliteStatement::Step::Done) {
            *error = QStringLiteral("%1: %2").arg(m_table->name, failure);
            return false;
        }
        if (newKey)
            *newKey = m_native.LastInsertId();
    } else {
        for (int i = 0; i < m_values.size(); ++i)
            m_query.bindValue(i, m_values[i]);
        if (!m_query.exec()) {
            *error = QStringLiteral("%1: %2").arg(m_table->name,
                                                  platform::SqlErrorText(m_query.lastError()));
            return false;
        }
        if (newKey)
            *newKey = m_query.lastInsertId().toLongLong();
    }
    // Only a successful insert resets the row; after a failure the values stay as they were set.
    Clear();
    return true;
}
