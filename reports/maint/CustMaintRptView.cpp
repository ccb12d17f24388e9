/*
 * Sets up the generic maintenance view for the history report. Read goes to ReadMaintHistory, and
 * Columns places the columns from sample text widths in the surface's font.
 */
#include "reports/maint/CustMaintRptView.h"

#include "reports/maint/MaintHistoryReport.h"

using maint::MaintColumn;

bool CCustMaintRptView::Configure(const maint::SqlQuery& query, const QString& title) {
    return SetReport(query, title);
}

maint::MaintReportModel CCustMaintRptView::Read(const maint::SqlQuery& query) const {
    return maint::ReadMaintHistory(query, Units());
}

// Indent, item name and count are offsets from the indent width xi, not from the date column.
// Date, distance and time are running sums of sample widths.
CMaintRptView::ColumnPlaces CCustMaintRptView::Columns(const IReportSurface& surface) const {
    auto w = [&](const char* sample) { return surface.TextWidth(QString::fromLatin1(sample)); };
    const int xi = w("1234");
    const int x1 = w("Component Text       12/31/9999");
    const int x2 = x1 + w("  999999.99 mi");
    const int x3 = x2 + w(" 9999:99:99 hrs");
    ColumnPlaces places;
    places[size_t(MaintColumn::Date)] = {x1, true};
    places[size_t(MaintColumn::Distance)] = {x2, true};
    places[size_t(MaintColumn::Time)] = {x3, true};
    places[size_t(MaintColumn::Indent)] = {xi, false};
    places[size_t(MaintColumn::ItemName)] = {xi + w("Cassette9012"), false};
    places[size_t(MaintColumn::Count)] = {xi + w("---------1-----"), false};
    return places;
}
