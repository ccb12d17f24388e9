/*
 * Turns the report font's metrics, the device size, the margins and a view's size rule into one
 * PageLayout of device-pixel positions and page counts. Compute places the header, content and
 * footer bands, widens a too-small page to its minimum, sizes the logical drawing from the rule
 * and the previous pass's table extent, and divides it into pages. CurrentColumn and CurrentRow
 * recover a page's column and row from the currentPage a caller sets.
 */
#include "reports/page/PageLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// A margin in pixels, the fraction dropped. A margin wider than the device leaves no page anyway,
// so the value is held within the device's size, which also keeps absurd entries from overflowing.
int MarginPixels(double inches, int pixelsPerInch, int deviceExtent) {
    // Example: 0.5 inch at 600 pixels per inch gives 300. A NaN or infinite product gives 0, and
    // clamping in double keeps the cast to int in range.
    const double pixels = std::trunc(inches * pixelsPerInch);
    if (!std::isfinite(pixels))
        return 0;
    const double limit = std::max(deviceExtent, 0);
    return static_cast<int>(std::clamp(pixels, -limit, limit));
}

} // namespace

int LogicalSizeRule::Height(int lineHeight, int lastRowBottom) const {
    if (heightLines > 0)
        return heightLines * lineHeight;
    // With L = 20: R = 500 lies below 620 and gives 600, while R = 700 gives 700 + 40 = 740.
    return lastRowBottom < 31 * lineHeight ? 30 * lineHeight : lastRowBottom + 2 * lineHeight;
}

int TableExtent::On(int targetLineHeight) const {
    if (lineHeight <= 0 || lineHeight == targetLineHeight)
        return bottom;
    // A bottom of 500 measured with L = 20 and laid out for L = 100 becomes 2500. The 64-bit
    // product keeps bottom × target from overflowing int.
    return static_cast<int>(static_cast<qint64>(bottom) * targetLineHeight / lineHeight);
}

PageLayout PageLayout::Compute(const LayoutInput& in) {
    PageLayout p;
    p.printer = in.printer;
    p.charHeight = in.font.height;
    p.lineHeight = in.font.height + in.font.externalLeading;
    const int L = p.lineHeight;
    p.deviceWidth = in.device.width();
    p.deviceHeight = in.device.height();

    if (in.printer) {
        const int px = in.pixelsPerInch.width();
        const int py = in.pixelsPerInch.height();
        p.topOffset = MarginPixels(in.margins.top, py, p.deviceHeight);
        // With L = 100 and a 300-pixel top margin, the header sits at 400 and content starts at
        // 700. The footer sits L above the bottom margin, and content stops 1.5 L above the
        // footer.
        p.headerLine = p.topOffset + L;
        p.contentTop = p.headerLine + 3 * L;
        p.bottomEdge = p.deviceHeight - MarginPixels(in.margins.bottom, py, p.deviceHeight);
        p.footerLine = p.bottomEdge - L;
        p.contentBottom = p.footerLine - (3 * L) / 2;
        p.leftEdge = MarginPixels(in.margins.left, px, p.deviceWidth);
        p.rightEdge = p.deviceWidth - MarginPixels(in.margins.right, px, p.deviceWidth);
    } else {
        p.topOffset = 0;
        p.headerLine = L;
        p.contentTop = p.headerLine + (3 * L) / 2;
        p.bottomEdge = p.deviceHeight;
        p.footerLine = p.bottomEdge - L;
        p.contentBottom = p.footerLine - (3 * L) / 2;
        p.leftEdge = L;
        p.rightEdge = p.deviceWidth;
    }

    p.pageWidth = p.rightEdge - p.leftEdge;
    p.pageHeight = p.contentBottom - p.contentTop;
    // The max with 1 keeps both minimums positive, so the page-count divisions below never divide
    // by zero, even for a zero-size font.
    const int minWidth = std::max(kMinPageChars * in.font.averageCharWidth, 1);
    const int minHeight = std::max(kMinPageLines * L, 1);
    if (p.pageWidth < minWidth) {
        p.pageWidth = minWidth;
        p.rightEdge = p.leftEdge + minWidth;
    }
    if (p.pageHeight < minHeight) {
        p.pageHeight = minHeight;
        p.contentBottom = p.contentTop + minHeight;
    }

    p.logicalWidth = in.size.Width(L);
    p.logicalHeight = in.size.Height(L, in.lastRows.On(L));
    p.scrollHeight = p.logicalHeight;
    if (!in.printer) {
        p.footerLine = p.logicalHeight + in.size.screenFooterLines * L;
        p.scrollHeight = p.logicalHeight + in.size.screenScrollLines * L;
    }

    // A drawing exactly one page wide still gets a second, empty page column.
    p.pagesAcross = p.logicalWidth / p.pageWidth + 1;
    p.pagesDown = p.logicalHeight / p.pageHeight + 1;
    return p;
}

int PageLayout::CurrentColumn() const {
    return pagesDown > 0 && currentPage > 0 ? (currentPage - 1) / pagesDown + 1 : 0;
}

int PageLayout::CurrentRow() const {
    return pagesDown > 0 && currentPage > 0 ? (currentPage - 1) % pagesDown + 1 : 0;
}
