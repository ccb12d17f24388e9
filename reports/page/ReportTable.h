#pragma once
// The look shared by the table reports: every cell right-aligned at its column's right edge,
// heading rows in white on a blue bar one text height tall, other rows in black, and each row
// moving the report's current y down one line.

#include "reports/page/ReportCanvas.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <utility>

class CReportTable {
public:
    static inline const QColor kHeadingBar{0, 0, 255};
    static inline const QColor kHeadingText{255, 255, 255};
    static inline const QColor kRowText{0, 0, 0};

    // Right edges from the widths, in the selected font, of each column's widest sample text,
    // each column followed by the spacer: column i ends after samples 0..i and i + 1 spacers.
    static QList<int> RightEdgesFromSamples(int leftX, const QStringList& samples,
                                            const QString& spacer, const IReportSurface& surface);

    // A table from its left x and its columns' right edges; the heading bar is barHeight tall.
    CReportTable(int leftX, const QList<int>& rightEdges, int barHeight);
    // A table measured from sample texts on the surface, with the report font selected.
    CReportTable(int leftX, const QStringList& samples, const QString& spacer,
                 const IReportSurface& surface);

    int Left() const { return m_left; }
    int Right() const { return m_rightEdges.isEmpty() ? m_left : m_rightEdges.last(); }
    const QList<int>& RightEdges() const { return m_rightEdges; }

    // Draws one row at y and moves y down one line; cells beyond the last column are left out.
    void DrawRow(const CReportCanvas& canvas, IReportSurface& surface, int& y,
                 const QStringList& cells, bool heading) const;

private:
    int m_left;
    QList<int> m_rightEdges;
    int m_barHeight;
};

// Where the lines of a table stand, from y = 0: a heading line, then its rows one line apart. On
// paper every page begins with the heading again and holds as many whole rows below it as fit, so
// a reader finds the column headings on each page and no row runs into the page's footer; on
// screen (no page height) the heading stands once, at the top.
struct TableLines {
    int lineHeight = 1;
    int pageHeight = 0; // 0: one unbroken run

    // The rows below each page's heading; 0 without pages.
    qint64 RowsPerPage() const;
    // The y of a row (from 0), and the y just below the last of so many rows (below the heading
    // when there are none).
    qint64 RowY(qint64 row) const;
    qint64 Bottom(qint64 rows) const;
    // The page (from 0) a row stands on.
    qint64 PageOf(qint64 row) const;
    // The rows, of so many, whose lines start in [top, bottom): from first up to, not including,
    // second.
    std::pair<qint64, qint64> RowsIn(qint64 rows, qint64 top, qint64 bottom) const;

private:
    // The first row whose y is y or more.
    qint64 FirstRowFrom(qint64 y) const;
};
