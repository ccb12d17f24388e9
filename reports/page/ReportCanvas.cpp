/*
 * Computes the page layout from the surface's metrics with the report font selected, then places
 * logical coordinates through the placement functions, always telling them whether the surface is
 * a printer. TextAt, DrawHeader and DrawFooter draw for themselves. The rectangle and line methods
 * only return where to draw, leaving the drawing to the caller. The layout from the last
 * ComputeLayout or SetLayout serves every placement until the next one.
 */
#include "reports/page/ReportCanvas.h"

void CReportCanvas::ComputeLayout(IReportSurface& surface, const QFont& font, const Margins& inches,
                                  const LogicalSizeRule& size, const TableExtent& lastRows,
                                  PrintInfo* info) {
    // Metrics must be read while the report font is selected, or the line height would come from
    // whatever font the surface held before.
    surface.SelectFont(font);
    LayoutInput in;
    in.font = surface.Metrics();
    in.device = surface.DeviceSize();
    in.pixelsPerInch = surface.PixelsPerInch();
    in.margins = inches;
    in.printer = surface.IsPrinter();
    in.size = size;
    in.lastRows = lastRows;
    m_layout = PageLayout::Compute(in);
    surface.DeselectFont();
    // Screen passes give no info; a print job gets pages 1 to PageCount.
    if (info) {
        info->minPage = 1;
        info->maxPage = m_layout.PageCount();
    }
}

std::optional<PageMapping> CReportCanvas::MapToPage(int x1, int y1, int x2, int y2) {
    // An empty result is stored too, so LastMapping never outlives a later failed mapping.
    m_lastMapping = ::MapToPage(m_layout, x1, y1, x2, y2);
    return m_lastMapping;
}

bool CReportCanvas::TextAt(int x, int y, const QString& text, IReportSurface& surface) const {
    const auto at = PlaceText(m_layout, surface.IsPrinter(), x, y);
    if (at)
        surface.DrawText(*at, text);
    // The caller learns whether PlaceText found a position, since nothing is drawn when it did
    // not.
    return at.has_value();
}

std::optional<QRect> CReportCanvas::FillRectAt(int x, int y, int width, int height,
                                               const IReportSurface& surface) const {
    return PlaceFill(m_layout, surface.IsPrinter(), x, y, width, height);
}

std::optional<QRect> CReportCanvas::RectOnPage(int x1, int y1, int x2, int y2,
                                               const IReportSurface& surface) const {
    return PlaceRect(m_layout, surface.IsPrinter(), x1, y1, x2, y2);
}

std::optional<QLine> CReportCanvas::LineAt(int x1, int y1, int x2, int y2,
                                           const IReportSurface& surface) const {
    return PlaceLine(m_layout, surface.IsPrinter(), x1, y1, x2, y2);
}

void CReportCanvas::DrawHeader(int textWidth, const QString& text, IReportSurface& surface) const {
    // Unlike TextAt, the header and footer positions are not optional and are always drawn.
    surface.DrawText(HeaderPosition(m_layout, surface.IsPrinter(), textWidth), text);
}

void CReportCanvas::DrawFooter(int textWidth, const QString& text, IReportSurface& surface) const {
    surface.DrawText(FooterPosition(m_layout, surface.IsPrinter(), textWidth), text);
}
