/*
 * Binds the generic maintenance view to one item type. Configure stores the type before calling
 * SetReport, so Read, which uses m_type, reads that type's table.
 */
#include "reports/maint/CompMaintRptView.h"

#include "reports/maint/CompMaintReport.h"

using maint::MaintColumn;

bool CCompMaintRptView::Configure(equip::ItemType type, const maint::SqlQuery& query,
                                  const QString& title) {
    m_type = type;
    return SetReport(query, title);
}

maint::MaintReportModel CCompMaintRptView::Read(const maint::SqlQuery& query) const {
    return maint::ReadCompMaintReport(m_type, query, Units());
}

// Each x adds a sample's width to the one before it, so date, distance and time end at running
// sums. The tire brand's x stands alone and its flag is false.
CMaintRptView::ColumnPlaces CCompMaintRptView::Columns(const IReportSurface& surface) const {
    auto w = [&](const char* sample) { return surface.TextWidth(QString::fromLatin1(sample)); };
    const int x1 = w("Front Brake Cable    12/31/9999");
    const int x2 = x1 + w("  999999.99 mi");
    const int x3 = x2 + w(" 9999:99:99 hrs");
    ColumnPlaces places;
    places[size_t(MaintColumn::Date)] = {x1, true};
    places[size_t(MaintColumn::Distance)] = {x2, true};
    places[size_t(MaintColumn::Time)] = {x3, true};
    places[size_t(MaintColumn::TireBrand)] = {w("---------1---------2---------3-----"), false};
    return places;
}
