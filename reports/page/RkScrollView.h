#pragma once
// The scrolling view every report window derives from. It lays the report's logical drawing out
// on the screen and on printed pages: a report view computes its page layout (ComputePageLayout),
// draws its whole report through the primitives of its canvas (OnDraw), and the base view scrolls
// it on screen and prints, previews or writes it to PDF page by page, where only what maps to the
// page being printed appears, with the header and footer on every page. It answers Print (57607),
// Print direct (57608) and Print Preview (57609) for its window.

#include "core/DocumentView.h"
#include "reports/page/ReportCanvas.h"

#include <QAbstractScrollArea>
#include <QPageLayout>
#include <functional>
#include <optional>
#include <utility>

class CAppState;
class QPrinter;

class CRkScrollView : public QAbstractScrollArea, public CDocumentView {
    Q_OBJECT
public:
    CRkScrollView(CDocument& document, const CAppState& state, QWidget* parent = nullptr);

    // Computes the page layout for the surface and, with print information, the job's page range.
    // Every report view overrides it (usually with LayOutPages); the base version does nothing.
    virtual void ComputePageLayout(IReportSurface& surface, PrintInfo* info);

    QString HeaderText() const { return m_canvas.HeaderText(); }
    void SetHeaderText(const QString& text) { m_canvas.SetHeaderText(text); }
    QString FooterText() const { return m_canvas.FooterText(); }
    void SetFooterText(const QString& text) { m_canvas.SetFooterText(text); }

    const PageLayout& Layout() const { return m_canvas.Layout(); }
    int CurrentPage() const { return m_canvas.CurrentPage(); }

    // The report font for a surface, made afresh for each drawing pass and layout computation.
    QFont ReportFontFor(const IReportSurface& surface) const;

    // One drawing pass on any surface: layout, font, the whole report.
    void DrawPass(IReportSurface& surface);
    // Print hooks: a measuring pass, the layout for the printer and its page range; then one call
    // per page.
    void PreparePrinting(IReportSurface& printer, PrintInfo& info);
    void PrintPage(IReportSurface& printer, int page);

    // The print commands, on the printer settings of the run (those of Print Setup) when the view
    // sits in the main frame. Print asks for the printer and the pages; PrintDirect prints every
    // page on the current printer without asking; PrintPreview shows the pages; PrintToPdf writes
    // them to a PDF file (the file is replaced only by a complete one). Each answers whether the
    // pages went out.
    bool Print();
    bool PrintDirect();
    void PrintPreview();
    bool PrintToPdf(const QString& path);
    // Asks for the PDF file to write, then writes it.
    bool PrintToPdfAsk();
    // Prints the page range chosen on the printer, or every page.
    bool PrintOn(QPrinter& printer);
    // The orientation this view's print jobs start in, before the user chooses in the print
    // dialog; none keeps the printer's own (that of Print Setup).
    virtual std::optional<QPageLayout::Orientation> PrintOrientation() const { return {}; }

    QWidget* ViewWidget() override { return this; }
    // The document changed: erase and redraw completely, at once when the view is shown.
    void Redraw() override;

protected:
    // Draws the whole report through the primitives; the report font is selected.
    virtual void OnDraw(IReportSurface& surface) = 0;

    // The usual ComputePageLayout: the report font, the page margins of the settings, the view's
    // logical size and R of the previous pass.
    void LayOutPages(IReportSurface& surface, PrintInfo* info, const LogicalSizeRule& size);
    // The same for a view whose table may reach beyond that width (a large report font):
    // measure(surface) answers where the table ends, in the report font, and the drawing widens
    // to it so that every column can be scrolled to and printed.
    void LayOutTable(IReportSurface& surface, PrintInfo* info, LogicalSizeRule size,
                     const std::function<int(const IReportSurface&)>& measure);
    // The logical lines a drawing pass draws, [first, second): those of the page being printed
    // (none in the pass that measures a print job), or the part of the screen shown.
    std::pair<int, int> DrawnBand(const IReportSurface& surface) const;
    // Views whose height grows with their table give R, the y just below their last table row,
    // at the end of each drawing pass.
    void SetLastRowBottom(int y) { m_lastRows = {y, m_canvas.Layout().lineHeight}; }
    // The same for a table whose last line ends at `end`: on paper the table ends with the page
    // of its last line, so the two lines the layout adds below it never start a page of their own.
    void SetTableBottom(const IReportSurface& surface, int end);
    int LastRowBottom() const { return m_lastRows.bottom; }

    const CAppState& AppState() const { return m_state; }
    // For the text reports: "&Refresh View" (32868) refreshes the report's document.
    void AnswerRefreshView();
    // The canvas a report draws through: the primitives in logical units, the header and the
    // footer, for the view and for helpers such as the report table rows.
    const CReportCanvas& Canvas() const { return m_canvas; }
    // Lays the drawing out for the screen again and sizes the document window to show it, as
    // when the view is first shown; for a view whose drawing changed size after that.
    void FitToDrawing();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The printer settings of the run, or null outside the main frame.
    QPrinter* RunPrinter() const;
    QSize ScreenSize() const;
    void UpdateScrollRange();
    void ResizeParentToFit();

    const CAppState& m_state;
    CReportCanvas m_canvas;
    TableExtent m_lastRows;
    bool m_firstShown = false;
};
