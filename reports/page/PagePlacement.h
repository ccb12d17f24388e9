#pragma once
// Where the parts of a logical report drawing land on the surface being drawn. On screen every
// logical position is simply offset by the left edge and the content top. On paper the drawing is
// cut into pages (page 1 top left, then down the first column of pages, then down the next), and
// each decision answers whether the item appears on the current page and where.

#include "reports/page/PageLayout.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <optional>

struct PagePoint {
    int page = 0;   // from 1, down the first page column first
    int column = 0; // page column, from 1
    int row = 0;    // page row, from 1
    QPoint device;
};

struct PageMapping {
    PagePoint first, second;
};

// Maps two logical points to their pages; nothing when a device coordinate comes out negative or
// the layout has no pages.
std::optional<PageMapping> MapToPage(const PageLayout& layout, int x1, int y1, int x2, int y2);

// Text is never split: it appears on the page of its origin and the paper cuts what runs past.
std::optional<QPoint> PlaceText(const PageLayout& layout, bool printing, int x, int y);

// A filled rectangle given by its logical origin and size. On paper each page column fills the
// part of the rectangle that lies on it, so a heading bar wider than a page shows on every page it
// crosses; a part that continues on the next page column runs on to the paper's edge, under the
// texts that overflow into the margin. Down the pages it stays with the page row of its origin.
// One that lies wholly on the page keeps its origin and size.
std::optional<QRect> PlaceFill(const PageLayout& layout, bool printing, int x, int y, int width,
                               int height);

// A rectangle between two logical corners: on paper only when both corners lie on the current
// page. The result runs from the first corner to the second (right and bottom exclusive).
std::optional<QRect> PlaceRect(const PageLayout& layout, bool printing, int x1, int y1, int x2,
                               int y2);

// The part of a logical line on the current page. Horizontal and vertical lines that cross pages
// are drawn piece by piece: a piece that continues ends at the right edge (or the content bottom),
// and the next starts one unit past the page boundary. Slanted lines are clipped to the page.
std::optional<QLine> PlaceLine(const PageLayout& layout, bool printing, int x1, int y1, int x2,
                               int y2);

// The top left corner of a header or footer text of the given width, centred on the whole device
// width on paper (not between the margins) and on the logical width on screen.
QPoint HeaderPosition(const PageLayout& layout, bool printing, int textWidth);
QPoint FooterPosition(const PageLayout& layout, bool printing, int textWidth);
