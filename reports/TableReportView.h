#pragma once
// The window of a table report (period tables, distances, bike and course statistics) on a
// CStatsGenericReportDoc. The view owns the report's model: it reads the database when the report
// opens (RefreshReport), on "&Refresh View" (32868), on a program-wide refresh and before
// printing; painting and printing draw only the model's texts, the title centred on the header
// line above the table. Print jobs start in landscape, where the tables fit the paper's width.

#include "reports/RkScrollView.h"
#include "reports/TableReport.h"

#include <memory>

class CCranksheetSet;
class CStatsGenericReportDoc;
class CUnitPrefs;

class CTableReportView final : public CRkScrollView {
    Q_OBJECT
public:
    // rides: the shared Rides record object, opened for each reading and closed again; null makes
    // the view use a record object of its own. Everything given outlives the view.
    CTableReportView(CStatsGenericReportDoc& document, const CAppState& state,
                     const CUnitPrefs& units, CCranksheetSet* rides,
                     std::unique_ptr<CTableReport> report, QWidget* parent = nullptr);
    ~CTableReportView() override;

    // What the report shows; the next reading uses it.
    void SetReportTitle(const QString& title) { m_title = title; }
    QString ReportTitle() const { return m_title; }
    void SetRideSelection(const RideSelection& selection) { m_report->SetSelection(selection); }
    void SetReportKind(int kind) { m_report->SetKind(kind); }
    const CTableReport& Report() const { return *m_report; }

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
    std::unique_ptr<CCranksheetSet> m_ownRides;
    CCranksheetSet* m_rides;
    std::unique_ptr<CTableReport> m_report;
    QString m_title;
};
