/*
 * Turns the rows of a maintenance log query into report lines. ReadMaintHistory opens the query
 * through CMaintLog and hands each entry read to AddEntry, which appends that entry's block of
 * lines; it ends with the log's last error, so the lines read before a failure stay in the model.
 */
#include "reports/maint/MaintHistoryReport.h"

#include "core/ValueTexts.h"
#include "db/ItemTypes.h"
#include "db/MaintLog.h"

namespace maint {

namespace {

// Each entry yields at least four lines: the component line, the type and name line, and two blank
// ones. The info, count and brand lines come only when they have text.
void AddEntry(const MaintLogEntry& e, const CUnitPrefs& units, std::vector<MaintLine>& lines) {
    lines.push_back({
        {MaintColumn::Label, e.component},
        {MaintColumn::Date, core::DateOrBlank(e.dateServiced)},
        {MaintColumn::Distance, core::DistanceWithUnit(e.distance, units)},
        {MaintColumn::Time, TimeText(e.compTime, units)},
    });
    if (!e.compInfo.isEmpty())
        lines.push_back({{MaintColumn::Indent, e.compInfo}});
    if (!e.exFld1Desc.isEmpty() && e.exFld1Data >= 1)
        lines.push_back({{MaintColumn::Indent, e.exFld1Desc},
                         {MaintColumn::Count, QString::number(e.exFld1Data)}});
    // A code that is no item type (a row written by something else) names no type.
    const QString typeName =
        equip::FindItemType(e.itemType) ? equip::ItemTypeName(e.itemType) : QString();
    lines.push_back({{MaintColumn::Indent, typeName}, {MaintColumn::ItemName, e.itemName}});
    if (!e.itemBrand.isEmpty())
        lines.push_back({{MaintColumn::Indent, e.itemBrand}});
    lines.push_back({});
    lines.push_back({});
}

} // namespace

MaintReportModel ReadMaintHistory(const SqlQuery& query, const CUnitPrefs& units) {
    MaintReportModel model;
    // An empty query reads nothing and reports no error.
    if (query.IsEmpty())
        return model;
    CMaintLog log;
    if (!log.OpenQuery(query.sql, query.params)) {
        model.error = log.LastError();
        return model;
    }
    MaintLogEntry entry;
    while (log.ReadNext(&entry)) {
        AddEntry(entry, units, model.lines);
        // Each read starts from a default entry, so no value of the previous row can carry over.
        entry = MaintLogEntry();
    }
    model.error = log.LastError();
    log.Close();
    return model;
}

} // namespace maint
