/*
 * Implements the table report window. It owns the model, applies requests to it, reads the
 * database on refresh and before each print command, and draws the model's texts under the report
 * title. Each reading runs under a wait cursor with a fresh CReportRides. A failed reading is
 * shown in an error prompt.
 */
#include "reports/tables/TableReportView.h"

#include "platform/Prompts.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "resources/Commands.h"

#include <algorithm>

CTableReportView::CTableReportView(CStatsGenericReportDoc& document, const CAppState& state,
                                   const CUnitPrefs& units, std::unique_ptr<CTableReport> report,
                                   QWidget* parent)
    : CRkScrollView(document, state, parent), m_units(units), m_report(std::move(report)) {
    AnswerCommand(kCmdReportRefresh, [this] { RefreshReport(); });
    // Paper shows what the database holds when the job starts.
    AnswerCommand(kCmdPrint, [this] { Read(), Print(); });
    // Like Print, these read first so the output matches the database at the start of the job.
    AnswerCommand(kCmdPrintDirect, [this] { Read(), PrintDirect(); });
    AnswerCommand(kCmdPrintPreview, [this] { Read(), PrintPreview(); });
}

CTableReportView::~CTableReportView() = default;

// Only stores the request and passes its parts to the model. Nothing is read until RefreshReport
// or a print command.
void CTableReportView::SetRequest(const TableReportRequest& request) {
    m_request = request;
    Document().SetTitle(request.windowTitle);
    m_report->SetSelection(request.selection);
    m_report->SetKind(request.kind);
    m_report->SetNoRidesText(request.noRides);
}

void CTableReportView::SetRideSelection(const RideSelection& selection) {
    m_request.selection = selection;
    m_report->SetSelection(selection);
}

bool CTableReportView::ShowCyclist(qint32 id, const QString& name) {
    // Works on a copy, so a request that cannot follow the cyclist leaves the current one
    // untouched.
    TableReportRequest request = m_request;
    if (!request.FollowCyclist(id, name))
        return false;
    SetRequest(request);
    return true;
}

bool CTableReportView::Read() {
    QString error;
    bool read = false;
    {
        // The inner scope ends the wait cursor and the rides reader before any error prompt
        // appears.
        platform::CWaitCursor wait;
        CReportRides rides;
        read = m_report->Read({rides, AppState(), m_units}, &error);
    }
    if (!read)
        platform::ShowError(error);
    return read;
}

bool CTableReportView::RefreshReport() {
    // Redraws even after a failure, so the heading and the lines read before it are shown.
    const bool read = Read();
    Redraw();
    return read;
}

void CTableReportView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    // The layout takes the table's width from the measured right edge of the columns.
    LayOutTable(surface, info, m_report->Size(),
                [this](const IReportSurface& s) { return m_report->Measure(s).right; });
}

void CTableReportView::OnDraw(IReportSurface& surface) {
    const QString& title = m_request.reportTitle;
    // The title is given as header text and also drawn centred on the header line.
    SetHeaderText(title);
    surface.SetTextColor(Qt::black);
    Canvas().DrawHeader(surface.TextWidth(title), title, surface);
    // Only the lines of the page being printed, or of the part of the screen shown, are drawn.
    // The pass that measures a print job before its first page needs only where the table ends.
    const auto [top, bottom] = DrawnBand(surface);
    SetTableBottom(surface, m_report->Draw(Canvas(), surface, top, bottom));
}
