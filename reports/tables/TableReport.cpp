/*
 * Implements the shared table report. Read rebuilds the texts from the database through the
 * subclass's Build, and Draw lays those texts out on a surface, page by page on a printer.
 * TableText serves its rows first from a line source formatted on demand and then from rows kept
 * as texts. SpreadTo and EdgesAfter work out column positions, and ReportCells formats cell values
 * in the user's display units.
 */
#include "reports/tables/TableReport.h"

#include "core/AppState.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "core/ValueTexts.h"
#include "reports/page/ReportTable.h"

#include <algorithm>

QStringList TableText::Row(qsizetype i) const {
    const qsizetype lines = LineCount();
    if (i < 0 || i >= RowCount())
        return {};
    // Indices below the line count come from the line source and the rest from the stored rows:
    // with 3 lines and 2 rows, i = 4 gives m_rows[1].
    return i < lines ? m_lines->Line(i) : m_rows[i - lines];
}

// Formats every line of the line source, so it costs the texts of the whole table, unlike Row.
QList<QStringList> TableText::Rows() const {
    QList<QStringList> rows;
    rows.reserve(RowCount());
    for (qsizetype i = 0; i < RowCount(); ++i)
        rows.append(Row(i));
    return rows;
}

bool CTableReport::Read(const ReportSource& source, QString* error) {
    // The texts and note are reset first, so lines and a note from an earlier reading never
    // survive this one.
    m_text = TableText();
    m_text.heading = Heading();
    m_note.clear();
    // Build reads through source.rides. If its count is unchanged afterwards, no ride was read and
    // the no-rides note is set. On failure the note stays empty.
    const qint64 before = source.rides.Count();
    if (!Build(source, m_text, error))
        return false;
    if (source.rides.Count() == before)
        m_note = m_noRidesText.isEmpty() ? QStringLiteral("No rides") : m_noRidesText;
    return true;
}

TimeSwitches CTableReport::Times(const CAppState& state) {
    return {state.IsUsed(kUseDateTime), state.IsUsed(kUseRidingTime)};
}

int CTableReport::Draw(const CReportCanvas& canvas, IReportSurface& surface, int top,
                       int bottom) const {
    const PageLayout& layout = canvas.Layout();
    TableGeometry g = Measure(surface);
    // Only on paper are the columns widened to the page; on screen the measured widths stand.
    if (layout.printer)
        g = SpreadTo(g, layout.pageWidth);
    // The line height is kept at 1 or more. A page height of 0 on screen means the lines run on
    // without page breaks.
    const TableLines lines{std::max(layout.lineHeight, 1), layout.printer ? layout.pageHeight : 0};
    auto row = [&](const QStringList& cells, int rowY) {
        // Cells beyond the measured columns are not drawn.
        const qsizetype n = std::min(cells.size(), g.columns.size());
        for (qsizetype i = 0; i < n; ++i) {
            const TableColumn& c = g.columns[i];
            // A right-aligned column's x is its right edge, so its text starts one text width to
            // the left of it.
            const int x = c.left ? c.x : c.x - surface.TextWidth(cells[i]);
            canvas.TextAt(x, rowY, cells[i], surface);
        }
    };
    // The note, when there is one, is the first line below the heading.
    const qint64 noteLines = m_note.isEmpty() ? 0 : 1;
    const qint64 count = noteLines + m_text.RowCount();
    // The half-open range of line indices (note included) whose lines start within [top, bottom).
    const auto [from, to] = lines.RowsIn(count, top, bottom);
    // The heading of every page with a line on it that the band shows; on screen, of the top.
    const qint64 lastPage = lines.PageOf(std::max<qint64>(count - 1, 0));
    for (qint64 page = 0; page <= lastPage; ++page) {
        // Each page's heading sits at a multiple of the page height; headings outside the band are
        // skipped.
        const qint64 y = page * lines.pageHeight;
        if (y < top || y >= bottom)
            continue;
        // The bar is filled only when the canvas yields a rectangle for it.
        if (const auto bar = canvas.FillRectAt(g.left, static_cast<int>(y), g.right - g.left,
                                               surface.Metrics().height, surface))
            surface.FillRect(*bar, CReportTable::kHeadingBar);
        surface.SetTextColor(CReportTable::kHeadingText);
        row(m_text.heading, static_cast<int>(y));
    }
    surface.SetTextColor(CReportTable::kRowText);
    for (qint64 i = from; i < to; ++i) {
        const int y = static_cast<int>(lines.RowY(i));
        // Index 0 is the note when there is one, so table rows are shifted by noteLines.
        if (i < noteLines)
            canvas.TextAt(g.left, y, m_note, surface);
        else
            row(m_text.Row(i - noteLines), y);
    }
    // The y below the last of all the lines, not only of those drawn, so the caller learns where
    // the whole table ends.
    return static_cast<int>(lines.Bottom(count));
}

TableGeometry SpreadTo(const TableGeometry& table, int width) {
    // Each right-aligned column takes an equal share of the extra room, counted cumulatively. With
    // right 600, width 800 and columns [left, right, right], extra is 200 over 2, giving offsets
    // 0, 100 and 200; the last column then ends at the new edge. qint64 keeps extra × passed from
    // overflowing.
    const int extra = width - table.right;
    qsizetype rightAligned = 0;
    for (const TableColumn& c : table.columns)
        rightAligned += c.left ? 0 : 1;
    if (extra <= 0 || rightAligned == 0)
        return table;
    TableGeometry spread = table;
    spread.right = width;
    qsizetype passed = 0;
    for (TableColumn& c : spread.columns) {
        passed += c.left ? 0 : 1;
        c.x += static_cast<int>(qint64(extra) * passed / rightAligned);
    }
    return spread;
}

QList<int> EdgesAfter(int first, const IReportSurface& surface, const QString& gap,
                      const QStringList& samples) {
    // The list has one more entry than there are samples. With first 10, a gap 5 wide and samples
    // 30 and 40 wide, the edges are 10, 45 and 90.
    QList<int> edges{first};
    const int z = surface.TextWidth(gap);
    for (const QString& s : samples)
        edges.append(edges.last() + z + surface.TextWidth(s));
    return edges;
}

namespace ReportCells {

QString Distance(const CUnitPrefs& units, double miles) {
    return core::DistanceWithUnit(miles, units);
}

QString AverageDistance(const CUnitPrefs& units, double miles, int rides, const QString& none) {
    // Without rides there is no average to divide out, so `none` stands in front of the unit.
    if (rides <= 0)
        return none + units.UnitLabel(kUnitDistance);
    return QString::asprintf("%.2f ", units.ToDisplay(miles, kUnitDistance) / rides) +
           units.UnitLabel(kUnitDistance);
}

QString Elevation(const CUnitPrefs& units, double feet) {
    // DisplayText is asked for 0 decimals here.
    return DisplayText(units.ToDisplay(feet, kUnitElevation), 0) + QLatin1Char(' ') +
           units.UnitLabel(kUnitElevation);
}

QString Time(const CUnitPrefs& units, qint64 seconds) {
    // A negative time shows as zero, and an 's' is appended to the time unit to make it plural.
    return core::ClockText(std::max<qint64>(seconds, 0)) + QLatin1Char(' ') +
           units.UnitLabel(kUnitTime) + QLatin1Char('s');
}

QString Speed(const CUnitPrefs& units, double miles, qint64 seconds) {
    const QString unit = units.UnitLabel(kUnitBikeSpeed);
    // A zero or negative time gives no speed, which avoids dividing by zero.
    if (seconds <= 0)
        return QStringLiteral("0 ") + unit;
    // Miles over hours: 30 miles in 5400 s is 1.5 h, so 20 mph before conversion to the display
    // unit.
    const double mph = miles / (static_cast<double>(seconds) / 3600.0);
    return DisplayText(units.ToDisplay(mph, kUnitBikeSpeed)) + QLatin1Char(' ') + unit;
}

QString Count(qint64 n) {
    return QString::number(n);
}

} // namespace ReportCells
