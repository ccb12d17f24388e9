#pragma once
// The component maintenance reports, one per item type: for each chosen item its name, its brand
// and every slot in use (a date greater than 0) with its service date and the distance and time
// ridden on it since, in the report order of the type's slots. A custom slot's info text, when it
// has one, stands on a line above it; standard slots print no info, and the broken-spoke and
// flat-tire counts are not shown. Two blank lines follow each item.

#include "db/ItemTypes.h"
#include "reports/maint/MaintReportModel.h"
#include "reports/maint/MaintReportQuery.h"

#include <span>

namespace maint {

struct CompMaintReportDef {
    int command;
    int kind; // 0 bikes, 1 forks, 2 wheels, 3 cassettes, 4 tires
    equip::ItemType type;
    const char* title;
};

// The five reports in menu order: Bike, Fork, Cassette, Wheel, Tire.
std::span<const CompMaintReportDef> CompMaintReports();
const CompMaintReportDef* FindCompMaintReport(equip::ItemType type);

// Reads the items of the query (a query of the type's table) into lines.
MaintReportModel ReadCompMaintReport(equip::ItemType type, const SqlQuery& query,
                                     const CUnitPrefs& units);

} // namespace maint
