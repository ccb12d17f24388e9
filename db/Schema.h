#pragma once
// The twelve tables of the version-3 database layout, held once as data: each table's name, the
// record class that maps it, its key, its default open type and its columns in the order a
// "SELECT *" returns them. The record classes, the blank database and the tests all read these.

#include <QHash>
#include <QString>
#include <vector>

namespace db {

enum class ColumnType : quint8 {
    Long, // signed 32-bit
    Int,  // 16-bit in the record, stored in a 32-bit column
    Byte, // 0..255
    Bool,
    Double,
    Text, // at most kMaxTextLength characters
};
constexpr int kMaxTextLength = 255;

enum class OpenType { Dynaset, Snapshot, ForwardOnly };

enum class TableId {
    Rides,
    Bikes,
    Fork,
    Wheels,
    Tires,
    Cassette,
    MaintenanceLog,
    Cyclist,
    Course,
    RideTypes,
    RideDifficulty,
    WeatherTypes,
};
constexpr int kTableCount = 12;

struct ColumnDef {
    QString name;
    ColumnType type;
};

struct TableDef {
    TableId id;
    QString name;
    QString className;
    QString keyColumn;
    bool counterKey; // the database assigns the key when a row is added
    OpenType defaultOpenType;
    std::vector<ColumnDef> columns;

    // Index of a column by name, ignoring case; -1 when the table has no such column.
    int ColumnIndex(const QString& column) const;
    int KeyIndex() const { return m_keyIndex; }
    // The name as SQL wants it: "[Course Distance]", "[3BrakeCableRepl]".
    static QString Quoted(const QString& identifier);

private:
    friend struct TableBuilder;
    QHash<QString, int> m_index; // lower-case name -> index
    int m_keyIndex = -1;
};

const TableDef& Table(TableId id);
// Every table, in the order of TableId.
const std::vector<const TableDef*>& AllTables();
// The table of that name (ignoring case), or nullptr.
const TableDef* FindTable(const QString& name);

} // namespace db
