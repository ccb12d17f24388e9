/*
 * Draws the temperature plot document in a scroll view with a titled header and footer. Pages are
 * laid out twice because the plot's width depends on the first layout.
 */
#include "reports/charts/DataForPlotView.h"

#include "reports/charts/DataForPlotDoc.h"
#include "reports/charts/DataForPlotDrawing.h"
#include "resources/Commands.h"

namespace {

const QString kTitle = QStringLiteral("Plot Data");

} // namespace

DataForPlotView::DataForPlotView(DataForPlotDoc& document, const CAppState& state, QWidget* parent)
    : CRkScrollView(document, state, parent), m_document(document) {
    // The refresh command recomputes the document, as the program-wide Recompute below does.
    AnswerCommand(kCmdPlotRefresh, [this] { m_document.Recompute(); });
}

PlotGeometry DataForPlotView::Geometry() const {
    return PlotGeometry::For(Layout().lineHeight, Layout().pageWidth);
}

void DataForPlotView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    // The plot's width follows the line height and the page width of this surface, which only a
    // first layout gives.
    LayOutPages(surface, nullptr, ReportSizes::kPlotData);
    LogicalSizeRule size = ReportSizes::kPlotData;
    // Only the width changes; the height and other rules of kPlotData stay.
    size.width = Geometry().width;
    LayOutPages(surface, info, size);
}

void DataForPlotView::Recompute() {
    m_document.Recompute();
}

void DataForPlotView::OnDraw(IReportSurface& surface) {
    // Header and footer text are set on each draw, before both are drawn with the title's width.
    SetHeaderText(kTitle);
    SetFooterText(kTitle);
    surface.SetTextColor(CPlotDrawing::kTextColor);
    const int width = surface.TextWidth(kTitle);
    Canvas().DrawHeader(width, kTitle, surface);
    Canvas().DrawFooter(width, kTitle, surface);
    CPlotDrawing::Draw(Canvas(), surface, m_document.Plot(), Geometry());
}
