/*
 * Draws a test report: a heading row, then m_rows rows of a label and eight value cells, with the
 * title as header and footer, counting each draw in drawPasses. Pages are laid out with the
 * kMonthlyAllYears report size. After the rows, OnDraw stores the table's bottom and rules one
 * line under the table and one down its left side.
 */
#include "SampleReportView.h"

#include "reports/page/ReportTable.h"

namespace {

constexpr int kValueColumns = 8;

} // namespace

CSampleReportView::CSampleReportView(CDocument& document, const CAppState& state, int rows,
                                     QWidget* parent)
    : CRkScrollView(document, state, parent), m_rows(rows) {
    AnswerRefreshView();
}

QString CSampleReportView::Cell(int row, int column) {
    // Row 3, column 2 gives "32.02 mi". With at most eight columns, every cell text is distinct.
    return QStringLiteral("%1.%2 mi").arg(row * 10 + column).arg(column, 2, 10, QLatin1Char('0'));
}

void CSampleReportView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    LayOutPages(surface, info, ReportSizes::kMonthlyAllYears);
}

void CSampleReportView::OnDraw(IReportSurface& surface) {
    ++drawPasses;
    SetHeaderText(kTitle);
    SetFooterText(kTitle);
    surface.SetTextColor(Qt::black);
    Canvas().DrawHeader(surface.TextWidth(kTitle), kTitle, surface);
    Canvas().DrawFooter(surface.TextWidth(kTitle), kTitle, surface);

    QStringList samples{QStringLiteral("Row 9999")};
    QStringList heading{QStringLiteral("Row")};
    for (int c = 1; c <= kValueColumns; ++c) {
        samples << QStringLiteral("9999999.99 mi");
        heading << QStringLiteral("Column %1").arg(c);
    }
    const CReportTable table(0, samples, QStringLiteral("  "), surface);
    int y = 0;
    table.DrawRow(Canvas(), surface, y, heading, true);
    for (int r = 1; r <= m_rows; ++r) {
        QStringList cells{RowLabel(r)};
        for (int c = 1; c <= kValueColumns; ++c)
            cells << Cell(r, c);
        table.DrawRow(Canvas(), surface, y, cells, false);
    }
    SetLastRowBottom(y);

    surface.SetPenColor(Qt::black);
    // LineAt may yield no line, and only a returned line is drawn.
    if (const auto rule = Canvas().LineAt(table.Left(), y, table.Right(), y, surface))
        surface.DrawLine(*rule);
    if (const auto side = Canvas().LineAt(table.Left(), 0, table.Left(), y, surface))
        surface.DrawLine(*side);
}
