/*
 * A window that holds one CServiceDueReport and reads it for today's date from the default
 * connection. The constructor ties refresh and the three print commands to a fresh read, then
 * reads once. Reload adds a redraw. OpenRow hands a row's item to the opener and reloads when it
 * saved. Painting sizes the table to the report's measured right edge and draws only the band the
 * surface asks for.
 */
#include "reports/due/ServiceDueView.h"

#include "core/DateTimeUtil.h"
#include "db/Recordset.h"
#include "platform/Clock.h"
#include "platform/DataSource.h"
#include "platform/Prompts.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "resources/Commands.h"

#include <QMouseEvent>
#include <QScrollBar>

CServiceDueView::CServiceDueView(CStatsGenericReportDoc& document, const CAppState& state,
                                 const CUnitPrefs& units, ItemOpener openItem, QWidget* parent)
    : CRkScrollView(document, state, parent), m_units(units), m_openItem(std::move(openItem)) {
    Document().SetTitle(CServiceDueReport::kTitle);
    AnswerCommand(kCmdReportRefresh, [this] { Reload(); });
    // Paper shows what the database holds when the job starts.
    AnswerCommand(kCmdPrint, [this] { Read(), Print(); });
    AnswerCommand(kCmdPrintDirect, [this] { Read(), PrintDirect(); });
    AnswerCommand(kCmdPrintPreview, [this] { Read(), PrintPreview(); });
    Read();
}

bool CServiceDueView::Read() {
    QString error;
    bool read = false;
    {
        // The scope ends the wait cursor and releases the connection handle before any error is
        // shown.
        platform::CWaitCursor wait;
        const QDate today = platform::Today();
        QSqlDatabase db;
        // The && skips the report read when no connection opens; either failure leaves its message
        // in error.
        read = platform::OpenConnection(QString::fromLatin1(CRecordset::kDefaultConnect), &db,
                                        &error) &&
               m_report.Read(db, CDateTimeUtil::DateNumberFromDate(today), m_units, &error);
    }
    if (!read)
        platform::ShowError(error);
    return read;
}

bool CServiceDueView::Reload() {
    const bool read = Read();
    Redraw();
    return read;
}

bool CServiceDueView::OpenRow(int row) {
    // Rows out of range, including RowAt's -1, and a missing opener do nothing and give false.
    if (row < 0 || row >= int(m_report.Rows().size()) || !m_openItem)
        return false;
    const db::ServiceDueRow& r = m_report.Rows()[size_t(row)];
    const bool saved = m_openItem(r.itemType, r.itemId, r.page);
    if (saved)
        Reload();
    return saved;
}

void CServiceDueView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The widget y plus the scroll offset, less the top of the content, gives the logical y that
    // RowAt expects.
    const int y = int(event->position().y()) + verticalScrollBar()->value() - Layout().contentTop;
    OpenRow(m_report.RowAt(y, Layout().lineHeight));
}

void CServiceDueView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    // The table width is the report's own measured right edge in the surface's font.
    LayOutTable(surface, info, ReportSizes::kTable,
                [this](const IReportSurface& s) { return m_report.Measure(s).right; });
}

void CServiceDueView::OnDraw(IReportSurface& surface) {
    SetHeaderText(CServiceDueReport::kTitle);
    surface.SetTextColor(Qt::black);
    Canvas().DrawHeader(surface.TextWidth(CServiceDueReport::kTitle), CServiceDueReport::kTitle,
                        surface);
    const auto [top, bottom] = DrawnBand(surface);
    // Draw returns the y below its last line, and that y becomes the table bottom.
    SetTableBottom(surface, m_report.Draw(Canvas(), surface, top, bottom));
}
