/*
 * Draws a rider statistics document as its heading on the header and footer plus the statistics
 * table, and hooks the given refresh command to recompute the document.
 */
#include "reports/tables/RiderStatsView.h"

#include "reports/tables/RiderStatsDoc.h"
#include "reports/tables/RiderStatsTable.h"

CRiderStatsView::CRiderStatsView(CRiderStatsDoc& document, const CAppState& state,
                                 int refreshCommand, QWidget* parent)
    : CRkScrollView(document, state, parent), m_document(document) {
    AnswerCommand(refreshCommand, [this] { m_document.Recompute(); });
}

void CRiderStatsView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    LayOutPages(surface, info, ReportSizes::kRiderStatistics);
}

void CRiderStatsView::Recompute() {
    // The same recompute that the refresh command runs.
    m_document.Recompute();
}

void CRiderStatsView::OnDraw(IReportSurface& surface) {
    const QString heading = m_document.Heading();
    SetHeaderText(heading);
    SetFooterText(heading);
    surface.SetTextColor(CRiderStatsTable::kLabelText);
    // The header and footer share one measured width because they draw the same text.
    const int width = surface.TextWidth(heading);
    Canvas().DrawHeader(width, heading, surface);
    Canvas().DrawFooter(width, heading, surface);
    CRiderStatsTable::Draw(Canvas(), surface, m_document.Results());
}
