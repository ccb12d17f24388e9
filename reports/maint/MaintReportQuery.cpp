/*
 * Builds the SQL of both maintenance reports from fixed table and column names, with every
 * user-chosen name bound as a parameter. NameFilter makes the OR group for one type's names, and
 * CompMaintQuery and HistoryQuery wrap it; HistoryQuery also checks the type codes and the sort
 * field. TypeIndex maps a type code to a 0-based slot, and both the mask bits and NameSelection's
 * array use that slot.
 */
#include "reports/maint/MaintReportQuery.h"

#include "db/Schema.h"
#include "resources/StringTable.h"

namespace maint {

namespace {

int TypeIndex(int typeCode) {
    // Codes from kBike up to but not including kItemTypeEnd map to 0, 1, ...; any other code gives
    // -1, which callers treat as no type.
    return typeCode >= equip::kBike && typeCode < equip::kItemTypeEnd ? typeCode - equip::kBike
                                                                      : -1;
}

QString TableName(equip::ItemType type) {
    return db::Table(equip::ItemTypeOf(type).table).name;
}

} // namespace

int ItemMaskBit(int typeCode) {
    const int index = TypeIndex(typeCode);
    // Tire's index 3 gives 1 << 3 = 8.
    return index < 0 ? 0 : 1 << index;
}

const QStringList& NameSelection::Of(int typeCode) const {
    static const QStringList kNone;
    const int index = TypeIndex(typeCode);
    // An unknown code reads a shared empty list, which means all items.
    return index < 0 ? kNone : m_names[index];
}

void NameSelection::Set(int typeCode, const QStringList& names) {
    const int index = TypeIndex(typeCode);
    if (index >= 0)
        m_names[index] = names;
}

SqlQuery NameFilter(equip::ItemType type, NameColumn column, const QStringList& names) {
    if (names.isEmpty())
        return {};
    const QString compared = column == NameColumn::LogItemName
                                 ? QStringLiteral("ItemName")
                                 : QString::fromLatin1(equip::ItemTypeOf(type).nameColumn);
    SqlQuery filter;
    QStringList alternatives;
    for (const QString& name : names) {
        alternatives << compared + QStringLiteral(" = ?");
        filter.params << name;
    }
    // Two names give "(ItemName = ? OR ItemName = ?)", with both names as parameters in the order
    // chosen.
    filter.sql = u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
    return filter;
}

SqlQuery CompMaintQuery(equip::ItemType type, const QStringList& names) {
    SqlQuery query{QStringLiteral("SELECT * FROM ") + TableName(type), {}};
    const SqlQuery filter = NameFilter(type, NameColumn::ItemTable, names);
    if (!filter.IsEmpty()) {
        query.sql += QStringLiteral(" WHERE ") + filter.sql;
        query.params = filter.params;
    }
    query.sql +=
        QStringLiteral(" ORDER BY ") + QString::fromLatin1(equip::ItemTypeOf(type).nameColumn);
    return query;
}

QStringList SortFields() {
    QStringList fields;
    for (int id = kFirstSortField; id < kSortFieldEnd; ++id)
        fields << LoadString(id);
    return fields;
}

QString SortFieldLabel(int stringId) {
    // In the order of the string ids 2100 .. 2107.
    static const char* const kLabels[] = {"Date Serviced", "Item Type",  "Item Name",
                                          "Item Brand",    "Component",  "Component Info",
                                          "Distance",      "Riding Time"};
    const int i = stringId - kFirstSortField;
    // An id outside 2100 .. 2107 has no label and gives an empty string.
    return i >= 0 && i < int(std::size(kLabels)) ? QString::fromLatin1(kLabels[i]) : QString();
}

std::optional<SqlQuery> HistoryQuery(const std::vector<int>& typeCodes, const NameSelection& names,
                                     const QString& sortField) {
    // Only a known column name can reach ORDER BY, where it is written into the text rather than
    // bound.
    if (!sortField.isEmpty() && !SortFields().contains(sortField))
        return std::nullopt;
    const QString typeColumn = LoadString(kItemTypeColumnString);
    SqlQuery query{QStringLiteral("SELECT * FROM MaintenanceLog"), {}};
    QStringList alternatives;
    for (const int code : typeCodes) {
        if (TypeIndex(code) < 0)
            return std::nullopt;
        const auto type = static_cast<equip::ItemType>(code);
        const SqlQuery filter = NameFilter(type, NameColumn::LogItemName, names.Of(code));
        // The code is an integer already checked as an item type, so it is written straight into
        // the SQL text.
        const QString isType = typeColumn + QStringLiteral(" = %1").arg(code);
        if (filter.IsEmpty()) {
            alternatives << isType;
        } else {
            alternatives << u'(' + isType + QStringLiteral(" AND ") + filter.sql + u')';
            // Parameters are appended in the order their alternatives appear, so each '?' lines up
            // with its name.
            query.params << filter.params;
        }
    }
    // No chosen type means no WHERE clause, so every log entry is read.
    if (!alternatives.isEmpty())
        query.sql += QStringLiteral(" WHERE ") + alternatives.join(QStringLiteral(" OR "));
    if (!sortField.isEmpty())
        query.sql += QStringLiteral(" ORDER BY ") + sortField;
    return query;
}

} // namespace maint
