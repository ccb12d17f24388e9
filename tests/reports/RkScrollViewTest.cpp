// The report base view: its print hooks page by page on a recording printer, real PDF output read
// back with poppler's tools, the screen pass, and the print commands' failure paths.
#include "SampleReportView.h"

#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "core/AppState.h"
#include "core/DocumentTemplate.h"
#include "core/UnitPrefs.h"
#include "reports/page/RecordingSurface.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "resources/Commands.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int kRows = 60;

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& path) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(Run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PdfPageText(const QString& path, int page) {
    const QString n = QString::number(page);
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                             QStringLiteral("-layout"), path, QStringLiteral("-")});
}

class RkScrollViewTest : public ::testing::Test {
protected:
    TempEnvironment env;
    ScriptedPrompts prompts;
    CAppState state;
    CStatsGenericReportDoc doc;
};

TEST_F(RkScrollViewTest, PrintHooksPutEachItemOnItsPageAndTheTitleOnEvery) {
    CSampleReportView view(doc, state, kRows);
    // A screen pass first: its R is in screen pixels, yet the printout must hold every row.
    CRecordingSurface::Setup screenSetup;
    screenSetup.printer = false;
    screenSetup.font = {16, 2, 7};
    CRecordingSurface screen(screenSetup);
    view.DrawPass(screen);

    CRecordingSurface paper({}); // 600 pixels per inch, L = 120
    PrintInfo info;
    view.PreparePrinting(paper, info);
    // 65 L = 7800 across pages 4500 wide; 61 rows + 2 L = 7560 down pages 5220 tall.
    ASSERT_EQ(view.Layout().pagesAcross, 2);
    ASSERT_EQ(view.Layout().pagesDown, 2);
    EXPECT_EQ(info.minPage, 1);
    EXPECT_EQ(info.maxPage, 4);
    for (int page = info.minPage; page <= info.maxPage; ++page)
        view.PrintPage(paper, page);

    const int titleX = 5100 / 2 - paper.TextWidth(CSampleReportView::kTitle) / 2;
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        std::map<int, int> titleLines; // y -> count
        for (const auto& t : paper.TextsOnPage(page))
            if (t.text == CSampleReportView::kTitle) {
                EXPECT_EQ(t.position.x(), titleX);
                ++titleLines[t.position.y()];
            }
        EXPECT_EQ(titleLines, (std::map<int, int>{{300 + 120, 1}, {6300 - 120, 1}}));
    }
    // Every cell is printed once, on the page of its origin, in the printer's point size.
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= 8; ++column) {
            const auto found = paper.Find(CSampleReportView::Cell(row, column));
            ASSERT_EQ(found.size(), 1) << row << "," << column;
            EXPECT_DOUBLE_EQ(found[0].font.pointSizeF(), 10.0);
        }
    EXPECT_EQ(paper.Find(CSampleReportView::RowLabel(1))[0].page, 1);
    EXPECT_EQ(paper.Find(CSampleReportView::RowLabel(kRows))[0].page, 2);
    EXPECT_EQ(paper.Find(QStringLiteral("Column 8"))[0].page, 3); // second page column

    // The heading bar shows on both page columns of the first page row; the rule under the
    // table on both of the second; the line down the left side on both rows of the first column.
    std::map<int, int> bars, lines;
    for (const auto& s : paper.shapes) {
        if (s.kind == CRecordingSurface::ShapeKind::FilledRect && s.color == QColor(0, 0, 255))
            ++bars[s.page];
        if (s.kind == CRecordingSurface::ShapeKind::Line)
            ++lines[s.page];
    }
    EXPECT_EQ(bars, (std::map<int, int>{{1, 1}, {3, 1}}));
    EXPECT_EQ(lines, (std::map<int, int>{{1, 1}, {2, 2}, {4, 1}}));
}

TEST_F(RkScrollViewTest, PrintsASampleReportToPdf) {
    CSampleReportView view(doc, state, kRows);
    const QString path = env.FilePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(view.PrintToPdf(path));
    EXPECT_TRUE(prompts.messages.isEmpty());

    const int pages = view.Layout().PageCount(); // the layout of the last printed page
    ASSERT_GE(pages, 2);
    ASSERT_EQ(PdfPages(path), pages);
    int lastRowSeen = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfPageText(path, page);
        EXPECT_TRUE(text.contains(CSampleReportView::kTitle)) << page;
        if (text.contains(CSampleReportView::RowLabel(kRows) + QLatin1Char(' ')))
            ++lastRowSeen;
    }
    EXPECT_EQ(lastRowSeen, 1);
    const QString first = PdfPageText(path, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Column 1")));
    EXPECT_TRUE(first.contains(CSampleReportView::Cell(1, 1)));
    EXPECT_FALSE(first.contains(QStringLiteral("Column 8"))); // the next page column holds it
}

TEST_F(RkScrollViewTest, PdfThatCannotBeWrittenIsReportedAndLeavesNothing) {
    CSampleReportView view(doc, state, 3);
    const QString path = env.FilePath(QStringLiteral("missing/folder/report.pdf"));
    EXPECT_FALSE(view.PrintToPdf(path));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("report.pdf")));
}

TEST_F(RkScrollViewTest, PdfCutOffByAFullDiskLeavesThePreviousReport) {
    // The printer writes the file by itself, so only a real full disk reaches its writes.
    SmallDisk disk(env.FilePath(QStringLiteral("small")));
    if (!disk.Mounted())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    const QString path = env.FilePath(QStringLiteral("small/report.pdf"));
    QFile previous(path);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the previous report");
    previous.close();
    disk.Fill(4096); // room for the start of the report only

    CSampleReportView view(doc, state, kRows);
    EXPECT_FALSE(view.PrintToPdf(path));
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "the previous report");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("report.pdf")));
    EXPECT_EQ(QDir(env.FilePath(QStringLiteral("small"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({".filler", "report.pdf"})); // no temporary file left
}

TEST_F(RkScrollViewTest, AsksWhereToWriteThePdf) {
    CSampleReportView view(doc, state, 3);
    view.SetHeaderText(CSampleReportView::kTitle);
    prompts.fileAnswers.push_back(std::nullopt); // cancelled
    const QString path = env.FilePath(QStringLiteral("asked.pdf"));
    prompts.fileAnswers.push_back(path);
    EXPECT_FALSE(view.PrintToPdfAsk());
    EXPECT_EQ(view.drawPasses, 0);
    EXPECT_TRUE(view.PrintToPdfAsk());
    EXPECT_EQ(PdfPages(path), view.Layout().PageCount());
    EXPECT_EQ(prompts.fileCaptions, QStringList({"Print to PDF", "Print to PDF"}));
}

TEST_F(RkScrollViewTest, ScreenPassDrawsWithTheStoredHeightAndScrollsOverTheDrawing) {
    state.Font().height = -13;
    CSampleReportView view(doc, state, kRows);
    view.show();
    const QImage shot = view.grab().toImage();
    ASSERT_GT(view.drawPasses, 0);
    const PageLayout& l = view.Layout();
    EXPECT_FALSE(l.printer);
    EXPECT_EQ(l.leftEdge, l.lineHeight);
    EXPECT_GE(l.charHeight, 13); // a 13 pixel character height and the cell around it
    // The scroll range covers the table of the pass just drawn: a heading and 60 rows, 2 L more.
    EXPECT_EQ(l.logicalHeight, (1 + kRows + 2) * l.lineHeight);
    EXPECT_EQ(view.verticalScrollBar()->maximum(),
              std::max(0, l.scrollHeight - view.viewport()->height()));
    EXPECT_EQ(view.horizontalScrollBar()->maximum(),
              std::max(0, l.logicalWidth - view.viewport()->width()));
    // The window was sized to the drawing, as far as the screen allows.
    const QSize room = view.screen()->availableGeometry().size();
    EXPECT_TRUE(view.width() == room.width() || view.viewport()->width() >= l.logicalWidth);
    // The heading bar is blue on the white page.
    const QPoint inBar(l.leftEdge + 2, l.contentTop + 2);
    EXPECT_EQ(shot.pixelColor(inBar + view.viewport()->pos()), QColor(0, 0, 255));
}

TEST_F(RkScrollViewTest, PrintDirectWithoutAPrinterSaysSo) {
    if (!QPrinter().printerName().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    CSampleReportView view(doc, state, 3);
    EXPECT_FALSE(view.PrintDirect());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(view.drawPasses, 0);
}

TEST_F(RkScrollViewTest, AnswersThePrintCommandsOfItsWindow) {
    CSampleReportView view(doc, state, 3);
    for (int id : {kCmdPrint, kCmdPrintDirect, kCmdPrintPreview, kCmdReportRefresh})
        EXPECT_TRUE(view.AnswersCommand(id) && view.IsCommandEnabled(id)) << id;
    if (QPrinter().printerName().isEmpty()) {
        view.OnCommand(kCmdPrintDirect); // reaches PrintDirect: no printer here
        EXPECT_EQ(prompts.messages.size(), 1);
    }
}

TEST_F(RkScrollViewTest, RefreshingTheDocumentRedrawsItsViewAtOnce) {
    CDocumentTemplate type(
        kReportType, QStringLiteral("CStatsGenericReportDoc"), QStringLiteral("CSampleReportView"),
        [] { return std::make_unique<CStatsGenericReportDoc>(); },
        [this](CDocument& d, QWidget* parent) {
            return new CSampleReportView(d, state, 5, parent);
        });
    CChildFrame frame(type, type.CreateDocument());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* view = static_cast<CSampleReportView*>(frame.View());
    auto& report = static_cast<CStatsGenericReportDoc&>(frame.Document());
    view->grab();
    const int before = view->drawPasses;
    EXPECT_FALSE(report.IsModified());

    view->OnCommand(kCmdReportRefresh);
    EXPECT_GT(view->drawPasses, before); // drawn under the wait cursor, not later
    EXPECT_TRUE(report.IsModified());
    EXPECT_TRUE(report.SaveModified()); // never anything to save
    EXPECT_EQ(prompts.waitCursorShown, 1);
    EXPECT_EQ(prompts.waitCursorDepth, 0);
}

TEST_F(RkScrollViewTest, InTheMainFramePrintsEveryPageOnTheRunsPrinter) {
    CUnitPrefs units;
    CMainFrame frame(state, units);
    frame.show();
    CDocumentTemplate& type = frame.Documents().CreateType(
        kReportType, QStringLiteral("CStatsGenericReportDoc"), QStringLiteral("CSampleReportView"),
        [] { return std::make_unique<CStatsGenericReportDoc>(); },
        [this](CDocument& d, QWidget* parent) {
            return new CSampleReportView(d, state, kRows, parent);
        });
    CChildFrame* window = frame.Documents().OpenNewWindow(type);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    // Sized to the drawing within the window area.
    const QSize room = frame.WindowArea().viewport()->size();
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height(), room.height());

    // Print Setup chose a PDF file; a page range left from an earlier job does not limit it.
    const QString path = env.FilePath(QStringLiteral("direct.pdf"));
    frame.Printer().setOutputFormat(QPrinter::PdfFormat);
    frame.Printer().setOutputFileName(path);
    frame.Printer().setPrintRange(QPrinter::PageRange);
    frame.Printer().setFromTo(2, 2);
    ASSERT_TRUE(frame.Router().Execute(kCmdPrintDirect));
    EXPECT_TRUE(prompts.messages.isEmpty());
    const auto* view = static_cast<CSampleReportView*>(window->View());
    EXPECT_EQ(PdfPages(path), view->Layout().PageCount());
}

TEST_F(RkScrollViewTest, CancelledPrintDialogPrintsNothing) {
    CSampleReportView view(doc, state, 3);
    EXPECT_FALSE(view.Print()); // the scripted print dialog is cancelled
    EXPECT_EQ(prompts.printRequests, QStringList({"print 1-2"}));
    EXPECT_EQ(view.drawPasses, 1); // the measuring pass that offered the page range, no page
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(RkScrollViewTest, PreviewDrawsThePages) {
    CSampleReportView view(doc, state, kRows);
    // The preview's pages go to a PDF file, as a preview window would draw them.
    prompts.previewHandler = [this](QPrinter& printer,
                                    const std::function<void(QPrinter*)>& paint) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(env.FilePath(QStringLiteral("preview.pdf")));
        paint(&printer);
    };
    view.PrintPreview();
    EXPECT_EQ(prompts.printRequests, QStringList({"preview"}));
    EXPECT_GE(view.drawPasses, 5); // a measuring pass and four pages
    EXPECT_TRUE(view.Layout().printer);
}

} // namespace
