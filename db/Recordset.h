#pragma once
// The recordset every record class derives from: one table's current row over a query opened by
// SQL text. The query is streamed (forward only; MoveFirst after moving runs it again) and the
// current row lives in compact typed storage, one value per column of the table, read from the
// result BY NAME: a SELECT of some columns, in any order, or a file whose tables gained extra
// columns reads the same. A column the result lacks reads as its empty value and as NULL.
//
// Writes: Update after AddNew inserts every column except a counter key; Update after Edit writes
// only the columns that changed, by the key that was read, and says whether it wrote, had nothing
// to write or failed. The classes never write NULL. Every value reaches SQL as a bound parameter.
// All record objects of one data source share its connection (platform/DataSource.h), so the writes
// of one user action can be one transaction on it.
//
// A walk that has not reached its end keeps its query running on the shared connection, and the
// engine refuses some layout changes (DROP TABLE among them) while one is: close record objects
// before an upgrade, as every window closes them after each action anyway.

#include "db/RowSource.h"
#include "db/Schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class CRecordset {
public:
    enum OpenType { dynaset, snapshot, forwardOnly, useDefaultType };
    static constexpr char kDefaultConnect[] = "ODBC;DSN=Cranksheet";

    // An empty connect string means the default one.
    explicit CRecordset(const db::TableDef& table, const QString& connect = QString());
    virtual ~CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    const db::TableDef& Table() const { return m_table; }
    QString GetDefaultConnect() const { return m_connect; }
    // The bracketed table name, "[Rides]".
    QString GetDefaultSQL() const;
    OpenType GetDefaultOpenType() const;
    // The shared connection of this object's data source, e.g. to begin a transaction.
    bool Connection(QSqlDatabase* out, QString* error = nullptr) const;

    // Opens the query (closing any open one first). Empty SQL, or only the table's name, selects
    // the whole table. params are bound to '?' placeholders in order. False with LastError().
    bool Open(OpenType type = useDefaultType, const QString& sql = QString(),
              const QVariantList& params = {});
    bool Open(const QString& sql, const QVariantList& params = {}) {
        return Open(useDefaultType, sql, params);
    }
    void Close();
    bool IsOpen() const { return m_source != nullptr; }
    // Runs the query again from its first row, with a fresh record count.
    bool Requery();

    // Both are true when the result has no rows.
    bool IsBOF() const { return m_bof; }
    bool IsEOF() const { return m_eof; }
    bool MoveFirst();
    bool MoveNext();
    // Rows seen so far: complete once the rows have been walked to the end.
    int GetRecordCount() const { return m_count; }

    bool AddNew();
    bool Edit();
    // What Update did: wrote the row, found nothing to write (an edit that changed no column), or
    // failed with the reason in LastError().
    enum class UpdateResult { Written, NothingToWrite, Failed };
    UpdateResult Update();
    void CancelUpdate();
    bool IsEditing() const { return m_mode != Mode::None; }
    // Deletes the current row by its key; the row's values stay readable until the next move.
    bool Delete();
    bool IsDeleted() const { return m_deleted; }
    // The key the database gave the last row added to a table with a counter key.
    qint64 LastInsertId() const { return m_lastInsertId; }

    // The engine's message (or ours) for the last failed operation; empty after a success.
    const QString& LastError() const { return m_lastError; }

    // Columns of the table. Index-based access is for loops over many rows.
    int ColumnCount() const { return static_cast<int>(m_table.columns.size()); }
    int ColumnIndex(const QString& name) const { return m_table.ColumnIndex(name); }
    bool IsColumnNull(int column) const;
    bool IsColumnNull(const QString& name) const;
    // The value as text: numbers in their shortest form, Bool as "1" or "0", NULL as "".
    QString GetColumnText(int column) const;
    QString GetColumnText(const QString& name) const;

    qint32 GetLong(int column) const;
    qint16 GetInt(int column) const;
    quint8 GetByte(int column) const;
    bool GetBool(int column) const;
    double GetDouble(int column) const;
    QString GetText(int column) const;
    qint32 GetLong(const QString& name) const { return GetLong(Checked(name)); }
    qint16 GetInt(const QString& name) const { return GetInt(Checked(name)); }
    quint8 GetByte(const QString& name) const { return GetByte(Checked(name)); }
    bool GetBool(const QString& name) const { return GetBool(Checked(name)); }
    double GetDouble(const QString& name) const { return GetDouble(Checked(name)); }
    QString GetText(const QString& name) const { return GetText(Checked(name)); }

    // Setters convert to the column's type (numbers are kept within the type's range).
    void SetLong(int column, qint32 value);
    void SetInt(int column, qint16 value) { SetLong(column, value); }
    void SetByte(int column, quint8 value) { SetLong(column, value); }
    void SetBool(int column, bool value) { SetLong(column, value ? 1 : 0); }
    void SetDouble(int column, double value);
    void SetText(int column, const QString& value);
    void SetLong(const QString& name, qint32 value) { SetLong(Checked(name), value); }
    void SetInt(const QString& name, qint16 value) { SetInt(Checked(name), value); }
    void SetByte(const QString& name, quint8 value) { SetByte(Checked(name), value); }
    void SetBool(const QString& name, bool value) { SetBool(Checked(name), value); }
    void SetDouble(const QString& name, double value) { SetDouble(Checked(name), value); }
    void SetText(const QString& name, const QString& value) { SetText(Checked(name), value); }

private:
    enum class Mode { None, Adding, Editing };
    union Number {
        qint32 i;
        double d;
    };
    // The current row: numbers and texts by column index, and which columns are NULL.
    struct Row {
        std::vector<Number> num;
        std::vector<QString> text;
        std::vector<quint8> null;
    };

    int Checked(const QString& name) const;
    bool ValidColumn(int column) const;
    bool Fail(const QString& message);
    bool RunQuery(bool resetCount);
    bool Fetch();
    void ReadRow();
    void ClearRow(Row& row, bool null) const;
    bool HasCurrentRow(const char* operation);
    QVariant BoundValue(int column) const;
    bool CheckTextLengths(const std::vector<int>& columns);
    // Runs one write on the shared connection; with `vanished`, no row affected is an error.
    bool Write(const QString& sql, const QVariantList& values, const char* vanished);
    bool Insert();
    UpdateResult UpdateChanged();
    bool Changed(int column) const;

    const db::TableDef& m_table;
    QString m_connect;
    std::unique_ptr<IRowSource> m_source;
    SourceValue m_value; // scratch for reading a row
    // For each table column, its index in the query result, or -1.
    std::vector<int> m_resultIndex;
    // (table column, result index) of every column the result holds.
    std::vector<std::pair<int, int>> m_mapped;
    std::vector<int> m_unmapped; // table columns the result lacks

    Row m_row;
    Row m_saved; // the row before AddNew, or as read before Edit
    Mode m_mode = Mode::None;
    bool m_bof = true;
    bool m_eof = true;
    bool m_deleted = false;
    int m_position = -1; // index of the current row in the result
    int m_count = 0;
    qint64 m_lastInsertId = 0;
    QString m_lastError;
};
