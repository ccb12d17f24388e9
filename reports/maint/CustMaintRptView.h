#pragma once
// The maintenance history report (see MaintHistoryReport.h), on screen and on paper. Columns:
// component at 0; date, distance and time ending at the widths of "Component Text 12/31/9999", then
// "  999999.99 mi" and " 9999:99:99 hrs" more; the entry's details indented by "1234", the item's
// name after "Cassette9012" and a count after "---------1-----" of that indent.

#include "reports/maint/MaintRptView.h"

class CCustMaintRptView : public CMaintRptView {
    Q_OBJECT
public:
    using CMaintRptView::CMaintRptView;

    // Sets the report up for the log entries the query selects, and reads it.
    bool Configure(const maint::SqlQuery& query, const QString& title);

protected:
    maint::MaintReportModel Read(const maint::SqlQuery& query) const override;
    ColumnPlaces Columns(const IReportSurface& surface) const override;
};
