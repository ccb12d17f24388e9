/*
 * Builds the Service Due table from the rows db::ReadServiceDue returns and draws it a band at a
 * time. Read must come first: it fills the rows, one text list per row, the longest text of each
 * column and, for an empty list, a note. Measure turns the headings and those longest texts into
 * column edges, which Draw then uses. Draw paints a heading line on each page that starts in the
 * band, then the rows or the note. RowAt maps a y below the heading line back to a row index.
 */
#include "reports/due/ServiceDueReport.h"

#include "core/UnitPrefs.h"
#include "reports/page/ReportTable.h"

#include <algorithm>

namespace {

// "since / interval", or the value alone when that interval is not used; "-" for a value that
// cannot be told (the days since no service date).
QString Pair(const QString& since, const QString& every) {
    // An empty interval text means that interval is not used. So Pair("12", "") gives "12" and
    // Pair("", "90") gives "- / 90".
    if (every.isEmpty())
        return since;
    return QStringLiteral("%1 / %2").arg(since.isEmpty() ? QStringLiteral("-") : since, every);
}

// Ok falls out of the switch to the green at the end, as does any value outside the three cases.
QColor StatusColor(db::DueStatus status) {
    switch (status) {
    case db::DueStatus::Overdue:
        return {200, 0, 0};
    case db::DueStatus::DueSoon:
        return {230, 140, 0};
    case db::DueStatus::Ok:
        break;
    }
    return {0, 150, 0};
}

} // namespace

bool CServiceDueReport::Read(const QSqlDatabase& db, int today, const CUnitPrefs& units,
                             QString* error) {
    m_cells.clear();
    // The heading is rebuilt on each read, so the distance column shows the unit chosen at that
    // moment.
    m_heading = {QStringLiteral("Item Type"),
                 QStringLiteral("Item"),
                 QStringLiteral("Component"),
                 QStringLiteral("Serviced"),
                 QStringLiteral("Distance / Interval (%1)").arg(units.UnitLabel(kUnitDistance)),
                 QStringLiteral("Riding Time / Interval"),
                 QStringLiteral("Days / Interval"),
                 QStringLiteral("Used"),
                 QStringLiteral("Projected Due"),
                 QStringLiteral("Status")};
    // On a failed read the rows are dropped, so no partial list is drawn. The cells, samples and
    // note are still rebuilt from the empty list, so the note is what shows.
    const bool read = db::ReadServiceDue(db, today, &m_rows, error);
    if (!read)
        m_rows.clear();
    for (const db::ServiceDueRow& row : m_rows) {
        const db::DueTexts t = db::DueRowTexts(row, units);
        // Cells follow the Column order. The three Pair cells join a value with its interval, and
        // t.used is the text drawn beside the bar.
        m_cells.append({t.itemType, t.item, t.component, t.serviced,
                        Pair(t.distance, t.everyDistance), Pair(t.time, t.everyTime),
                        Pair(t.days, t.everyDays), t.used, t.projected, t.status});
    }
    // Each column is as wide as its longest text: measuring those alone keeps a drawing pass as
    // cheap for a long list as for a short one.
    m_samples = QStringList(kColumnCount);
    // The comparison is by character count. On a tie the earlier row's text stays as the sample.
    for (const QStringList& cells : m_cells)
        for (int c = 0; c < kColumnCount; ++c)
            if (cells[c].size() > m_samples[c].size())
                m_samples[c] = cells[c];
    // Draw lays the note out as a single line in place of the rows.
    m_note = m_rows.empty() ? QStringLiteral("No component has a service interval. Set them "
                                             "with Service Intervals in the Bike Setup menu.")
                            : QString();
    // Returns whether the database read succeeded; even on false the report can be drawn.
    return read;
}

// Each column is as wide as the larger of its heading and its longest text, with a two-space gap
// after it, and x holds the running left edges. With widths 50 and 80 and a gap of 10, the first
// two edges are 0 and 60.
CServiceDueReport::Geometry CServiceDueReport::Measure(const IReportSurface& surface) const {
    const int gap = surface.TextWidth(QStringLiteral("  "));
    Geometry g;
    // The bar is one and a half times the width of "100%".
    g.barWidth = surface.TextWidth(QStringLiteral("100%")) * 3 / 2;
    QList<int> widths;
    for (int c = 0; c < kColumnCount; ++c)
        widths.append(surface.TextWidth(m_heading.value(c)));
    // The per cent beside the bar passes 999 % on a component long overdue.
    widths[kUsed] =
        std::max({widths[kUsed], g.barWidth + surface.TextWidth(QStringLiteral("  999%")),
                  g.barWidth + surface.TextWidth(QStringLiteral("  ") + m_samples.value(kUsed))});
    for (int c = 0; c < kColumnCount; ++c)
        if (c != kUsed)
            widths[c] = std::max(widths[c], surface.TextWidth(m_samples.value(c)));
    int x = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        g.x.append(x);
        x += widths[c] + gap;
    }
    // The trailing gap is removed, so right is the right edge of the last column.
    g.right = x - gap;
    return g;
}

int CServiceDueReport::Draw(const CReportCanvas& canvas, IReportSurface& surface, int top,
                            int bottom) const {
    const PageLayout& layout = canvas.Layout();
    const Geometry g = Measure(surface);
    // The line height is kept at least 1. The page height is passed only when printing and is 0
    // otherwise.
    const TableLines lines{std::max(layout.lineHeight, 1), layout.printer ? layout.pageHeight : 0};
    const int textHeight = surface.Metrics().height;
    // With a note there is one line to lay out instead of the row count.
    const qint64 count = m_note.isEmpty() ? qint64(m_rows.size()) : 1;
    const qint64 lastPage = lines.PageOf(std::max<qint64>(count - 1, 0));
    for (qint64 page = 0; page <= lastPage; ++page) {
        const qint64 y = page * lines.pageHeight;
        // A page's heading line is drawn only when its y lies in [top, bottom), the same rule the
        // rows follow.
        if (y < top || y >= bottom)
            continue;
        // The blue bar is filled only when the canvas returns a rectangle for it.
        if (const auto bar = canvas.FillRectAt(0, int(y), g.right, textHeight, surface))
            surface.FillRect(*bar, CReportTable::kHeadingBar);
        surface.SetTextColor(CReportTable::kHeadingText);
        for (int c = 0; c < kColumnCount; ++c)
            canvas.TextAt(g.x[c], int(y), m_heading[c], surface);
    }
    surface.SetTextColor(CReportTable::kRowText);
    // Only rows whose lines start inside the band are visited.
    const auto [from, to] = lines.RowsIn(count, top, bottom);
    for (qint64 i = from; i < to; ++i) {
        const int y = int(lines.RowY(i));
        if (!m_note.isEmpty()) {
            canvas.TextAt(0, y, m_note, surface);
            continue;
        }
        const db::ServiceDueRow& row = m_rows[size_t(i)];
        const QStringList& cells = m_cells[i];
        for (int c = 0; c < kColumnCount; ++c)
            if (c != kUsed)
                canvas.TextAt(g.x[c], y, cells[c], surface);
        // A negative share skips both the bar and the per cent, leaving the Used column blank for
        // that row.
        if (row.used < 0.0)
            continue;
        // The bar: its outline, filled as far as the share used (full beyond 100 %).
        const int barTop = y + textHeight / 4, barHeight = std::max(textHeight / 2, 2);
        // With barWidth 60, a share of 0.5 fills 30. A share of 2.3 is capped at 1.0 and fills all
        // 60.
        const int filled = int(g.barWidth * std::min(row.used, 1.0));
        if (const auto fill = canvas.FillRectAt(g.x[kUsed], barTop, filled, barHeight, surface))
            surface.FillRect(*fill, StatusColor(row.status));
        // The outline is drawn after the fill with no brush, so it frames the fill without
        // covering it.
        surface.SetPenColor(Qt::black);
        surface.SetBrush(std::nullopt);
        if (const auto outline = canvas.RectOnPage(g.x[kUsed], barTop, g.x[kUsed] + g.barWidth,
                                                   barTop + barHeight, surface))
            surface.DrawRect(*outline);
        // The text starts two spaces past the bar, which is the room Measure reserved for it.
        canvas.TextAt(g.x[kUsed] + g.barWidth + surface.TextWidth(QStringLiteral("  ")), y,
                      cells[kUsed], surface);
    }
    return int(lines.Bottom(count));
}

// The first line is the heading, so y maps to row (y - lineHeight) / lineHeight. With lineHeight
// 20, y 45 gives row 1. Any y under 20, or past the last row, gives -1.
int CServiceDueReport::RowAt(int y, int lineHeight) const {
    if (lineHeight <= 0 || y < lineHeight)
        return -1;
    const qint64 row = (y - lineHeight) / lineHeight;
    return row < qint64(m_rows.size()) ? int(row) : -1;
}
