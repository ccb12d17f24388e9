#include "reports/maint/MaintRptView.h"

#include "platform/Prompts.h"
#include "reports/page/ReportTable.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "resources/Commands.h"

#include <algorithm>

namespace {

using maint::MaintColumn;

// The column headings of both reports.
const maint::MaintLine kHeading = {{MaintColumn::Label, QStringLiteral("Component")},
                                   {MaintColumn::Date, QStringLiteral("Date Serviced")},
                                   {MaintColumn::Distance, QStringLiteral("Distance")},
                                   {MaintColumn::Time, QStringLiteral("Time")}};

} // namespace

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
    platform::ShowError(m_model.error);
    return false;
}

void CMaintRptView::OnDraw(IReportSurface& surface) {
    if (m_query.IsEmpty())
        return;
    surface.SetTextColor(Qt::black);
    Canvas().DrawHeader(surface.TextWidth(m_title), m_title, surface);
    const ColumnPlaces places = Columns(surface);
    const PageLayout& l = Layout();
    // The column headings stand above the lines, and on paper at the top of every page.
    const TableLines rows{std::max(l.lineHeight, 1), l.printer ? l.pageHeight : 0};
    m_drawn = QSize();
    auto draw = [&](const maint::MaintLine& line, int y) {
        for (const maint::MaintCell& cell : line) {
            const ColumnPlace& place = places[static_cast<size_t>(cell.column)];
            const int width = surface.TextWidth(cell.text);
            const int x = place.rightAligned ? place.x - width : place.x;
            Canvas().TextAt(x, y, cell.text, surface);
            m_drawn = m_drawn.expandedTo(QSize(x + width, y + rows.lineHeight));
        }
    };
    const qint64 count = static_cast<qint64>(m_model.lines.size());
    const int barRight = places[size_t(maint::MaintColumn::Time)].x;
    for (qint64 page = 0; page <= rows.PageOf(std::max<qint64>(count - 1, 0)); ++page) {
        const int y = static_cast<int>(page * rows.pageHeight);
        if (const auto bar = Canvas().FillRectAt(0, y, barRight, surface.Metrics().height, surface))
            surface.FillRect(*bar, CReportTable::kHeadingBar);
        surface.SetTextColor(CReportTable::kHeadingText);
        draw(kHeading, y);
        surface.SetTextColor(CReportTable::kRowText);
    }
    for (qint64 i = 0; i < count; ++i)
        draw(m_model.lines[static_cast<size_t>(i)], static_cast<int>(rows.RowY(i)));
    SetLastRowBottom(static_cast<int>(rows.Bottom(count)));
}
