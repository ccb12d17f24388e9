#pragma once
// The window of a chart: a pie, bar or line chart of one measure over the items of a report. The
// view holds the chart's parameters and reads its series once, when the launcher hands them over,
// and again when it follows a change of the current cyclist; "&Refresh View" (32868), painting and
// printing draw from that series. The chart fills its window, and on paper the page inside the
// margins (a print job is one landscape page); it is drawn straight onto the screen or the page,
// not mapped onto pages. The page layout only sets the scroll range.

#include "core/DocumentTemplate.h"
#include "reports/charts/ChartDrawing.h"
#include "reports/page/RkScrollView.h"
#include "reports/stats/ReportRequest.h"

#include <memory>

class CChartGraphReportDoc;
class CUnitPrefs;
class IProgramFrame;

inline const QString kChartGraphReportView = QStringLiteral("CChartGraphReportView");

class CChartGraphReportView final : public CRkScrollView {
    Q_OBJECT
public:
    // Each reading opens a record object of its own. Everything given outlives the view.
    CChartGraphReportView(CChartGraphReportDoc& document, const CAppState& state,
                          const CUnitPrefs& units, QWidget* parent = nullptr);
    ~CChartGraphReportView() override;

    // Takes the chart's parameters and reads its series from the selected rides. A read failure
    // is reported once with the database's message; the chart shows what was read. False on
    // failure.
    bool SetChart(const RideSelection& selection, const ChartParams& params);
    // The same from a report's request, which also lets the chart follow the current cyclist:
    // its heading (the chart's title), rides and no-rides text.
    bool SetChart(const TableReportRequest& request, const ChartParams& params);
    const ChartParams& Params() const { return m_params; }
    const ChartSeries& Series() const { return m_series; }

    // A chart of one cyclist's rides becomes the same chart for the cyclist given, read anew;
    // true when it changed.
    bool ShowCyclist(qint32 id, const QString& name) override;

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;
    // A chart is wider than tall, as is the paper across.
    std::optional<QPageLayout::Orientation> PrintOrientation() const override {
        return QPageLayout::Landscape;
    }

protected:
    void OnDraw(IReportSurface& surface) override;

private:
    // Where the chart's top left corner lies on the surface: the page margins on paper.
    QPoint Origin(const IReportSurface& surface) const;
    // The room the chart fills: the page inside the margins less a line at its foot on paper,
    // the window on screen less what the scroll range keeps to spare (a line across, three
    // down) and a line for rounding up to whole lines.
    QSize Room(const IReportSurface& surface) const;

    const CUnitPrefs& m_units;
    TableReportRequest m_request;
    ChartParams m_params;
    ChartSeries m_series;
};

// The factory of the chart windows; everything given outlives the documents.
ViewFactory ChartGraphReportFactory(const CAppState& state, const CUnitPrefs& units);
// Opens a chart window with the request's window title, hands it the chart and draws it; its
// document, or null when the window cannot be made.
CDocument* OpenChartReport(IProgramFrame& frame, const TableReportRequest& request,
                           const ChartParams& params);
