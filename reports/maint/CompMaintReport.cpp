/*
 * Reads the items a query selects from one item type's table and turns each item into maintenance
 * lines. kReports ties each menu command to a kind number, a type and a title, and both lookups
 * read from it. ReadCompMaintReport walks the recordset forward and adds each item's lines through
 * AddItem. When opening or moving fails, it keeps the recordset's last error.
 */
#include "reports/maint/CompMaintReport.h"

#include "core/ValueTexts.h"
#include "db/ComponentSlots.h"
#include "db/Recordset.h"
#include "resources/Commands.h"

namespace maint {

namespace {

using equip::ItemType;

// Rows are in menu order while the kind numbers keep their own sequence, so Cassette (3) comes
// before Wheel (2).
const CompMaintReportDef kReports[] = {
    {kCmdMaintBike, 0, equip::kBike, "Cranksheet(TM) Maintenance Report For Bikes"},
    {kCmdMaintFork, 1, equip::kFork, "Cranksheet(TM) Maintenance Report For Forks"},
    {kCmdMaintCassette, 3, equip::kCassette, "Cranksheet(TM) Maintenance Report For Cassettes"},
    {kCmdMaintWheel, 2, equip::kWheel, "Cranksheet(TM) Maintenance Report For Wheels"},
    {kCmdMaintTire, 4, equip::kTire, "Cranksheet(TM) Maintenance Report For Tires"},
};

QString Column(const char* name) {
    return QString::fromLatin1(name);
}

// The lines of the item the record object stands on.
void AddItem(ItemType type, const CRecordset& item, const CUnitPrefs& units,
             std::vector<MaintLine>& lines) {
    const equip::ItemTypeDef& def = equip::ItemTypeOf(type);
    // The first line of an item is its name in the label column.
    lines.push_back({{MaintColumn::Label, item.GetText(Column(def.nameColumn))}});
    const QString brand = item.GetText(Column(def.brandColumn));
    if (!brand.isEmpty())
        lines.push_back(
            {{type == equip::kTire ? MaintColumn::TireBrand : MaintColumn::Label, brand}});
    for (const equip::ComponentSlot* slot : equip::SlotsInReportOrder(type)) {
        const qint32 date = item.GetLong(Column(slot->dateColumn));
        // A zero or negative date marks a slot as unused, and it prints nothing.
        if (date <= 0)
            continue;
        QString name;
        // Only custom slots carry a name of their own; standard slots pass an empty name to
        // ReportLabel.
        if (slot->IsCustom()) {
            name = item.GetText(Column(slot->nameColumn));
            const QString info = item.GetText(Column(slot->infoColumn));
            if (!info.isEmpty())
                lines.push_back({{MaintColumn::Label, info}});
        }
        lines.push_back({
            {MaintColumn::Label, slot->ReportLabel(name)},
            {MaintColumn::Date, core::DateOrBlank(date)},
            {MaintColumn::Distance,
             core::DistanceWithUnit(item.GetDouble(Column(slot->distanceColumn)), units)},
            {MaintColumn::Time, TimeText(item.GetLong(Column(slot->timeColumn)), units)},
        });
    }
    lines.push_back({});
    lines.push_back({});
}

} // namespace

std::span<const CompMaintReportDef> CompMaintReports() {
    return kReports;
}

const CompMaintReportDef* FindCompMaintReport(ItemType type) {
    for (const CompMaintReportDef& r : kReports)
        if (r.type == type)
            return &r;
    return nullptr;
}

MaintReportModel ReadCompMaintReport(ItemType type, const SqlQuery& query,
                                     const CUnitPrefs& units) {
    MaintReportModel model;
    // An empty query gives an empty model with no error, without opening the table.
    if (query.IsEmpty())
        return model;
    CRecordset items(db::Table(equip::ItemTypeOf(type).table));
    if (!items.Open(CRecordset::forwardOnly, query.sql, query.params)) {
        model.error = items.LastError();
        return model;
    }
    while (!items.IsEOF()) {
        AddItem(type, items, units, model.lines);
        // A failed move ends the read but keeps the lines read so far.
        if (!items.MoveNext()) {
            model.error = items.LastError();
            break;
        }
    }
    items.Close();
    return model;
}

} // namespace maint
