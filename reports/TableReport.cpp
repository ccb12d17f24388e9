/*
 * Holds a table report's texts and draws them. Read clears the texts, sets the heading and lets
 * the subclass's Build fill the lines. Draw lays the heading and each line out on the columns that
 * Measure gives, and writes only the lines that start inside the requested band. EdgesAfter builds
 * column edges from sample widths, and the ReportCells functions format cell texts in the user's
 * display units.
 */
#include "reports/TableReport.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "reports/ReportTable.h"

#include <algorithm>

// Indexes the lines from m_lines first and then the extra rows, so index LineCount() is m_rows[0].
// An index out of range gives an empty row.
QStringList TableText::Row(qsizetype i) const {
    const qsizetype lines = LineCount();
    if (i < 0 || i >= RowCount())
        return {};
    return i < lines ? m_lines->Line(i) : m_rows[i - lines];
}

QList<QStringList> TableText::Rows() const {
    QList<QStringList> rows;
    rows.reserve(RowCount());
    for (qsizetype i = 0; i < RowCount(); ++i)
        rows.append(Row(i));
    return rows;
}

bool CTableReport::Read(const ReportSource& source, QString* error) {
    // Clearing first keeps lines of an earlier read from surviving a failed or shorter one. The
    // heading is set before Build, which expects it to be there already.
    m_text = TableText();
    m_text.heading = Heading();
    return Build(source, m_text, error);
}

TimeSwitches CTableReport::Times(const CAppState& state) {
    return {state.IsUsed(kUseDateTime), state.IsUsed(kUseRidingTime)};
}

int CTableReport::Draw(const CReportCanvas& canvas, IReportSurface& surface, int y, int top,
                       int bottom) const {
    const TableGeometry g = Measure(surface);
    const int lineHeight = std::max(canvas.Layout().lineHeight, 1);
    // Cells beyond the measured columns are dropped. A right-aligned cell starts its own width to
    // the left of the column's edge.
    auto row = [&](const QStringList& cells, int rowY) {
        const qsizetype n = std::min(cells.size(), g.columns.size());
        for (qsizetype i = 0; i < n; ++i) {
            const TableColumn& c = g.columns[i];
            const int x = c.left ? c.x : c.x - surface.TextWidth(cells[i]);
            canvas.TextAt(x, rowY, cells[i], surface);
        }
    };
    // The heading row and its bar are drawn only when y itself lies in the band; the lines below
    // are chosen separately.
    if (y >= top && y < bottom) {
        if (const auto bar =
                canvas.FillRectAt(g.left, y, g.right - g.left, surface.Metrics().height, surface))
            surface.FillRect(*bar, CReportTable::kHeadingBar);
        surface.SetTextColor(CReportTable::kHeadingText);
        row(m_text.heading, y);
    }
    surface.SetTextColor(CReportTable::kRowText);
    // The lines from the first that starts in the band to the last that does.
    const qint64 firstY = qint64(y) + lineHeight;
    const qint64 count = m_text.RowCount();
    const qint64 from =
        std::clamp<qint64>((qint64(top) - firstY + lineHeight - 1) / lineHeight, 0, count);
    const qint64 to =
        std::clamp<qint64>((qint64(bottom) - firstY + lineHeight - 1) / lineHeight, 0, count);
    for (qint64 i = from; i < to; ++i)
        row(m_text.Row(i), static_cast<int>(firstY + i * lineHeight));
    // The answer counts every line, drawn or not, so callers get the table's full height whatever
    // band they asked for.
    return static_cast<int>(firstY + count * lineHeight);
}

// With a first edge of 10, a gap 5 wide and samples 30 and 40 wide, the edges are 10, 45 and 90.
QList<int> EdgesAfter(int first, const IReportSurface& surface, const QString& gap,
                      const QStringList& samples) {
    QList<int> edges{first};
    const int z = surface.TextWidth(gap);
    for (const QString& s : samples)
        edges.append(edges.last() + z + surface.TextWidth(s));
    return edges;
}

namespace ReportCells {

QString Distance(const CUnitPrefs& units, double miles) {
    return QString::asprintf("%.2f ", units.ToDisplay(miles, kUnitDistance)) +
           units.UnitLabel(kUnitDistance);
}

QString AverageDistance(const CUnitPrefs& units, double miles, int rides, const QString& none) {
    // With no rides there is no division; the none text is followed directly by the unit label,
    // with no space added.
    if (rides <= 0)
        return none + units.UnitLabel(kUnitDistance);
    return QString::asprintf("%.2f ", units.ToDisplay(miles, kUnitDistance) / rides) +
           units.UnitLabel(kUnitDistance);
}

QString Elevation(const CUnitPrefs& units, double feet) {
    return DisplayText(units.ToDisplay(feet, kUnitElevation), 0) + QLatin1Char(' ') +
           units.UnitLabel(kUnitElevation);
}

QString Time(const CUnitPrefs& units, qint64 seconds) {
    // A negative span is shown as zero.
    return CDateTimeUtil::FormatSpan(TimeSpan::FromSeconds(std::max<qint64>(seconds, 0))) +
           QLatin1Char(' ') + units.UnitLabel(kUnitTime) + QLatin1Char('s');
}

QString Speed(const CUnitPrefs& units, double miles, qint64 seconds) {
    const QString unit = units.UnitLabel(kUnitBikeSpeed);
    if (seconds <= 0)
        return QStringLiteral("0 ") + unit;
    // Miles over hours: 30 miles in 7200 seconds gives 15 mph, which is then converted to the
    // display unit.
    const double mph = miles / (static_cast<double>(seconds) / 3600.0);
    return DisplayText(units.ToDisplay(mph, kUnitBikeSpeed)) + QLatin1Char(' ') + unit;
}

QString Count(qint64 n) {
    return QString::number(n);
}

} // namespace ReportCells
