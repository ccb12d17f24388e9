/*
 * Puts the lifetime statistics document in the shared rider-statistics view, which answers the
 * lifetime Refresh View command.
 */
#include "reports/tables/StatsLifetimeView.h"

#include "reports/tables/StatsLifetimeDoc.h"
#include "resources/Commands.h"

CStatsLifetimeView::CStatsLifetimeView(CStatsLifetimeDoc& document, const CAppState& state,
                                       QWidget* parent)
    : CRiderStatsView(document, state, kCmdLifetimeRefresh, parent) {}
