/*
 * Places logical report coordinates on the surface. On screen this is a fixed offset; on paper it
 * goes through MapPoint, which splits a coordinate into page column, page row and remainder and
 * numbers pages down each column first. Each paper placement returns nothing for an item that is
 * not on layout.currentPage, so a caller draws the whole report once per page after setting
 * currentPage. Lines that cross pages are cut by PieceAlong when straight and by ClipToArea when
 * slanted.
 */
#include "reports/page/PagePlacement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

std::optional<PagePoint> MapPoint(const PageLayout& l, int x, int y) {
    PagePoint p;
    // Example: pageWidth 1000, pageHeight 2000, pagesDown 3 and logical (2500, 4100) give column
    // 3, row 3, page 3 + 2 × 3 = 9 and device (500 + leftEdge, 100 + contentTop).
    p.column = x / l.pageWidth + 1;
    p.row = y / l.pageHeight + 1;
    p.page = p.row + (p.column - 1) * l.pagesDown;
    p.device = QPoint(x % l.pageWidth + l.leftEdge, y % l.pageHeight + l.contentTop);
    if (p.device.x() < 0 || p.device.y() < 0)
        return std::nullopt;
    return p;
}

QPoint ScreenPoint(const PageLayout& l, int x, int y) {
    return QPoint(x + l.leftEdge, y + l.contentTop);
}

// The logical area of the current page: [x0, x1) x [y0, y1).
struct PageArea {
    int x0, x1, y0, y1;
};

PageArea CurrentArea(const PageLayout& l) {
    const int c = l.CurrentColumn() - 1;
    const int r = l.CurrentRow() - 1;
    return {c * l.pageWidth, (c + 1) * l.pageWidth, r * l.pageHeight, (r + 1) * l.pageHeight};
}

bool NonNegative(const QPoint& p) {
    return p.x() >= 0 && p.y() >= 0;
}

// One piece of a horizontal or vertical line crossing pages, along one axis: the ends (start
// before end) in logical units, their page indexes along that axis, and the mapped ends.
struct AxisPiece {
    bool onPage;
    int from, to; // device coordinates along the axis
};

// current is the page column or row being drawn; firstIndex and lastIndex are those of the line's
// ends. Example with pageWidth 1000 and a line from x 500 to 2500: column 1 runs from the mapped
// start to farEdge. Column 2 starts at 1001 % 1000 + origin and runs to farEdge. Column 3 starts
// there too and ends at the mapped end, 500 + origin.
AxisPiece PieceAlong(int current, int firstIndex, int lastIndex, int logicalEnd, int pageSize,
                     int mappedStart, int mappedEnd, int origin, int farEdge) {
    if (current < firstIndex || current > lastIndex)
        return {false, 0, 0};
    int from = mappedStart;
    if (current > firstIndex) {
        // The piece after a page boundary starts one unit past it.
        const int start = pageSize * (current - 1) + 1;
        // A line ending exactly on a boundary, x2 = 2000, maps to column 3, but its piece there
        // would start at 2001, so nothing is drawn.
        if (start > logicalEnd)
            return {false, 0, 0};
        from = start % pageSize + origin;
    }
    const int to = current < lastIndex ? farEdge : mappedEnd;
    return {true, from, to};
}

// Clips a slanted line to the logical page area (Liang-Barsky); false when nothing is left.
bool ClipToArea(const PageArea& a, double& x1, double& y1, double& x2, double& y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    // Each (p, q) pair is one area edge; the right and bottom edges sit at x1 - 1 and y1 - 1, so
    // the area stays half-open. A negative p raises t0 and a positive p lowers t1. A zero p means
    // the line is parallel to that edge and is rejected only when it lies outside.
    const double q[4] = {x1 - a.x0, (a.x1 - 1) - x1, y1 - a.y0, (a.y1 - 1) - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Example: with the area x from 0 to 1000 and a line from x -500 to 500, q/p = -500 / -1000 =
    // 0.5 = t0, so the start moves to x 0.
    const double sx = x1, sy = y1;
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
    return true;
}

std::optional<QLine> PlaceSlantedLine(const PageLayout& l, int x1, int y1, int x2, int y2) {
    const PageArea a = CurrentArea(l);
    double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
    if (!ClipToArea(a, fx1, fy1, fx2, fy2))
        return std::nullopt;
    const QPoint p1(static_cast<int>(std::lround(fx1)) - a.x0 + l.leftEdge,
                    static_cast<int>(std::lround(fy1)) - a.y0 + l.contentTop);
    const QPoint p2(static_cast<int>(std::lround(fx2)) - a.x0 + l.leftEdge,
                    static_cast<int>(std::lround(fy2)) - a.y0 + l.contentTop);
    if (!NonNegative(p1) || !NonNegative(p2))
        return std::nullopt;
    return QLine(p1, p2);
}

} // namespace

std::optional<PageMapping> MapToPage(const PageLayout& layout, int x1, int y1, int x2, int y2) {
    if (!layout.HasPages())
        return std::nullopt;
    const auto first = MapPoint(layout, x1, y1);
    const auto second = MapPoint(layout, x2, y2);
    if (!first || !second)
        return std::nullopt;
    return PageMapping{*first, *second};
}

std::optional<QPoint> PlaceText(const PageLayout& layout, bool printing, int x, int y) {
    if (!printing)
        return ScreenPoint(layout, x, y);
    const auto m = MapToPage(layout, x, y, x, y);
    if (!m || m->first.page != layout.currentPage)
        return std::nullopt;
    return m->first.device;
}

std::optional<QRect> PlaceFill(const PageLayout& layout, bool printing, int x, int y, int width,
                               int height) {
    // A negative size flips the origin: x 100 with width -40 becomes x 60 with width 40.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    if (!printing)
        return QRect(ScreenPoint(layout, x, y), QSize(width, height));
    if (!layout.HasPages())
        return std::nullopt;
    // Across page columns the rectangle is cut at the page edges; down the pages it stays with the
    // page row of its origin, as the text of its row does.
    const PageArea a = CurrentArea(layout);
    const int from = std::max(x, a.x0);
    const int to = std::min(x + width, a.x1);
    if (from >= to)
        return std::nullopt;
    // Mapping at from, not x, puts a bar that began on an earlier page column at this column's
    // left edge; its y must still fall on the current page row.
    const auto origin = MapToPage(layout, from, y, from, y);
    if (!origin || origin->first.page != layout.currentPage)
        return std::nullopt;
    const QPoint at = origin->first.device;
    // Example with pageWidth 1000 and a bar from 800, width 1500: columns 1 and 2 run to the paper
    // edge, while column 3 fills 2000 to 2300, that is 300 pixels.
    if (x + width > a.x1) {
        // It continues on the next page column: like the texts on it, it runs on to the paper's
        // edge, so a heading that overflows into the margin keeps its bar.
        return QRect(at, QSize(std::max(layout.deviceWidth, layout.rightEdge) - at.x(), height));
    }
    return QRect(at, QSize(to - from, height));
}

std::optional<QRect> PlaceRect(const PageLayout& layout, bool printing, int x1, int y1, int x2,
                               int y2) {
    QPoint p1, p2;
    if (!printing) {
        p1 = ScreenPoint(layout, x1, y1);
        p2 = ScreenPoint(layout, x2, y2);
    } else {
        const auto m = MapToPage(layout, x1, y1, x2, y2);
        if (!m || m->first.page != layout.currentPage || m->second.page != layout.currentPage)
            return std::nullopt;
        p1 = m->first.device;
        p2 = m->second.device;
    }
    // The size is p2 minus p1, so the second corner lies just outside the rectangle; corners given
    // in reverse produce a negative size.
    return QRect(p1, QSize(p2.x() - p1.x(), p2.y() - p1.y()));
}

std::optional<QLine> PlaceLine(const PageLayout& layout, bool printing, int x1, int y1, int x2,
                               int y2) {
    if (!printing)
        return QLine(ScreenPoint(layout, x1, y1), ScreenPoint(layout, x2, y2));
    auto m = MapToPage(layout, x1, y1, x2, y2);
    if (!m)
        return std::nullopt;
    if (m->first.page == m->second.page) {
        if (m->first.page != layout.currentPage)
            return std::nullopt;
        return QLine(m->first.device, m->second.device);
    }
    const int column = layout.CurrentColumn();
    const int row = layout.CurrentRow();
    // A horizontal line stays in one page row. The swap puts its left end first so the pieces run
    // left to right, and checking the first end's row suffices because both ends share y.
    if (y1 == y2) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(m->first, m->second);
        }
        if (row != m->first.row)
            return std::nullopt;
        const AxisPiece piece = PieceAlong(column, m->first.column, m->second.column, x2,
                                           layout.pageWidth, m->first.device.x(),
                                           m->second.device.x(), layout.leftEdge, layout.rightEdge);
        const int y = m->first.device.y();
        if (!piece.onPage || piece.from < 0)
            return std::nullopt;
        return QLine(piece.from, y, piece.to, y);
    }
    if (x1 == x2) {
        if (y1 > y2) {
            std::swap(y1, y2);
            std::swap(m->first, m->second);
        }
        // This mirrors the horizontal case: one page column, with pieces running down between
        // contentTop and contentBottom.
        if (column != m->first.column)
            return std::nullopt;
        const AxisPiece piece =
            PieceAlong(row, m->first.row, m->second.row, y2, layout.pageHeight, m->first.device.y(),
                       m->second.device.y(), layout.contentTop, layout.contentBottom);
        const int x = m->first.device.x();
        if (!piece.onPage || piece.from < 0)
            return std::nullopt;
        return QLine(x, piece.from, x, piece.to);
    }
    return PlaceSlantedLine(layout, x1, y1, x2, y2);
}

QPoint HeaderPosition(const PageLayout& layout, bool printing, int textWidth) {
    const int across = printing ? layout.deviceWidth : layout.logicalWidth;
    // Example: deviceWidth 4800 and a 1000-wide text give x = 2400 - 500 = 1900.
    return QPoint(across / 2 - textWidth / 2, layout.headerLine);
}

QPoint FooterPosition(const PageLayout& layout, bool printing, int textWidth) {
    const int across = printing ? layout.deviceWidth : layout.logicalWidth;
    return QPoint(across / 2 - textWidth / 2, layout.footerLine);
}
