/*
 * Chart window code: the view keeps the chart's parameters and the series that SetChart reads
 * once, and both painting and print layout pass them to DrawChart. On screen the chart starts at
 * the surface origin; on paper it starts at the page margins. ComputePageLayout draws the chart
 * once onto a measuring surface to get its extent, which sets the scroll range. The factory builds
 * the document and view pair, and OpenChartReport hands a new window its chart.
 */
#include "reports/ChartGraphReportView.h"

#include "core/ProgramFrame.h"
#include "db/Tables.h"
#include "platform/Prompts.h"
#include "reports/ChartGraphReportDoc.h"
#include "reports/MeasuringSurface.h"
#include "resources/Commands.h"

CChartGraphReportView::CChartGraphReportView(CChartGraphReportDoc& document, const CAppState& state,
                                             const CUnitPrefs& units, CCranksheetSet* rides,
                                             QWidget* parent)
    : CRkScrollView(document, state, parent), m_units(units), m_rides(rides) {
    // With no shared record object, the view owns one in m_ownRides; m_rides then points at
    // whichever object is in use.
    if (!m_rides) {
        m_ownRides = std::make_unique<CCranksheetSet>();
        m_rides = m_ownRides.get();
    }
    // The series is read once; a refresh draws it again.
    AnswerCommand(kCmdReportRefresh, [&document] { document.RefreshReport(); });
}

CChartGraphReportView::~CChartGraphReportView() = default;

bool CChartGraphReportView::SetChart(const RideSelection& selection, const ChartParams& params) {
    m_selection = selection;
    m_params = params;
    // The old series is cleared first so nothing from an earlier chart remains.
    m_series = {};
    SetHeaderText(params.title);
    QString error;
    bool read = false;
    {
        // The wait cursor covers only the read, so it is gone before any error box opens.
        platform::CWaitCursor wait;
        read = LoadChartSeries({*m_rides, AppState(), m_units}, selection, params.kind,
                               params.measure, m_series, &error);
    }
    if (!read)
        platform::MessageBox(error, QStringLiteral("Cranksheet"), platform::MsgIcon::Error);
    // A long legend makes the drawing larger than the window opened for it.
    if (isVisible())
        FitToDrawing();
    Redraw();
    return read;
}

QPoint CChartGraphReportView::Origin(const IReportSurface& surface) const {
    if (!surface.IsPrinter())
        return {};
    return {Layout().leftEdge, Layout().topOffset};
}

void CChartGraphReportView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    surface.SelectFont(ReportFontFor(surface));
    // DrawChart runs against the measuring surface only to learn the drawing's extent. The font is
    // selected first because every chart position is a multiple of its character height.
    CMeasuringSurface measuring(surface);
    const QRect extent = DrawChart(measuring, m_params, m_series, m_units);
    const FontMeasure font = surface.Metrics();
    surface.DeselectFont();
    // The line height includes external leading. For example, an extent ending at x = 399 with
    // 20-unit lines gives a width of (400 + 19) / 20 + 1 = 21 lines.
    LayOutPages(surface, info, ChartSize(extent, font.height + font.externalLeading));
    // Every page would show the same whole chart: a print job has one.
    if (info)
        info->maxPage = info->minPage;
}

void CChartGraphReportView::OnDraw(IReportSurface& surface) {
    DrawChart(surface, m_params, m_series, m_units, Origin(surface));
}

ViewFactory ChartGraphReportFactory(const CAppState& state, const CUnitPrefs& units,
                                    CCranksheetSet* rides) {
    return {[] { return std::make_unique<CChartGraphReportDoc>(); },
            [&state, &units, rides](CDocument& document, QWidget* parent) -> CDocumentView* {
                // A document of any other type yields no view.
                auto* doc = qobject_cast<CChartGraphReportDoc*>(&document);
                return doc ? new CChartGraphReportView(*doc, state, units, rides, parent) : nullptr;
            }};
}

CDocument* OpenChartReport(IProgramFrame& frame, const QString& windowTitle,
                           const RideSelection& selection, const ChartParams& params) {
    CDocument* document = frame.OpenDocument(kChartGraphReportView);
    if (!document)
        return nullptr;
    // Only the chart views showing the opened document get the chart; any other open views are
    // skipped.
    for (CDocumentView* view : frame.OpenViews()) {
        auto* chart = dynamic_cast<CChartGraphReportView*>(view);
        if (!chart || &chart->Document() != document)
            continue;
        document->SetTitle(windowTitle);
        chart->SetChart(selection, params);
        if (auto* doc = qobject_cast<CChartGraphReportDoc*>(document))
            doc->RefreshReport();
    }
    return document;
}
