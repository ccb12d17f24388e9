#pragma once
// The window of a chart: a pie, bar or line chart of one measure over the items of a report. The
// view holds the chart's parameters and reads its series once, when the launcher hands them over;
// "&Refresh View" (32868), painting and printing draw from that series. The chart is drawn
// straight onto the screen or the page, not mapped onto pages: every printed page shows the whole
// chart, inside the page margins, so a print job is one page. The page layout only sets the
// scroll range.

#include "core/DocumentTemplate.h"
#include "reports/ChartDrawing.h"
#include "reports/RkScrollView.h"

#include <memory>

class CCranksheetSet;
class CChartGraphReportDoc;
class CUnitPrefs;
class IProgramFrame;

inline const QString kChartGraphReportView = QStringLiteral("CChartGraphReportView");

class CChartGraphReportView final : public CRkScrollView {
    Q_OBJECT
public:
    // rides: the shared Rides record object, opened for the reading and closed again; null makes
    // the view use a record object of its own. Everything given outlives the view.
    CChartGraphReportView(CChartGraphReportDoc& document, const CAppState& state,
                          const CUnitPrefs& units, CCranksheetSet* rides,
                          QWidget* parent = nullptr);
    ~CChartGraphReportView() override;

    // Takes the chart's parameters and reads its series from the selected rides. A read failure
    // is reported once with the database's message; the chart shows what was read. False on
    // failure.
    bool SetChart(const RideSelection& selection, const ChartParams& params);
    const ChartParams& Params() const { return m_params; }
    const ChartSeries& Series() const { return m_series; }

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;

protected:
    void OnDraw(IReportSurface& surface) override;

private:
    // Where the chart's top left corner lies on the surface: the page margins on paper.
    QPoint Origin(const IReportSurface& surface) const;

    const CUnitPrefs& m_units;
    std::unique_ptr<CCranksheetSet> m_ownRides;
    CCranksheetSet* m_rides;
    RideSelection m_selection;
    ChartParams m_params;
    ChartSeries m_series;
};

// The factory of the chart windows; everything given outlives the documents.
ViewFactory ChartGraphReportFactory(const CAppState& state, const CUnitPrefs& units,
                                    CCranksheetSet* rides);
// Opens a chart window with the window title, hands it the chart and draws it; its document, or
// null when the window cannot be made.
CDocument* OpenChartReport(IProgramFrame& frame, const QString& windowTitle,
                           const RideSelection& selection, const ChartParams& params);
