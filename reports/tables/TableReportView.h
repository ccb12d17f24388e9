#pragma once
// The window of a table report (period tables, distances, bike and course statistics) on a
// CStatsGenericReportDoc. The view owns the report's model: it reads the database when the report
// opens (RefreshReport), on "&Refresh View" (32868), on a program-wide refresh and before
// printing; painting and printing draw only the model's texts, the title centred on the header
// line above the table. Print jobs start in landscape, where the tables fit the paper's width.

#include "reports/page/RkScrollView.h"
#include "reports/stats/ReportRequest.h"
#include "reports/tables/TableReport.h"

#include <memory>

class CStatsGenericReportDoc;
class CUnitPrefs;

class CTableReportView final : public CRkScrollView {
    Q_OBJECT
public:
    // Each reading opens a record object of its own. Everything given outlives the view.
    CTableReportView(CStatsGenericReportDoc& document, const CAppState& state,
                     const CUnitPrefs& units, std::unique_ptr<CTableReport> report,
                     QWidget* parent = nullptr);
    ~CTableReportView() override;

    // What the report shows: the window title, heading, rides, kind and no-rides text of a
    // request, which also lets the window follow the current cyclist. The next reading uses it.
    void SetRequest(const TableReportRequest& request);
    const TableReportRequest& Request() const { return m_request; }
    // Parts of a request, for a view set up piece by piece.
    void SetReportTitle(const QString& title) { m_request.reportTitle = title; }
    QString ReportTitle() const { return m_request.reportTitle; }
    void SetRideSelection(const RideSelection& selection);
    void SetReportKind(int kind) { m_report->SetKind(kind); }
    const CTableReport& Report() const { return *m_report; }

    // A report of one cyclist's rides becomes the same report for the cyclist given; true when
    // it changed, and the program's refresh then reads it again.
    bool ShowCyclist(qint32 id, const QString& name) override;

    // Reads the database and redraws. A read failure is reported once with the database's
    // message; the lines read before it stay. False on failure.
    bool RefreshReport();
    void Recompute() override { Read(); }

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;
    // The tables are wider than a portrait page: they print across the paper.
    std::optional<QPageLayout::Orientation> PrintOrientation() const override {
        return QPageLayout::Landscape;
    }

protected:
    void OnDraw(IReportSurface& surface) override;

private:
    bool Read();

    const CUnitPrefs& m_units;
    std::unique_ptr<CTableReport> m_report;
    TableReportRequest m_request;
};
