#pragma once
// The maintenance report commands: "Maintenance History" (32849) asks for the report's query
// (dialog 184) and opens a history report; "Bike", "Fork", "Cassette", "Wheel" and "Tire" (32850
// .. 32854) ask for the names of that type (dialog 190) and open its component report. Cancel in
// a dialog opens nothing. Also the view factories of the two document types.

#include "core/DocumentTemplate.h"
#include "db/ItemTypes.h"
#include "reports/maint/MaintReportQuery.h"

#include <QStringList>

class CAppState;
class CCompMaintRptView;
class CCustMaintRptView;
class CUnitPrefs;
class IProgramFrame;

// The document types "CCompMaintRptView" and "CCustMaintRptView"; what is given outlives them.
ViewFactory CompMaintFactory(const CAppState& state, const CUnitPrefs& units);
ViewFactory CustMaintFactory(const CAppState& state, const CUnitPrefs& units);
void RegisterMaintReportCommands(IProgramFrame& frame);

// Opens a report window; its view, or null when the window cannot be made.
CCompMaintRptView* OpenCompMaintReport(IProgramFrame& frame, equip::ItemType type,
                                       const QStringList& names);
CCustMaintRptView* OpenMaintHistory(IProgramFrame& frame, const maint::SqlQuery& query);
