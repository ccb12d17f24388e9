#include "reports/MaintRptView.h"

#include "platform/Prompts.h"
#include "reports/StatsGenericReportDoc.h"
#include "resources/Commands.h"

#include <algorithm>

CMaintRptView::CMaintRptView(CStatsGenericReportDoc& document, const CAppState& state,
                             const CUnitPrefs& units, QWidget* parent)
    : CRkScrollView(document, state, parent), m_units(units) {
    AnswerCommand(kCmdReportRefresh, [this] { Reload(); });
}

void CMaintRptView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    LayOutPages(surface, info, ReportSizes::kTable);
    // The report is 47 lines wide, a little more than a portrait page holds, while its texts end
    // well inside the first page column; and its height counts blank lines after the last item.
    // A print job leaves out the pages no text reaches rather than print a blank page beside
    // every page and one at the end. Pages run down the first column first, so those are the
    // last pages of the range.
    const PageLayout& l = Layout();
    if (info && l.HasPages()) {
        auto reached = [](int extent, int page, int pages) {
            return std::clamp(std::max(extent - 1, 0) / page + 1, 1, std::max(pages, 1));
        };
        const int columns = reached(m_drawn.width(), l.pageWidth, l.pagesAcross);
        const int pages = columns == 1 ? reached(m_drawn.height(), l.pageHeight, l.pagesDown)
                                       : columns * l.pagesDown;
        info->maxPage = std::max(info->minPage, std::min(info->maxPage, pages));
    }
}

bool CMaintRptView::SetReport(const maint::SqlQuery& query, const QString& title) {
    m_query = query;
    m_title = title;
    SetHeaderText(title);
    Document().SetTitle(title);
    return Reload();
}

bool CMaintRptView::Reload() {
    {
        platform::CWaitCursor wait;
        m_model = Read(m_query);
    }
    Redraw();
    if (m_model.error.isEmpty())
        return true;
    platform::MessageBox(m_model.error, QStringLiteral("Cranksheet"), platform::MsgIcon::Error);
    return false;
}

void CMaintRptView::OnDraw(IReportSurface& surface) {
    if (m_query.IsEmpty())
        return;
    surface.SetTextColor(Qt::black);
    DrawHeader(surface.TextWidth(m_title), m_title, surface);
    const ColumnPlaces places = Columns(surface);
    const int lineHeight = Layout().lineHeight;
    int y = 0;
    m_drawn = QSize();
    for (const maint::MaintLine& line : m_model.lines) {
        for (const maint::MaintCell& cell : line) {
            const ColumnPlace& place = places[static_cast<size_t>(cell.column)];
            const int width = surface.TextWidth(cell.text);
            const int x = place.rightAligned ? place.x - width : place.x;
            TextAt(x, y, cell.text, surface);
            m_drawn = m_drawn.expandedTo(QSize(x + width, y + lineHeight));
        }
        y += lineHeight;
    }
    SetLastRowBottom(y);
}
