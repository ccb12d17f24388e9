/*
 * Shows a chart in a scrolling window and on paper from a series read once and kept in the view.
 * SetChart stores the request and parameters, reads the series under a wait cursor and redraws;
 * ShowCyclist and OpenChartReport both go through it. ComputePageLayout first lays out the
 * margins, then draws the chart onto a measuring surface to learn its extent, then lays out again
 * with a size grown to hold it. OnDraw draws the same stored series, with only the origin and room
 * differing between screen and paper.
 */
#include "reports/charts/ChartGraphReportView.h"

#include "core/ProgramFrame.h"
#include "platform/Prompts.h"
#include "reports/charts/ChartGraphReportDoc.h"
#include "reports/page/MeasuringSurface.h"
#include "resources/Commands.h"

CChartGraphReportView::CChartGraphReportView(CChartGraphReportDoc& document, const CAppState& state,
                                             const CUnitPrefs& units, QWidget* parent)
    : CRkScrollView(document, state, parent), m_units(units) {
    // The series is read once; a refresh draws it again.
    AnswerCommand(kCmdReportRefresh, [&document] { document.RefreshReport(); });
}

CChartGraphReportView::~CChartGraphReportView() = default;

// Wraps the selection in a request carrying the chart's title and no-rides text, so both overloads
// share one reading path.
bool CChartGraphReportView::SetChart(const RideSelection& selection, const ChartParams& params) {
    TableReportRequest request;
    request.reportTitle = params.title;
    request.selection = selection;
    request.noRides = params.noRides;
    return SetChart(request, params);
}

bool CChartGraphReportView::SetChart(const TableReportRequest& request, const ChartParams& params) {
    m_request = request;
    m_params = params;
    // The request's heading always replaces the title in params; an empty no-rides text in the
    // request keeps the one from params.
    m_params.title = request.reportTitle;
    if (!request.noRides.isEmpty())
        m_params.noRides = request.noRides;
    // Cleared before reading, so after a failed read the chart shows only what this read produced.
    m_series = {};
    SetHeaderText(m_params.title);
    QString error;
    bool read = false;
    {
        platform::CWaitCursor wait;
        CReportRides rides;
        read = LoadChartSeries({rides, AppState(), m_units}, m_request.selection, m_params.kind,
                               m_params.measure, m_series, &error);
    }
    if (!read)
        platform::ShowError(error);
    // The chart fills its window as it is; a legend too long for it scrolls.
    Redraw();
    return read;
}

bool CChartGraphReportView::ShowCyclist(qint32 id, const QString& name) {
    TableReportRequest request = m_request;
    // FollowCyclist works on a copy: when it refuses, the stored request stays as it was and
    // nothing is read again.
    if (!request.FollowCyclist(id, name))
        return false;
    Document().SetTitle(request.windowTitle);
    // The answer is true once the request followed the cyclist, whatever the read gives.
    SetChart(request, m_params);
    return true;
}

QPoint CChartGraphReportView::Origin(const IReportSurface& surface) const {
    // On paper the chart starts at the left margin and the top offset; on screen at the view's own
    // origin.
    if (!surface.IsPrinter())
        return {};
    return {Layout().leftEdge, Layout().topOffset};
}

QSize CChartGraphReportView::Room(const IReportSurface& surface) const {
    const PageLayout& l = Layout();
    if (surface.IsPrinter())
        return {l.rightEdge - l.leftEdge, l.bottomEdge - l.topOffset - l.lineHeight};
    // A window smaller than the chart's usual logical size scrolls over a chart of that size.
    const LogicalSizeRule usual = ReportSizes::kChart;
    // Grows the viewport to at least the usual chart size, so a small window scrolls over a
    // usual-sized chart rather than shrinking it.
    const QSize shown = viewport()->size().expandedTo(
        QSize(usual.Width(l.lineHeight), usual.heightLines * l.lineHeight));
    // Example: with a line height of 20, the room is the shown size less 40 pixels across and 80
    // down.
    return shown - QSize(2 * l.lineHeight, 4 * l.lineHeight);
}

void CChartGraphReportView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    // The margins and the line height of this surface first, then the chart laid out in them.
    LayOutPages(surface, nullptr, ReportSizes::kChart);
    // DrawChart measures text with the selected font, so this pass must use the same report font
    // that drawing uses.
    surface.SelectFont(ReportFontFor(surface));
    CMeasuringSurface measuring(surface);
    // Drawn from a zero origin, so the extent is in the chart's own coordinates, which ChartSize
    // turns into whole lines.
    const QRect extent = DrawChart(measuring, m_params, m_series, m_units, {}, Room(surface));
    surface.DeselectFont();
    // The second layout uses the line height the first pass set, and replaces the usual size with
    // one grown to the extent.
    LayOutPages(surface, info, ChartSize(extent, Layout().lineHeight));
    // Every page would show the same whole chart: a print job has one.
    if (info)
        info->maxPage = info->minPage;
}

void CChartGraphReportView::OnDraw(IReportSurface& surface) {
    DrawChart(surface, m_params, m_series, m_units, Origin(surface), Room(surface));
}

ViewFactory ChartGraphReportFactory(const CAppState& state, const CUnitPrefs& units) {
    return {[] { return std::make_unique<CChartGraphReportDoc>(); },
            [&state, &units](CDocument& document, QWidget* parent) -> CDocumentView* {
                auto* doc = qobject_cast<CChartGraphReportDoc*>(&document);
                return doc ? new CChartGraphReportView(*doc, state, units, parent) : nullptr;
            }};
}

CDocument* OpenChartReport(IProgramFrame& frame, const TableReportRequest& request,
                           const ChartParams& params) {
    CDocument* document = frame.OpenDocument(kChartGraphReportView);
    if (!document)
        return nullptr;
    // Each open view of the new document gets the title, the chart and a refresh.
    for (CDocumentView* view : frame.OpenViews()) {
        auto* chart = dynamic_cast<CChartGraphReportView*>(view);
        if (!chart || &chart->Document() != document)
            continue;
        document->SetTitle(request.windowTitle);
        chart->SetChart(request, params);
        if (auto* doc = qobject_cast<CChartGraphReportDoc*>(document))
            doc->RefreshReport();
    }
    return document;
}
