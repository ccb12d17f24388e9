/*
 * Puts the year-or-month statistics document in the shared rider-statistics view, with its own
 * Refresh View command.
 */
#include "reports/tables/StatsYearView.h"

#include "reports/tables/StatsYearDoc.h"
#include "resources/Commands.h"

CStatsYearView::CStatsYearView(CStatsYearDoc& document, const CAppState& state, QWidget* parent)
    : CRiderStatsView(document, state, kCmdYearRefresh, parent) {}
