#pragma once
// The component maintenance report of one item type (see CompMaintReport.h), on screen and on
// paper. Columns: label at 0; date, distance and time ending at the widths of "Front Brake Cable
// 12/31/9999", then "  999999.99 mi" and " 9999:99:99 hrs" more; a tire's brand at the width of
// "---------1---------2---------3-----".

#include "db/ItemTypes.h"
#include "reports/maint/MaintRptView.h"

class CCompMaintRptView : public CMaintRptView {
    Q_OBJECT
public:
    using CMaintRptView::CMaintRptView;

    // Sets the report up for the items of the type that the query selects, and reads it.
    bool Configure(equip::ItemType type, const maint::SqlQuery& query, const QString& title);
    equip::ItemType ItemType() const { return m_type; }

protected:
    maint::MaintReportModel Read(const maint::SqlQuery& query) const override;
    ColumnPlaces Columns(const IReportSurface& surface) const override;

private:
    equip::ItemType m_type = equip::kBike;
};
