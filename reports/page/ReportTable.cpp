/*
 * Measures and draws right-aligned table rows through the canvas. TableLines separately computes
 * where rows stand when every page repeats its heading line. RowY, PageOf, Bottom and RowsIn all
 * build on RowsPerPage, and RowsIn uses FirstRowFrom, so that drawing code can place rows and find
 * the range visible in a band.
 */
#include "reports/page/ReportTable.h"

#include <algorithm>

QList<int> CReportTable::RightEdgesFromSamples(int leftX, const QStringList& samples,
                                               const QString& spacer,
                                               const IReportSurface& surface) {
    QList<int> edges;
    // Example: leftX 100, samples "12" and "345", spacer " ", width 50 per character, gives edges
    // 250 and 450.
    const int space = surface.TextWidth(spacer);
    int x = leftX;
    for (const QString& sample : samples) {
        x += surface.TextWidth(sample) + space;
        edges.append(x);
    }
    return edges;
}

CReportTable::CReportTable(int leftX, const QList<int>& rightEdges, int barHeight)
    : m_left(leftX), m_rightEdges(rightEdges), m_barHeight(barHeight) {}

CReportTable::CReportTable(int leftX, const QStringList& samples, const QString& spacer,
                           const IReportSurface& surface)
    : CReportTable(leftX, RightEdgesFromSamples(leftX, samples, spacer, surface),
                   surface.Metrics().height) {}

void CReportTable::DrawRow(const CReportCanvas& canvas, IReportSurface& surface, int& y,
                           const QStringList& cells, bool heading) const {
    if (heading) {
        // The bar spans from the left edge to the last column's edge and is filled only when the
        // canvas places it.
        if (const auto bar = canvas.FillRectAt(m_left, y, Right() - m_left, m_barHeight, surface))
            surface.FillRect(*bar, kHeadingBar);
    }
    surface.SetTextColor(heading ? kHeadingText : kRowText);
    // Surplus cells are dropped, and missing cells leave their columns blank.
    const qsizetype columns = std::min(cells.size(), m_rightEdges.size());
    for (qsizetype i = 0; i < columns; ++i)
        canvas.TextAt(m_rightEdges[i] - surface.TextWidth(cells[i]), y, cells[i], surface);
    // Text colour is reset to black, so later drawing does not inherit white heading text.
    surface.SetTextColor(kRowText);
    y += canvas.Layout().lineHeight;
}

qint64 TableLines::RowsPerPage() const {
    if (pageHeight <= 0)
        return 0;
    return std::max<qint64>(pageHeight / std::max(lineHeight, 1) - 1, 1);
}

qint64 TableLines::RowY(qint64 row) const {
    const qint64 perPage = RowsPerPage();
    if (perPage == 0)
        return (row + 1) * lineHeight;
    return row / perPage * pageHeight + (row % perPage + 1) * lineHeight;
}

qint64 TableLines::Bottom(qint64 rows) const {
    // With no rows, the bottom is just below the heading line.
    return rows > 0 ? RowY(rows - 1) + lineHeight : lineHeight;
}

qint64 TableLines::PageOf(qint64 row) const {
    const qint64 perPage = RowsPerPage();
    return perPage == 0 ? 0 : row / perPage;
}

qint64 TableLines::FirstRowFrom(qint64 y) const {
    const qint64 line = std::max(lineHeight, 1);
    // The first of rows standing at line, 2 line, 3 line ... that stands at `within` or below.
    auto firstIn = [line](qint64 within) { return std::max<qint64>((within - 1) / line, 0); };
    const qint64 perPage = RowsPerPage();
    if (perPage == 0)
        return firstIn(y);
    if (y <= 0)
        return 0;
    // For y = 150: page 1, k = 49/20 = 2, so row 6 at 160. For y = 195, k = 4 reaches the next
    // page's first row, 8.
    const qint64 page = y / pageHeight;
    const qint64 k = firstIn(y - page * pageHeight);
    return k >= perPage ? (page + 1) * perPage : page * perPage + k;
}

std::pair<qint64, qint64> TableLines::RowsIn(qint64 rows, qint64 top, qint64 bottom) const {
    // Both ends are clamped to [0, rows] for bands beyond the table.
    return {std::clamp<qint64>(FirstRowFrom(top), 0, rows),
            std::clamp<qint64>(FirstRowFrom(bottom), 0, rows)};
}
