#pragma once
// What the two maintenance report views share: the report's query (SQL text and parameters) and
// title kept for the window's life, the lines read from the database when the report is set up,
// on "&Refresh View" (32868) and when the program refreshes its windows, and their drawing:
// the title centred on the header line, the column headings white on a blue bar, then the lines,
// each text in its column. Dates, distances and times end at their column's edge, so their digits
// line up; other texts start at theirs. The report is 47 lines wide and grows with its lines;
// printed, it takes the pages its texts reach, each page headed by the column headings.

#include "reports/maint/MaintReportModel.h"
#include "reports/maint/MaintReportQuery.h"
#include "reports/page/RkScrollView.h"

#include <array>

class CStatsGenericReportDoc;
class CUnitPrefs;

class CMaintRptView : public CRkScrollView {
    Q_OBJECT
public:
    CMaintRptView(CStatsGenericReportDoc& document, const CAppState& state, const CUnitPrefs& units,
                  QWidget* parent = nullptr);

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;
    // The program-wide refresh reads the report again.
    void Recompute() override { Reload(); }

    const maint::SqlQuery& Query() const { return m_query; }
    QString Title() const { return m_title; }
    const maint::MaintReportModel& Model() const { return m_model; }

    // Reads the report's lines again under a wait cursor and redraws; a database error is shown
    // once, and the lines read before it stay. False on an error. "&Refresh View" runs it.
    bool Reload();

protected:
    // Keeps the query and the title, titles the window and reads the report.
    bool SetReport(const maint::SqlQuery& query, const QString& title);
    virtual maint::MaintReportModel Read(const maint::SqlQuery& query) const = 0;

    struct ColumnPlace {
        int x = 0;
        bool rightAligned = false;
    };
    using ColumnPlaces = std::array<ColumnPlace, static_cast<size_t>(maint::MaintColumn::kCount)>;
    // The columns, measured in the report font selected on the surface.
    virtual ColumnPlaces Columns(const IReportSurface& surface) const = 0;

    void OnDraw(IReportSurface& surface) override;
    const CUnitPrefs& Units() const { return m_units; }

private:
    const CUnitPrefs& m_units;
    maint::SqlQuery m_query;
    QString m_title;
    maint::MaintReportModel m_model;
    QSize m_drawn; // how far right and down the texts of the last drawing pass reach
};
