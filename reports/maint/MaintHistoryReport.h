#pragma once
// The maintenance history report: the log entries of its query, each as the component with its
// service date and the distance and time ridden since the previous service, then the component's
// info, the broken-spoke or flat-tire count when it is 1 or more, the item's type and name, the
// item's brand, and two blank lines.

#include "reports/maint/MaintReportModel.h"
#include "reports/maint/MaintReportQuery.h"

namespace maint {

inline constexpr char kHistoryTitle[] = "Cranksheet(TM) Maintenance History Report";

// Reads the log entries of the query (a query of MaintenanceLog) into lines.
MaintReportModel ReadMaintHistory(const SqlQuery& query, const CUnitPrefs& units);

} // namespace maint
