#pragma once
// The queries of the maintenance reports. Every SQL text here is made of fixed words only (table,
// column and field names from the program's own tables, item type codes); the names a user picks
// reach the query only as bound parameters, so any name, apostrophes included, selects exactly
// its own rows.
//
// The component reports read one equipment table, all of it or the items of the chosen names,
// ordered by name. The history report reads the maintenance log: the chosen item types (each all
// of its entries, or only those of its chosen names) and at most one sort field.

#include "db/ItemTypes.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace maint {

// An SQL text with the values of its '?' placeholders, in order.
struct SqlQuery {
    QString sql;
    QVariantList params;

    bool IsEmpty() const { return sql.isEmpty(); }
    bool operator==(const SqlQuery&) const = default;
};

// The bit of an item type in an item mask: 1 Bike, 2 Cassette, 4 Fork, 8 Tire, 16 Wheel; 0 for a
// code that is no item type.
int ItemMaskBit(int typeCode);

// Which column a name filter compares: the maintenance log's ItemName (the history report) or the
// item table's own name column (the component reports).
enum class NameColumn { LogItemName, ItemTable };

// The names chosen for each of the five types, in the order they were chosen; an empty list
// selects every item of its type.
class NameSelection {
public:
    const QStringList& Of(int typeCode) const;
    void Set(int typeCode, const QStringList& names);
    void Clear() { m_names = {}; }
    bool operator==(const NameSelection&) const = default;

private:
    std::array<QStringList, 5> m_names;
};

// "(Column = ? OR Column = ? ...)" with the names as its parameters, for a type's names; empty
// when no name was chosen.
SqlQuery NameFilter(equip::ItemType type, NameColumn column, const QStringList& names);

// "SELECT * FROM <table>[ WHERE <filter>] ORDER BY <name column>" for a component report.
SqlQuery CompMaintQuery(equip::ItemType type, const QStringList& names);

// The sort fields the history report offers (string ids 2100 .. 2107, which are also the log's
// column names): "YearDateServiced", "ItemType", ... "CompTime".
inline constexpr int kFirstSortField = 2100;
inline constexpr int kSortFieldEnd = 2108;
inline constexpr int kItemTypeColumnString = 2101;
QStringList SortFields();
// What the dialog shows for a sort field (by its string id): "Date Serviced" for
// "YearDateServiced", and so on; the field name stays behind it for the query.
QString SortFieldLabel(int stringId);

// The history report's query: the log entries of the chosen types (in the order given, each
// restricted to its chosen names when it has any), every entry when no type is chosen, ordered
// by the sort field when one is given. Nothing when the sort field is not one of SortFields()
// or a type code is no item type.
std::optional<SqlQuery> HistoryQuery(const std::vector<int>& typeCodes, const NameSelection& names,
                                     const QString& sortField);

} // namespace maint
