// Where logical report items land: page numbering, what each page shows of texts, fills,
// rectangles and lines, and the header and footer positions.
#include "reports/page/PagePlacement.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Pages 1000 wide and 2000 tall, 2 columns of 3 rows, content at (300, 780) on the device.
PageLayout Grid(int page = 0) {
    PageLayout p;
    p.printer = true;
    p.deviceWidth = 5100;
    p.deviceHeight = 6600;
    p.leftEdge = 300;
    p.rightEdge = 1300;
    p.contentTop = 780;
    p.contentBottom = 2780;
    p.pageWidth = 1000;
    p.pageHeight = 2000;
    p.pagesAcross = 2;
    p.pagesDown = 3;
    p.currentPage = page;
    return p;
}

// What a decision gives on each of the grid's pages that shows something, by page number.
template <typename F> auto OnEachPage(F place) {
    // Tries pages 1 to 9, more than the grid's 6, so a placement must give nothing on pages
    // outside the grid. Pages where the placement gives nothing are left out of the map.
    std::map<int, typename decltype(place(Grid()))::value_type> shown;
    for (int page = 1; page <= 9; ++page)
        if (auto r = place(Grid(page)))
            shown[page] = *r;
    return shown;
}

TEST(MapToPage, PagesRunDownTheFirstColumnThenTheNext) {
    struct Case {
        int x, y;
        int page, column, row;
        QPoint device;
    };
    // Column and row come from dividing by the page size, and the page is column * pagesDown + row
    // + 1, counted from zero. The remainder is added to the edges: (1500, 2500) lands on page 5 at
    // (300 + 500, 780 + 500).
    const Case cases[] = {
        {0, 0, 1, 1, 1, {300, 780}},         {999, 1999, 1, 1, 1, {1299, 2779}},
        {0, 2000, 2, 1, 2, {300, 780}},      {10, 4500, 3, 1, 3, {310, 1280}},
        {1000, 0, 4, 2, 1, {300, 780}},      {1500, 2500, 5, 2, 2, {800, 1280}},
        {1999, 5999, 6, 2, 3, {1299, 2779}},
    };
    for (const Case& c : cases) {
        // The last two arguments are a second point, (0, 0), mapped with the first.
        const auto m = MapToPage(Grid(), c.x, c.y, 0, 0);
        ASSERT_TRUE(m) << c.x << "," << c.y;
        EXPECT_EQ(m->first.page, c.page) << c.x << "," << c.y;
        EXPECT_EQ(m->first.column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(m->first.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(m->first.device, c.device) << c.x << "," << c.y;
    }
}

// With a left edge of 0, x = -5 maps to a negative device x, and MapToPage then gives nothing for
// the pair. A default PageLayout gives nothing at all.
TEST(MapToPage, GivesNothingForANegativeDeviceCoordinateOrWithoutALayout) {
    PageLayout l = Grid();
    l.leftEdge = 0;
    EXPECT_FALSE(MapToPage(l, -5, 10, 10, 10));
    EXPECT_FALSE(MapToPage(l, 10, 10, -5, 10));     // either point spoils the pair
    EXPECT_TRUE(MapToPage(Grid(), -5, 10, 10, 10)); // the left edge lifts it back on the page
    EXPECT_FALSE(MapToPage(PageLayout{}, 10, 10, 10, 10));
}

TEST(PagePlacement, TextNearTheRightEdgeIsPrintedOnItsOwnPageOnly) {
    // Text is placed only on the page of its origin, even when it would run past the right edge
    // there: x = 990 lands at device x 1290 on page 1 alone.
    const auto shown = OnEachPage([](const PageLayout& l) { return PlaceText(l, true, 990, 5); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.begin()->first, 1);
    EXPECT_EQ(shown.begin()->second, QPoint(1290, 785));
}

TEST(PagePlacement, LinesAcrossPagesArePrintedPieceByPiece) {
    using Pieces = std::map<int, QLine>;
    struct Case {
        const char* what;
        QLine logical;
        Pieces expected;
    };
    // Pieces are clipped to the content area, and a logical unit on a page boundary belongs to the
    // earlier page. A line ending at x = 1000 stays on page 1 up to 1300, while a piece continuing
    // on the next page starts one unit in, at 301 or 781. Direction does not matter.
    const Case cases[] = {
        {"on one page", {10, 20, 500, 20}, {{1, {310, 800, 800, 800}}}},
        {"horizontal into the second page column",
         {900, 50, 1200, 50},
         {{1, {1200, 830, 1300, 830}}, {4, {301, 830, 500, 830}}}},
        {"horizontal, drawn right to left",
         {1200, 50, 900, 50},
         {{1, {1200, 830, 1300, 830}}, {4, {301, 830, 500, 830}}}},
        {"horizontal ending on the boundary unit",
         {900, 50, 1000, 50},
         {{1, {1200, 830, 1300, 830}}}},
        {"horizontal on the second page row",
         {900, 2050, 1200, 2050},
         {{2, {1200, 830, 1300, 830}}, {5, {301, 830, 500, 830}}}},
        {"vertical through three page rows",
         {10, 1900, 10, 4100},
         {{1, {310, 2680, 310, 2780}}, {2, {310, 781, 310, 2780}}, {3, {310, 781, 310, 880}}}},
        {"slanted, clipped at the page edge",
         {900, 0, 1100, 200},
         {{1, {1200, 780, 1299, 879}}, {4, {300, 880, 400, 980}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QLine& g = c.logical;
        EXPECT_EQ(OnEachPage([&](const PageLayout& l) {
                      return PlaceLine(l, true, g.x1(), g.y1(), g.x2(), g.y2());
                  }),
                  c.expected);
    }
}

TEST(PagePlacement, FilledRectanglesShowThePartOnEachPageColumn) {
    using Fills = std::map<int, QRect>;
    struct Case {
        const char* what;
        int x, y, w, h;
        Fills expected;
    };
    // clang-format off
    const Case cases[] = {
        {"inside one page", 10, 10, 100, 50, {{1, {310, 790, 100, 50}}}},
        {"far corner on the page boundary", 900, 10, 100, 50, {{1, {1200, 790, 100, 50}}}},
        {"heading bar wider than a page, on to the paper's edge", 900, 10, 300, 50,
         {{1, {1200, 790, 5100 - 1200, 50}}, {4, {300, 790, 200, 50}}}},
        {"given by its far corner", 1200, 60, -300, -50,
         {{1, {1200, 790, 5100 - 1200, 50}}, {4, {300, 790, 200, 50}}}},
        {"stays with the page row of its origin", 10, 1990, 100, 50, {{1, {310, 2770, 100, 50}}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            OnEachPage([&](const PageLayout& l) { return PlaceFill(l, true, c.x, c.y, c.w, c.h); }),
            c.expected);
    }
}

TEST(PagePlacement, RectanglesNeedBothCornersOnThePage) {
    // PlaceRect takes two corners, not a size, and draws only when both corners fall on the same
    // page; 900 to 1100 crosses a page column, so nothing is drawn.
    const auto inside =
        OnEachPage([](const PageLayout& l) { return PlaceRect(l, true, 10, 10, 110, 60); });
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside.at(1), QRect(310, 790, 100, 50));
    EXPECT_TRUE(OnEachPage([](const PageLayout& l) {
                    return PlaceRect(l, true, 900, 10, 1100, 60);
                }).empty());
}

TEST(PagePlacement, OnScreenEverythingIsOffsetAndDrawn) {
    // On screen there are no pages: every item is offset by leftEdge and contentTop and is always
    // returned, whatever its size.
    PageLayout l = Grid();
    l.leftEdge = 18;
    l.contentTop = 45;
    EXPECT_EQ(*PlaceText(l, false, 5000, 9000), QPoint(5018, 9045));
    EXPECT_EQ(*PlaceLine(l, false, 0, 0, 3000, 0), QLine(18, 45, 3018, 45));
    EXPECT_EQ(*PlaceFill(l, false, 990, 1990, 300, 50), QRect(1008, 2035, 300, 50));
    EXPECT_EQ(*PlaceRect(l, false, 0, 0, 3000, 5000), QRect(18, 45, 3000, 5000));
}

TEST(PagePlacement, HeaderAndFooterAreCentredOnTheWholePaper) {
    LayoutInput in;
    in.font = {100, 20, 50};
    in.device = {5100, 6600};
    in.pixelsPerInch = {600, 600};
    in.printer = true;
    in.size = ReportSizes::kTable;
    in.margins = {0.5, 0.5, 2.0, 0.0};
    const PageLayout wideLeft = PageLayout::Compute(in);
    in.margins = {0.5, 0.5, 0.5, 0.5};
    const PageLayout even = PageLayout::Compute(in);

    EXPECT_EQ(wideLeft.leftEdge, 1200); // the table moves right...
    // The header is centred on the whole paper: 5100 / 2 - 601 / 2 = 2550 - 300 = 2250, the same
    // with either margin, and it sits on the layout's headerLine.
    const QPoint header = HeaderPosition(wideLeft, true, 601);
    EXPECT_EQ(header, QPoint(2550 - 300, wideLeft.headerLine)); // ...the title does not
    EXPECT_EQ(header, HeaderPosition(even, true, 601));
    EXPECT_EQ(FooterPosition(wideLeft, true, 601), QPoint(2250, wideLeft.footerLine));

    // On screen the title is centred on the logical drawing and scrolls with it.
    in.printer = false;
    const PageLayout screen = PageLayout::Compute(in);
    // On screen the header is centred on the logical width (47L / 2), and the footer sits at the
    // 31L footer line.
    EXPECT_EQ(HeaderPosition(screen, false, 600), QPoint(47 * 120 / 2 - 300, 120));
    EXPECT_EQ(FooterPosition(screen, false, 600), QPoint(47 * 120 / 2 - 300, 31 * 120));
}

} // namespace
