// The canvas on a recording surface: the layout it computes from the surface and the look of
// report table rows.
#include "reports/page/ReportCanvas.h"
#include "reports/page/RecordingSurface.h"
#include "reports/page/ReportTable.h"

#include <gtest/gtest.h>

namespace {

CRecordingSurface::Setup Screen() {
    CRecordingSurface::Setup s;
    s.printer = false;
    s.device = {1920, 1080};
    s.pixelsPerInch = {96, 96};
    s.font = {16, 2, 7}; // L = 18
    return s;
}

TEST(ReportCanvas, ComputesTheLayoutWithTheFontSelectedAndSetsThePageRange) {
    CRecordingSurface paper({});
    CReportCanvas canvas;
    canvas.SetCurrentPage(5);
    PrintInfo info;
    canvas.ComputeLayout(paper, QFont(), Margins{}, ReportSizes::kCalendar, {}, &info);
    EXPECT_EQ(paper.fontSelections, 1);
    EXPECT_FALSE(paper.FontSelected()); // deselected after measuring
    const PageLayout& l = canvas.Layout();
    EXPECT_EQ(l.lineHeight, 120);
    EXPECT_EQ(l.leftEdge, 300);
    EXPECT_EQ(l.contentTop, 300 + 4 * 120);
    EXPECT_EQ(l.currentPage, 0);
    EXPECT_EQ(info.minPage, 1);
    EXPECT_EQ(info.maxPage, l.pagesAcross * l.pagesDown);
    EXPECT_EQ(info.maxPage, 2); // 57 L = 6840 is wider than the 4500 of a page

    canvas.MapToPage(4600, 0, 10, 10);
    ASSERT_TRUE(canvas.LastMapping());
    EXPECT_EQ(canvas.LastMapping()->first.page, 2);
}

TEST(ReportTable, HeadingRowsAreWhiteOnABlueBarAndOtherRowsBlack) {
    CRecordingSurface screen(Screen());
    CReportCanvas canvas;
    canvas.ComputeLayout(screen, QFont(), Margins{}, ReportSizes::kTable, {}, nullptr);
    // Widths at 7 per character: "Year" 28, "9999999.99 mi" 91, spacer 14.
    const CReportTable table(0, {"Year", "9999999.99 mi"}, "  ", screen);
    EXPECT_EQ(table.RightEdges(), QList<int>({42, 147}));

    int y = 0;
    table.DrawRow(canvas, screen, y, {"Year", "Distance"}, true);
    EXPECT_EQ(y, 18);
    table.DrawRow(canvas, screen, y, {"2003", "1234.50 mi", "beyond the last column"}, false);
    EXPECT_EQ(y, 36);

    ASSERT_EQ(screen.shapes.size(), 1);
    const auto& bar = screen.shapes[0];
    EXPECT_EQ(bar.kind, CRecordingSurface::ShapeKind::FilledRect);
    EXPECT_EQ(bar.color, QColor(0, 0, 255));
    EXPECT_EQ(bar.rect, QRect(18, 45, 147, 16)); // one text height tall, left edge to last column

    struct Cell {
        const char* text;
        QPoint at;
        QColor color;
    };
    const Cell cells[] = {
        {"Year", {42 - 28 + 18, 45}, Qt::white},
        {"Distance", {147 - 56 + 18, 45}, Qt::white},
        {"2003", {42 - 28 + 18, 63}, Qt::black},
        {"1234.50 mi", {147 - 70 + 18, 63}, Qt::black},
    };
    ASSERT_EQ(screen.texts.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screen.texts[i].text, cells[i].text);
        EXPECT_EQ(screen.texts[i].position, cells[i].at) << cells[i].text;
        EXPECT_EQ(screen.texts[i].color, cells[i].color) << cells[i].text;
    }
}

} // namespace

using Rows = std::pair<qint64, qint64>;

// Lines of 10 on pages of 45: a heading and three rows a page, the fourth row heading the next
// page's rows; on screen one run below a single heading.
TEST(ReportTable, TableLinesRepeatTheHeadingOnEveryPage) {
    const TableLines paper{10, 45};
    EXPECT_EQ(paper.RowsPerPage(), 3);
    const QList<qint64> ys = {10, 20, 30, 55, 65, 75, 100};
    for (int row = 0; row < ys.size(); ++row) {
        EXPECT_EQ(paper.RowY(row), ys[row]) << row;
        EXPECT_EQ(paper.PageOf(row), row / 3) << row;
    }
    EXPECT_EQ(paper.Bottom(0), 10);
    EXPECT_EQ(paper.Bottom(4), 65);
    // The rows of one page, of the part below a page's heading, and of a band past the rows.
    EXPECT_EQ(paper.RowsIn(7, 45, 90), Rows(3, 6));
    EXPECT_EQ(paper.RowsIn(7, 50, 70), Rows(3, 5));
    EXPECT_EQ(paper.RowsIn(7, 0, 0), Rows(0, 0));
    EXPECT_EQ(paper.RowsIn(7, 200, 300), Rows(7, 7));

    const TableLines screen{10, 0};
    EXPECT_EQ(screen.RowsPerPage(), 0);
    EXPECT_EQ(screen.RowY(6), 70);
    EXPECT_EQ(screen.PageOf(6), 0);
    EXPECT_EQ(screen.RowsIn(100, -1000, 25), Rows(0, 2));
    EXPECT_EQ(screen.RowsIn(100, 31, 1000000), Rows(3, 100));
}
