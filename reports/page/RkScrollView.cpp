#include "reports/page/RkScrollView.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "platform/Prompts.h"
#include "platform/SafeFile.h"
#include "reports/page/MeasuringSurface.h"
#include "reports/page/PainterSurface.h"
#include "reports/page/ReportFont.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "resources/Commands.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr int kNoPrinter = 13901;
constexpr int kPrintFailed = 13902;
constexpr int kPdfFailed = 13903;
constexpr int kPdfCaption = 13904;
constexpr int kPdfFilter = 13905;

} // namespace

CRkScrollView::CRkScrollView(CDocument& document, const CAppState& state, QWidget* parent)
    : QAbstractScrollArea(parent), CDocumentView(document), m_state(state) {
    AnswerCommand(kCmdPrint, [this] { Print(); });
    AnswerCommand(kCmdPrintDirect, [this] { PrintDirect(); });
    AnswerCommand(kCmdPrintPreview, [this] { PrintPreview(); });
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    viewport()->setPalette(pal);
}

void CRkScrollView::ComputePageLayout(IReportSurface&, PrintInfo*) {}

void CRkScrollView::AnswerRefreshView() {
    AnswerCommand(kCmdReportRefresh, [this] {
        if (auto* doc = qobject_cast<CStatsGenericReportDoc*>(&Document()))
            doc->RefreshReport();
        else
            Redraw();
    });
}

void CRkScrollView::LayOutPages(IReportSurface& surface, PrintInfo* info,
                                const LogicalSizeRule& size) {
    m_canvas.ComputeLayout(surface, ReportFontFor(surface), m_state.PageMargins(), size, m_lastRows,
                           info);
}

void CRkScrollView::LayOutTable(IReportSurface& surface, PrintInfo* info, LogicalSizeRule size,
                                const std::function<int(const IReportSurface&)>& measure) {
    surface.SelectFont(ReportFontFor(surface));
    const int tableEnd = measure(surface);
    const FontMeasure font = surface.Metrics();
    surface.DeselectFont();
    const int line = font.height + font.externalLeading;
    if (tableEnd + line > size.Width(line)) {
        size.width = tableEnd + line;
        size.widthInLines = false;
    }
    LayOutPages(surface, info, size);
}

void CRkScrollView::SetTableBottom(const IReportSurface& surface, int end) {
    const PageLayout& l = Layout();
    if (surface.IsPrinter() && l.pageHeight > 2 * l.lineHeight) {
        const int pageEnd = ((end - 1) / l.pageHeight + 1) * l.pageHeight;
        end = std::min(end, pageEnd - 2 * l.lineHeight - 1);
    }
    SetLastRowBottom(end);
}

std::pair<int, int> CRkScrollView::DrawnBand(const IReportSurface& surface) const {
    const PageLayout& l = Layout();
    if (surface.IsPrinter()) {
        if (l.CurrentRow() <= 0)
            return {0, 0};
        const int top = (l.CurrentRow() - 1) * l.pageHeight;
        return {top, top + l.pageHeight};
    }
    if (isVisible())
        return {verticalScrollBar()->value() - l.lineHeight,
                verticalScrollBar()->value() + viewport()->height() + l.lineHeight};
    return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

QFont CRkScrollView::ReportFontFor(const IReportSurface& surface) const {
    return ReportFont(m_state.Font(), surface.IsPrinter());
}

void CRkScrollView::DrawPass(IReportSurface& surface) {
    ComputePageLayout(surface, nullptr);
    surface.SelectFont(ReportFontFor(surface));
    OnDraw(surface);
    surface.DeselectFont();
}

void CRkScrollView::PreparePrinting(IReportSurface& printer, PrintInfo& info) {
    // A report whose height grows with its table knows that height only from a pass on this
    // surface; without one the job would be cut to the pages of an empty table.
    CMeasuringSurface measuring(printer);
    m_canvas.SetCurrentPage(0);
    DrawPass(measuring);
    ComputePageLayout(printer, &info);
    info.maxPage = std::max(info.maxPage, info.minPage);
}

void CRkScrollView::PrintPage(IReportSurface& printer, int page) {
    ComputePageLayout(printer, nullptr);
    m_canvas.SetCurrentPage(page);
    printer.BeginPage(page);
    printer.SelectFont(ReportFontFor(printer));
    OnDraw(printer);
    printer.DeselectFont();
}

bool CRkScrollView::PrintOn(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    CPainterSurface surface(printer, &painter);
    PrintInfo info;
    PreparePrinting(surface, info);
    int from = info.minPage, to = info.maxPage;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(printer.fromPage(), info.minPage);
        to = std::min(printer.toPage(), info.maxPage);
    }
    for (int page = from; page <= to; ++page)
        PrintPage(surface, page);
    m_canvas.SetCurrentPage(0);
    return painter.end();
}

QPrinter* CRkScrollView::RunPrinter() const {
    auto* frame = dynamic_cast<IProgramFrame*>(window());
    return frame ? &frame->Printer() : nullptr;
}

namespace {

// The printer of one job: the run's printer when there is one, else one of the job's own; set to
// print every page until the user chooses a range, in the view's orientation when it has one. The
// run's printer gets its orientation back when the job ends, so one report's choice does not
// become the next one's.
class JobPrinter {
public:
    JobPrinter(QPrinter* run, std::optional<QPageLayout::Orientation> orientation)
        : m_printer(run) {
        if (!m_printer) {
            m_own = std::make_unique<QPrinter>(QPrinter::HighResolution);
            m_printer = m_own.get();
        }
        m_printer->setPrintRange(QPrinter::AllPages);
        m_printer->setFromTo(0, 0);
        if (orientation) {
            m_restore = m_printer->pageLayout().orientation();
            m_printer->setPageOrientation(*orientation);
        }
    }
    ~JobPrinter() {
        if (m_restore)
            m_printer->setPageOrientation(*m_restore);
    }
    JobPrinter(const JobPrinter&) = delete;
    JobPrinter& operator=(const JobPrinter&) = delete;

    QPrinter& operator*() const { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_own;
    QPrinter* m_printer;
    std::optional<QPageLayout::Orientation> m_restore;
};

bool ReportPrinted(bool printed) {
    if (!printed)
        platform::ShowError(LoadString(kPrintFailed));
    return printed;
}

// Whether a PDF file ends with its end mark ("%%EOF", perhaps followed by a line end).
bool EndsWithPdfMark(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 5)
        return false;
    file.seek(std::max<qint64>(0, file.size() - 64));
    return file.readAll().trimmed().endsWith("%%EOF");
}

} // namespace

bool CRkScrollView::Print() {
    const JobPrinter job(RunPrinter(), PrintOrientation());
    QPrinter& printer = *job;
    CPainterSurface measure(printer, nullptr);
    PrintInfo info;
    PreparePrinting(measure, info);
    if (!platform::Prompts().PrintDialog(printer, info.minPage, info.maxPage))
        return false;
    return ReportPrinted(PrintOn(printer));
}

bool CRkScrollView::PrintDirect() {
    const JobPrinter job(RunPrinter(), PrintOrientation());
    QPrinter& printer = *job;
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty()) {
        platform::ShowWarning(LoadString(kNoPrinter));
        return false;
    }
    return ReportPrinted(PrintOn(printer));
}

void CRkScrollView::PrintPreview() {
    const JobPrinter job(RunPrinter(), PrintOrientation());
    platform::Prompts().PrintPreview(*job, [this](QPrinter* target) { PrintOn(*target); });
}

bool CRkScrollView::PrintToPdf(const QString& path) {
    // Printed into a temporary file beside the target, which replaces the target only once the
    // printer has finished it: the printer does not report a failed write, but a cut-off PDF
    // lacks the end mark that closes every complete one.
    platform::CSafeFile file(path);
    bool written = file.Open();
    if (written) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file.TemporaryPath());
        if (const auto orientation = PrintOrientation())
            printer.setPageOrientation(*orientation);
        // The paper's edge is the printable edge: the report's own margins place the page.
        printer.setFullPage(true);
        written = PrintOn(printer) && EndsWithPdfMark(file.TemporaryPath()) && file.Commit();
    }
    if (!written) {
        QString text = LoadString(kPdfFailed).arg(QDir::toNativeSeparators(path));
        if (file.HasFailed())
            text += u'\n' + file.ErrorReason();
        platform::ShowError(text);
    }
    return written;
}

bool CRkScrollView::PrintToPdfAsk() {
    const QString name = HeaderText().isEmpty() ? QStringLiteral("Report") : HeaderText();
    const auto path = platform::Prompts().SaveFileName(
        LoadString(kPdfCaption), name + QStringLiteral(".pdf"), LoadString(kPdfFilter));
    return path && PrintToPdf(*path);
}

void CRkScrollView::Redraw() {
    if (viewport()->isVisible())
        viewport()->repaint();
    else
        viewport()->update();
}

QSize CRkScrollView::ScreenSize() const {
    const QScreen* s = screen();
    return s ? s->size() : viewport()->size();
}

void CRkScrollView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    CPainterSurface surface(*viewport(), &painter, ScreenSize());
    m_canvas.SetCurrentPage(0);
    DrawPass(surface);
    // The pass may have found its table longer or shorter than the last one: scroll over what
    // was drawn now, not over the previous pass's extent.
    ComputePageLayout(surface, nullptr);
    UpdateScrollRange();
}

void CRkScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CRkScrollView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    if (m_firstShown)
        return;
    m_firstShown = true;
    FitToDrawing();
}

void CRkScrollView::FitToDrawing() {
    CPainterSurface measure(*viewport(), nullptr, ScreenSize());
    ComputePageLayout(measure, nullptr);
    UpdateScrollRange();
    ResizeParentToFit();
}

// The scroll range is the logical size of the drawing.
void CRkScrollView::UpdateScrollRange() {
    const PageLayout& l = m_canvas.Layout();
    QSize view = viewport()->size();
    // Scroll bars shown for an earlier, smaller window take room the drawing may not need: when
    // it fits without them, they go.
    const QSize withoutBars =
        view + QSize(verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0,
                     horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0);
    if (l.logicalWidth <= withoutBars.width() && l.scrollHeight <= withoutBars.height())
        view = withoutBars;
    const int step = std::max(l.lineHeight, 1);
    horizontalScrollBar()->setRange(0, std::max(0, l.logicalWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(step);
    verticalScrollBar()->setRange(0, std::max(0, l.scrollHeight - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(step);
}

// Sizes the document window so the whole drawing shows, within the space there is for it.
void CRkScrollView::ResizeParentToFit() {
    QWidget* frame = this;
    while (!frame->isWindow() && !qobject_cast<QMdiSubWindow*>(frame) && frame->parentWidget())
        frame = frame->parentWidget();
    // A maximized window fills the area and a minimized one is an icon; both keep their size.
    if (frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    QSize room;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
        room = sub->mdiArea()->viewport()->size();
    else if (const QScreen* s = frame->screen())
        room = s->availableGeometry().size();
    else
        return;
    const PageLayout& l = m_canvas.Layout();
    const QSize extra = QSize(l.logicalWidth, l.scrollHeight) - viewport()->size();
    frame->resize((frame->size() + extra).boundedTo(room));
}
