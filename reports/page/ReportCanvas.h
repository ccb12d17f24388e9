#pragma once
// Lays a report's logical drawing onto a surface: holds the page layout last computed, the header
// and footer texts and the page being printed, and offers the drawing primitives every report
// view uses. On screen the primitives always draw; on paper only what maps to the current page
// appears.

#include "reports/page/PagePlacement.h"
#include "reports/page/ReportSurface.h"

#include <QString>
#include <optional>

class CReportCanvas {
public:
    const PageLayout& Layout() const { return m_layout; }
    void SetLayout(const PageLayout& layout) { m_layout = layout; }

    // Computes the layout for the surface with the report font selected, and gives the print job
    // its page range when there is one. The current page is cleared.
    void ComputeLayout(IReportSurface& surface, const QFont& font, const Margins& inches,
                       const LogicalSizeRule& size, const TableExtent& lastRows, PrintInfo* info);

    int CurrentPage() const { return m_layout.currentPage; }
    void SetCurrentPage(int page) { m_layout.currentPage = page; }

    QString HeaderText() const { return m_header; }
    void SetHeaderText(const QString& text) { m_header = text; }
    QString FooterText() const { return m_footer; }
    void SetFooterText(const QString& text) { m_footer = text; }

    // Maps two logical points and keeps the result as the last mapping.
    std::optional<PageMapping> MapToPage(int x1, int y1, int x2, int y2);
    const std::optional<PageMapping>& LastMapping() const { return m_lastMapping; }

    // Draws text at a logical position in the surface's current text colour; true when drawn.
    bool TextAt(int x, int y, const QString& text, IReportSurface& surface) const;
    // Whether, and where in device pixels, to fill, outline or draw now; the caller draws.
    std::optional<QRect> FillRectAt(int x, int y, int width, int height,
                                    const IReportSurface& surface) const;
    std::optional<QRect> RectOnPage(int x1, int y1, int x2, int y2,
                                    const IReportSurface& surface) const;
    std::optional<QLine> LineAt(int x1, int y1, int x2, int y2,
                                const IReportSurface& surface) const;
    // Draws a text of the given width centred on the header or footer line, on every page.
    void DrawHeader(int textWidth, const QString& text, IReportSurface& surface) const;
    void DrawFooter(int textWidth, const QString& text, IReportSurface& surface) const;

private:
    PageLayout m_layout;
    QString m_header, m_footer;
    std::optional<PageMapping> m_lastMapping;
};
