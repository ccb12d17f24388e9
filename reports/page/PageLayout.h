#pragma once
// The page layout of a report: where the header, the content and the footer of a page lie on the
// surface being drawn (screen, printer or preview page), how large one page's share of the logical
// drawing is, and how many pages the whole drawing needs. Pure arithmetic in device pixels, so
// every rule is testable without a printer.

#include "core/AppState.h"

#include <QSize>

// How a report view sizes its whole logical drawing. Widths and heights are counted in lines of
// the report font (L) unless the width is marked as plain units; a height of 0 lines means the
// drawing grows with its table: H(R) = 30 L while R < 31 L, otherwise R + 2 L, where R is the y
// just below the last table row of the previous drawing pass. On screen the footer line and the
// scroll height sit the given number of lines below H.
struct LogicalSizeRule {
    int width = 0;
    bool widthInLines = true;
    int heightLines = 0; // 0: grows with the table, H(R)
    int screenFooterLines = 0;
    int screenScrollLines = 0;

    int Width(int lineHeight) const { return widthInLines ? width * lineHeight : width; }
    int Height(int lineHeight, int lastRowBottom) const;
};

// The logical sizes of the report views.
namespace ReportSizes {
inline constexpr LogicalSizeRule kCalendar{57, true, 31, 0, 2};
inline constexpr LogicalSizeRule kRiderStatistics{38, true, 32, 0, 2}; // lifetime and yearly
inline constexpr LogicalSizeRule kPlotData{365, false, 28, 0, 5};
inline constexpr LogicalSizeRule kBikeStatistics{57, true, 0, 1, 2};
inline constexpr LogicalSizeRule kMonthlyAllYears{65, true, 0, 1, 2};
// Period tables by months and by years, distances, courses, ride lists, maintenance reports.
inline constexpr LogicalSizeRule kTable{47, true, 0, 1, 2};
inline constexpr LogicalSizeRule kChart{47, true, 30, 1, 2};
} // namespace ReportSizes

// R, the y just below the last table row of the previous drawing pass, with the line height of the
// surface it was measured on. A pass on the screen followed by a print job measures R in other
// units than the printer's, so R is carried over in lines rather than in pixels.
struct TableExtent {
    int bottom = 0;
    int lineHeight = 0; // 0: measured in the units of the surface being laid out

    int On(int targetLineHeight) const;
};

// The text metrics of the report font on the surface.
struct FontMeasure {
    int height = 0;           // text-metric height
    int externalLeading = 0;  // space the font asks for between lines
    int averageCharWidth = 0; // only bounds the smallest page
};

struct LayoutInput {
    FontMeasure font;
    QSize device;         // printable area in pixels
    QSize pixelsPerInch;  // horizontally, vertically
    Margins margins;      // in inches
    bool printer = false; // printer or preview rather than screen
    LogicalSizeRule size;
    TableExtent lastRows; // R of the previous drawing pass
};

// The page range a print job offers: 1 .. pages across x pages down.
struct PrintInfo {
    int minPage = 1;
    int maxPage = 1;
};

// Every value in device units of the surface the layout was computed for.
struct PageLayout {
    // Margins that leave less than this still give a page of this size, so the page count stays
    // finite and every mapping well defined; such a page runs into the margins.
    static constexpr int kMinPageChars = 10; // average characters across
    static constexpr int kMinPageLines = 2;  // lines down

    int charHeight = 0; // h
    int lineHeight = 0; // L = h + external leading
    int deviceWidth = 0;
    int deviceHeight = 0;
    int topOffset = 0;
    int headerLine = 0;
    int contentTop = 0;
    int bottomEdge = 0;
    int footerLine = 0;
    int contentBottom = 0;
    int leftEdge = 0;
    int rightEdge = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int logicalWidth = 50;  // W, also the horizontal scroll range
    int logicalHeight = 50; // H
    int scrollHeight = 50;  // the vertical scroll range: H on paper, the view's own rule on screen
    int pagesAcross = 0;
    int pagesDown = 0;
    int currentPage = 0; // the page being printed, from 1
    bool printer = false;

    static PageLayout Compute(const LayoutInput& in);

    int PageCount() const { return pagesAcross * pagesDown; }
    // The page column and row of the current page (pages run down the first column first).
    int CurrentColumn() const;
    int CurrentRow() const;
    // True when pages can be mapped at all (a layout was computed).
    bool HasPages() const { return pageWidth > 0 && pageHeight > 0 && pagesDown > 0; }
};
