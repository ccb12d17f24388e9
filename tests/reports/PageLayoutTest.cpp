// The page layout arithmetic: margins to pixels, header, content and footer lines, page sizes,
// the logical sizes of the views and the page counts.
#include "reports/page/PageLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A letter page at 600 pixels per inch with a font of height 100 and leading 20 (L = 120).
LayoutInput Paper(const Margins& margins = {}, LogicalSizeRule size = ReportSizes::kTable) {
    LayoutInput in;
    in.font = {100, 20, 50};
    in.device = {5100, 6600};
    in.pixelsPerInch = {600, 600};
    in.margins = margins;
    in.printer = true;
    in.size = size;
    return in;
}

// The default margins are 300 pixels, half an inch at 600 ppi, on each side. Content starts 4
// lines below the top offset, and ends 1.5L (180) above a footer line that sits one line above the
// bottom edge.
TEST(PageLayout, PaperWithDefaultMargins) {
    const PageLayout p = PageLayout::Compute(Paper());
    const int L = 120;
    EXPECT_EQ(p.charHeight, 100);
    EXPECT_EQ(p.lineHeight, L);
    EXPECT_EQ(p.topOffset, 300);
    EXPECT_EQ(p.headerLine, 300 + L);
    EXPECT_EQ(p.contentTop, 300 + 4 * L);
    EXPECT_EQ(p.bottomEdge, 6600 - 300);
    EXPECT_EQ(p.footerLine, 6300 - L);
    EXPECT_EQ(p.contentBottom, 6300 - L - 180);
    EXPECT_EQ(p.leftEdge, 300);
    EXPECT_EQ(p.rightEdge, 4800);
    EXPECT_EQ(p.pageWidth, 4500);
    EXPECT_EQ(p.pageHeight, (6300 - L - 180) - (300 + 4 * L));
    EXPECT_EQ(p.logicalWidth, 47 * L);
    EXPECT_EQ(p.logicalHeight, 30 * L);
    // A table is 47L = 5640 wide, so 5640 / 4500 + 1 gives 2 pages across. The page height is 6300
    // - 120 - 180 - 780 = 5220, and a height of 30L = 3600 gives 3600 / 5220 + 1 = 1 page down.
    EXPECT_EQ(p.pagesAcross, 47 * L / 4500 + 1);
    EXPECT_EQ(p.pagesDown, 1);
}

TEST(PageLayout, MarginsAreTruncatedToWholePixels) {
    LayoutInput in = Paper({0.3333, 0.9999, 1.25, 0.0});
    // Margins run top, bottom, left, right. Top and bottom scale by the second resolution (200)
    // and left and right by the first (300), and both truncate: 0.9999 * 200 = 199.98 becomes 199.
    in.pixelsPerInch = {300, 200};
    const PageLayout p = PageLayout::Compute(in);
    EXPECT_EQ(p.topOffset, 66);          // 66.66
    EXPECT_EQ(p.bottomEdge, 6600 - 199); // 199.98
    EXPECT_EQ(p.leftEdge, 375);          // 375.0, by the horizontal resolution
    EXPECT_EQ(p.rightEdge, 5100);
}

// On screen the margins are ignored: the header is one L down, the content starts 1.5L (27) below
// the header, the left edge is one L in, and the content ends L + 1.5L above the device bottom.
TEST(PageLayout, ScreenUsesTheLineHeightAndTheViewsOwnFooterAndScroll) {
    LayoutInput in = Paper({2, 2, 2, 2}, ReportSizes::kCalendar);
    in.printer = false;
    in.device = {1920, 1080};
    in.font = {16, 2, 7}; // L = 18
    const PageLayout p = PageLayout::Compute(in);
    EXPECT_EQ(p.topOffset, 0); // margins are for paper only
    EXPECT_EQ(p.headerLine, 18);
    EXPECT_EQ(p.contentTop, 18 + 27);
    EXPECT_EQ(p.leftEdge, 18);
    EXPECT_EQ(p.rightEdge, 1920);
    EXPECT_EQ(p.contentBottom, 1080 - 18 - 27);
    EXPECT_EQ(p.logicalWidth, 57 * 18);
    EXPECT_EQ(p.logicalHeight, 31 * 18);
    EXPECT_EQ(p.footerLine, 31 * 18);
    EXPECT_EQ(p.scrollHeight, 33 * 18);
}

TEST(PageLayout, LogicalSizesOfTheViews) {
    const int L = 10;
    struct Case {
        const char* view;
        LogicalSizeRule rule;
        int lastRowBottom;
        int width, height, screenFooter, screenScroll;
    };
    const Case cases[] = {
        {"calendar", ReportSizes::kCalendar, 0, 570, 310, 310, 330},
        {"rider statistics", ReportSizes::kRiderStatistics, 0, 380, 320, 320, 340},
        {"plot data, width in plain units", ReportSizes::kPlotData, 0, 365, 280, 280, 330},
        {"chart", ReportSizes::kChart, 999, 470, 300, 310, 320},
        {"bike report before its first pass", ReportSizes::kBikeStatistics, 0, 570, 300, 310, 320},
        {"table just short of 31 lines", ReportSizes::kTable, 309, 470, 300, 310, 320},
        {"table of 31 lines grows", ReportSizes::kTable, 310, 470, 330, 340, 350},
        {"monthly all years, long table", ReportSizes::kMonthlyAllYears, 1000, 650, 1020, 1030,
         1040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        LayoutInput in = Paper({}, c.rule);
        in.font = {8, 2, 4};
        in.lastRows.bottom = c.lastRowBottom;
        in.printer = false;
        const PageLayout screen = PageLayout::Compute(in);
        EXPECT_EQ(screen.logicalWidth, c.width);
        EXPECT_EQ(screen.logicalHeight, c.height);
        EXPECT_EQ(screen.footerLine, c.screenFooter);
        EXPECT_EQ(screen.scrollHeight, c.screenScroll);
        in.printer = true;
        const PageLayout paper = PageLayout::Compute(in);
        EXPECT_EQ(paper.logicalHeight, c.height);
        EXPECT_EQ(paper.scrollHeight, c.height);
        // On paper the logical height alone sets the scroll height, and the footer sits one L
        // above the bottom edge for every view.
        EXPECT_EQ(paper.footerLine, paper.bottomEdge - L);
    }
}

TEST(PageLayout, ATableMeasuredOnAnotherSurfaceKeepsItsNumberOfLines) {
    // 40 rows measured on a screen with L = 18, laid out on paper with L = 120.
    LayoutInput in = Paper();
    // The row count is the bottom divided by the line height it was measured with (720 / 18 = 40),
    // plus 2 lines, scaled by the paper's L. A height of 0 means the paper's own L: 4800 / 120 =
    // 40.
    in.lastRows = {40 * 18, 18};
    EXPECT_EQ(PageLayout::Compute(in).logicalHeight, 42 * 120);
    in.lastRows = {40 * 120, 0}; // measured on the same surface
    EXPECT_EQ(PageLayout::Compute(in).logicalHeight, 42 * 120);
}

TEST(PageLayout, ADrawingAsWideOrTallAsAPageGetsOneMorePage) {
    // No margins: the page is the whole device; the plot data view is 365 units wide, 28 L tall.
    struct Case {
        const char* what;
        int deviceWidth;
        int pagesAcross;
    };
    // The page count is the width divided by the page width, plus 1, so an exact fit gets an extra
    // page: 365 / 365 + 1 = 2, 365 / 366 + 1 = 1, 365 / 182 + 1 = 3 and 365 / 183 + 1 = 2.
    const Case cases[] = {
        {"exactly one page width", 365, 2},
        {"one unit narrower than the page", 366, 1},
        {"exactly two page widths", 182, 3},
        {"one unit short of two pages", 183, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutInput in = Paper({0, 0, 0, 0}, ReportSizes::kPlotData);
        in.font.averageCharWidth = 5; // keeps the smallest page below these widths
        in.device.setWidth(c.deviceWidth);
        EXPECT_EQ(PageLayout::Compute(in).pagesAcross, c.pagesAcross);
    }
    // Height: 28 L = 3360; the page height is the device less 4 L above and 2 L + 1.5 L below.
    LayoutInput in = Paper({0, 0, 0, 0}, ReportSizes::kPlotData);
    // This height leaves a page of exactly 3360, so 3360 / 3360 + 1 gives 2 pages down; one more
    // pixel gives 1.
    in.device.setHeight(3360 + 4 * 120 + 120 + 180);
    EXPECT_EQ(PageLayout::Compute(in).pageHeight, 3360);
    EXPECT_EQ(PageLayout::Compute(in).pagesDown, 2);
    in.device.setHeight(in.device.height() + 1);
    EXPECT_EQ(PageLayout::Compute(in).pagesDown, 1);
}

// Whatever the margins are, including NaN, infinite, huge or negative values, the page stays at
// least kMinPageChars average characters wide and kMinPageLines lines tall, and its edges agree
// with those sizes.
TEST(PageLayout, MarginsThatLeaveNoPageKeepASmallestPage) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Margins margins;
    };
    const Case cases[] = {
        {"left and right meet", {0.5, 0.5, 4.25, 4.25}},
        {"left and right overlap", {0.5, 0.5, 6, 6}},
        {"top and bottom overlap", {6, 6, 0.5, 0.5}},
        {"every margin beyond the paper", {100, 100, 100, 100}},
        {"a margin too large for any integer", {1e300, 1e300, 1e300, 1e300}},
        {"infinite margins", {inf, inf, inf, inf}},
        {"margins that are not numbers", {nan, nan, nan, nan}},
        {"negative margins", {-1e300, -1e300, -1e300, -1e300}},
    };
    const int minWidth = PageLayout::kMinPageChars * 50;
    const int minHeight = PageLayout::kMinPageLines * 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PageLayout p = PageLayout::Compute(Paper(c.margins));
        EXPECT_GE(p.pageWidth, minWidth);
        EXPECT_GE(p.pageHeight, minHeight);
        EXPECT_EQ(p.rightEdge - p.leftEdge, p.pageWidth);
        EXPECT_EQ(p.contentBottom - p.contentTop, p.pageHeight);
        EXPECT_GE(p.pagesAcross, 1);
        EXPECT_LE(p.pagesAcross, 47 * 120 / minWidth + 1);
        EXPECT_LE(p.pagesDown, 30 * 120 / minHeight + 1);
    }
    // A font without size still gives a page.
    LayoutInput in = Paper({100, 100, 100, 100});
    // A zero-sized font makes the smallest page zero, yet both page sizes stay at least 1.
    in.font = {0, 0, 0};
    const PageLayout p = PageLayout::Compute(in);
    EXPECT_GE(p.pageWidth, 1);
    EXPECT_GE(p.pageHeight, 1);
}

TEST(PageLayout, CurrentPageGivesItsColumnAndRow) {
    PageLayout p;
    p.pagesAcross = 2;
    p.pagesDown = 3;
    // Pages run down a column first: page n is in column (n - 1) / pagesDown + 1 and row (n - 1) %
    // pagesDown + 1, so with 3 rows page 4 is column 2, row 1.
    const int expected[][3] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 1}, {6, 2, 3}};
    for (const auto& e : expected) {
        p.currentPage = e[0];
        EXPECT_EQ(p.CurrentColumn(), e[1]) << "page " << e[0];
        EXPECT_EQ(p.CurrentRow(), e[2]) << "page " << e[0];
    }
}

} // namespace
