/*
 * Lays out a table as a left edge plus one right edge per column, and draws rows with each cell
 * right-aligned against its column's edge.
 */
#include "reports/ReportTable.h"

#include <algorithm>

QList<int> CReportTable::RightEdgesFromSamples(int leftX, const QStringList& samples,
                                               const QString& spacer,
                                               const IReportSurface& surface) {
    // Each edge adds one sample's width plus one spacer to the previous edge. With left 10, a
    // spacer 4 wide and samples 30 and 20 wide, the edges are 44 and 68.
    QList<int> edges;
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
        if (const auto bar = canvas.FillRectAt(m_left, y, Right() - m_left, m_barHeight, surface))
            surface.FillRect(*bar, kHeadingBar);
    }
    surface.SetTextColor(heading ? kHeadingText : kRowText);
    // Cells beyond the known edges are not drawn, and missing cells leave their columns empty.
    const qsizetype columns = std::min(cells.size(), m_rightEdges.size());
    for (qsizetype i = 0; i < columns; ++i)
        canvas.TextAt(m_rightEdges[i] - surface.TextWidth(cells[i]), y, cells[i], surface);
    // The row colour is restored so that later text drawn through the surface is not left in the
    // heading colour.
    surface.SetTextColor(kRowText);
    y += canvas.Layout().lineHeight;
}
