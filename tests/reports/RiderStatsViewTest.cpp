// The rider statistics views: what the table draws where and in which colour on a recording
// printer, the page sizes on screen and paper, a real PDF read back with poppler's tools, and the
// opening commands with their prompts in the main frame.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "platform/Clock.h"
#include "reports/page/RecordingSurface.h"
#include "reports/stats/YearPromptDlg.h"
#include "reports/tables/RiderStatsCommands.h"
#include "reports/tables/StatsLifetimeDoc.h"
#include "reports/tables/StatsLifetimeView.h"
#include "reports/tables/StatsYearDoc.h"
#include "resources/Commands.h"
#include "tests/reports/RiderStatsFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

namespace {

// Colours that the recorded texts and shapes are matched against. On the drawn table the heading
// text is white on a blue bar, labels and units are black, values are blue and counts are grey.
const QColor kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0), kGrey(153, 153, 153);

// Runs poppler's pdftotext with -layout, writing to standard output, so each table row keeps its
// columns in order on one line. If the tool fails to start or runs past 30 seconds, the result is
// empty and every check on it fails instead of hanging.
QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Finds a dialog control by its object name, which holds the control's numeric ID in decimal.
// Returns null when no child of type T has that name.
template <typename T> T* Control(QDialog& dialog, int id) {
    return dialog.findChild<T*>(QString::number(id));
}

class RiderStatsViewTest : public RiderStatsFixture {
protected:
    // A lifetime report of Ann's three rides.
    std::unique_ptr<CStatsLifetimeDoc> LifetimeDoc() {
        AddThreeRides();
        auto doc = std::make_unique<CStatsLifetimeDoc>(units);
        doc->SetCyclist(1, QStringLiteral("Ann"));
        // EXPECT is used rather than ASSERT because gtest's ASSERT cannot be used in a function
        // that returns a value. A failed recompute is recorded, and the document is still
        // returned.
        EXPECT_TRUE(doc->Recompute());
        return doc;
    }
};

TEST_F(RiderStatsViewTest, DrawsEachCellInItsColumnAndColour) {
    auto doc = LifetimeDoc();
    CStatsLifetimeView view(*doc, state);
    CRecordingSurface::Setup setup;
    setup.font = {80, 16, 40}; // h = 80, L = 96, every character 40 wide
    CRecordingSurface paper(setup);
    PrintInfo info;
    view.PreparePrinting(paper, info);
    ASSERT_EQ(info.maxPage, 1); // 38 L by 32 L fits one page
    view.PrintPage(paper, 1);

    auto w = [&](const char* s) { return paper.TextWidth(QString::fromLatin1(s)); };
    const int left = 300, top = 300 + 4 * 96, L = 96; // half-inch margins at 600 pixels per inch
    // Column edges come from the widths of the sample texts at 40 per character: T = 23*40 + 10*40
    // = 1320, M = 1320 + 360 + 320 = 2000 and A = 2000 + 440 = 2440. So units start at 1360,
    // counts at 2760, and the row ends at E = 3080.
    const int T = w("Maximum Ride Start Wind") + w("1000000.00");
    const int M = T + w("pastunits") + w("90000.00");
    const int A = M + w("ZZZ90000.00");
    const int unitX = T + w("Z"), countX = A + w("ZZZ90000"), E = A + 2 * w("ZZZ90000");

    enum Align { Left, Right };
    struct Cell {
        int row; // 0 is the heading
        const char* text;
        Align align;
        int x; // logical: the left or the right edge
        QColor color;
    };
    const Cell cells[] = {
        {0, "Description", Left, 0, kWhite},
        {0, "Total", Right, T, kWhite},
        {0, "Max", Right, M, kWhite},
        {0, "Avg", Right, A, kWhite},
        {0, "Count", Left, countX, kWhite},
        {1, "Total Distance:", Left, 0, kBlack},
        {1, "30.00", Right, T, kBlue},
        {1, "mi", Left, unitX, kBlack},
        {1, "20.00", Right, M, kBlue},
        {1, "15.00", Right, A, kBlue},
        {1, "2", Left, countX, kGrey},
        {8, "Total Number Of Rides:", Left, 0, kBlack},
        {8, "3", Right, T, kBlue},
        {8, "rides", Left, unitX, kBlack},
        {11, "150", Right, M, kBlue}, // the highest per-ride average heart rate
        {24, "Minimum Wind Speed:", Left, 0, kBlack},
        {24, "mph", Left, unitX, kBlack},
    };
    // Each expected cell is looked up among page 1's texts by its exact text and the y of its row.
    // A right-aligned cell is checked by its right edge: "30.00" is 200 wide, so its right edge
    // must be 300 + 1320 = 1620.
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::string(c.text) + " in row " + std::to_string(c.row));
        const int y = top + c.row * L;
        const CRecordingSurface::Text* found = nullptr;
        for (const auto& t : paper.TextsOnPage(1))
            if (t.text == QLatin1String(c.text) && t.position.y() == y)
                found = &t;
        ASSERT_NE(found, nullptr);
        const int x = c.align == Left ? found->position.x() : found->position.x() + w(c.text);
        EXPECT_EQ(x, left + c.x);
        EXPECT_EQ(found->color, c.color);
    }
    // Nothing of the table reaches the blank column.
    for (const auto& t : paper.texts) {
        if (t.position.y() >= top && t.position.y() <= top + 24 * L) {
            EXPECT_LT(t.position.x() + paper.TextWidth(t.text), left + E) << t.text.toStdString();
        }
    }

    // The heading bar, one text height tall, runs from 0 to the row end.
    QList<QRect> bars;
    // Only blue filled rectangles are collected. There must be exactly one, and its height is a
    // text height (80), not a line (96).
    for (const auto& s : paper.ShapesOnPage(1))
        if (s.kind == CRecordingSurface::ShapeKind::FilledRect && s.color == kBlue)
            bars << s.rect;
    EXPECT_EQ(bars, QList<QRect>{QRect(left, top, E, 80)});

    // The heading, centred on the paper, on the header and the footer line.
    const QString heading = QStringLiteral("Ann Lifetime Ride Statistics");
    QList<QPoint> headings;
    for (const auto& t : paper.Find(heading))
        headings << t.position;
    // The page is 5100 wide and 6600 tall. The heading's left edge centres it, and it sits one
    // line inside the top margin and one line inside the bottom margin.
    const int x = 5100 / 2 - paper.TextWidth(heading) / 2;
    EXPECT_EQ(headings, (QList<QPoint>{{x, 300 + L}, {x, 6600 - 300 - L}}));
    EXPECT_EQ(view.HeaderText(), heading);
    EXPECT_EQ(view.FooterText(), heading);
}

// With h = 16 and 2 between lines, L = 18. The page is 38 by 32 lines, the footer lies on the line
// where the page ends, and the scroll range reaches two lines past it.
TEST_F(RiderStatsViewTest, OnScreenTheFooterSitsAtLine32AndTheDrawingScrolls34Lines) {
    auto doc = LifetimeDoc();
    CStatsLifetimeView view(*doc, state);
    CRecordingSurface::Setup setup;
    setup.printer = false;
    setup.font = {16, 2, 7};
    CRecordingSurface screen(setup);
    view.DrawPass(screen);
    const PageLayout& l = view.Layout();
    EXPECT_EQ(l.lineHeight, 18);
    EXPECT_EQ(l.logicalWidth, 38 * 18);
    EXPECT_EQ(l.logicalHeight, 32 * 18);
    EXPECT_EQ(l.footerLine, 32 * 18);
    EXPECT_EQ(l.scrollHeight, 34 * 18);
    const auto footer = screen.Find(QStringLiteral("Ann Lifetime Ride Statistics"));
    // The heading appears twice, as header and as footer, and the second match is taken to be the
    // footer.
    ASSERT_EQ(footer.size(), 2);
    EXPECT_EQ(footer[1].position.y(), 32 * 18);
}

TEST_F(RiderStatsViewTest, PrintsTheTableToPdf) {
    auto doc = LifetimeDoc();
    CStatsLifetimeView view(*doc, state);
    const QString path = env.FilePath(QStringLiteral("lifetime.pdf"));
    ASSERT_TRUE(view.PrintToPdf(path));
    const QString text = PdfText(path);
    EXPECT_EQ(text.count(QStringLiteral("Ann Lifetime Ride Statistics")), 2);
    // Rows read left to right as the columns lie: description, total, unit, max, avg, count.
    const char* const lines[] = {
        "Description\\s+Total\\s+Max\\s+Avg\\s+Count",
        "Total Distance:\\s+30\\.00\\s+mi\\s+20\\.00\\s+15\\.00\\s+2",
        "Total Ride Time:\\s+2\\.25\\s+hr\\s+1\\.00\\s+0\\.75\\s+3",
        "Total Number Of Rides:\\s+3\\s+rides",
        "Rides of zero distance:\\s+1\\s+rides",
        "Average Temperature:\\s+68\\s+F\\s+1",
    };
    // Each pattern puts \s+ between columns, so any spacing pdftotext chooses will match. Only
    // Ann's rides count. Distance is 20 + 10 + 0 = 30, averaged over the 2 rides with distance to
    // give 15. Time is 3600 + 1800 + 2700 = 8100 s = 2.25 hr, with an average of 0.75. Only the
    // first ride has temperatures, hence the count of 1.
    for (const char* line : lines)
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromLatin1(line))))
            << line << "\n"
            << text.toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Opens rider statistics through the main frame's commands. Both document types are registered
// with their class names and their factories' document and view makers, the commands are
// registered next, and Ann's rides are in place before any test runs.
class RiderStatsCommandsTest : public RiderStatsViewTest {
protected:
    void SetUp() override {
        RiderStatsViewTest::SetUp();
        AddThreeRides();
        for (const auto& [id, docClass, viewClass, factory] :
             {std::tuple{kLifetimeStatsType, "CStatsLifetimeDoc", "CStatsLifetimeView",
                         LifetimeStatsFactory(state, units)},
              std::tuple{kYearStatsType, "CStatsYearDoc", "CStatsYearView",
                         YearStatsFactory(state, units)}})
            frame.Documents().CreateType(id, QString::fromLatin1(docClass),
                                         QString::fromLatin1(viewClass), factory.makeDocument,
                                         factory.makeView);
        RegisterRiderStatsCommands(frame);
    }

    // Returns the document of the most recently opened window. Returns null when no window is open
    // or when that document is not a CRiderStatsDoc.
    CRiderStatsDoc* Opened() {
        const auto windows = frame.Documents().OpenWindows();
        return windows.isEmpty() ? nullptr
                                 : qobject_cast<CRiderStatsDoc*>(&windows.last()->Document());
    }
    // Row 7 of the table contents is drawn as row 8 under the heading, Total Number Of Rides. Its
    // total is the ride count as text.
    QString AllRides(const CRiderStatsDoc& doc) {
        return CRiderStatsTable::Contents(doc.Results())[7].total;
    }

    CMainFrame frame{state, units};
    // Fixes the current time at 10 March 2005; the year prompt is expected to offer 2005 as its
    // default.
    FixedClock clock{QDateTime(QDate(2005, 3, 10), QTime(9, 0))};
};

TEST_F(RiderStatsCommandsTest, LifetimeOpensForTheCurrentCyclistAndRefreshes) {
    ASSERT_TRUE(frame.Router().Execute(kCmdStatsLifetime));
    CRiderStatsDoc* doc = Opened();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(frame.Documents().OpenWindows().last()->windowTitle(),
              "Lifetime Rider Statistics for Ann");
    EXPECT_EQ(doc->Heading(), "Ann Lifetime Ride Statistics");
    EXPECT_EQ(AllRides(*doc), "3");

    // A ride added after the report opens does not change it, even once events are processed. Only
    // the lifetime refresh command recomputes it to 4; that command is enabled here, while the
    // year refresh is not.
    AddRides({{.id = RideId(2005, 3, 1), .distance = 5}});
    QApplication::processEvents();
    EXPECT_EQ(AllRides(*doc), "3");
    EXPECT_TRUE(frame.Router().IsEnabled(kCmdLifetimeRefresh));
    EXPECT_FALSE(frame.Router().IsEnabled(kCmdYearRefresh));
    ASSERT_TRUE(frame.Router().Execute(kCmdLifetimeRefresh));
    EXPECT_EQ(AllRides(*doc), "4");
    // The program-wide refresh computes it again as well.
    AddRides({{.id = RideId(2005, 3, 2), .distance = 5}});
    frame.RefreshAllWindows(true, true, true);
    EXPECT_EQ(AllRides(*doc), "5");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(RiderStatsCommandsTest, YearPromptTakesOnlyAWholeYear) {
    QStringList shown;
    // Records the dialog's object name, title, prompt and default year. Then it tries three
    // entries that must each be refused: plain text, a mixed string, and 0, which lies outside 1
    // to 9999.
    AnswerNextDialog([&](QDialog& dialog) {
        shown << dialog.objectName() << dialog.windowTitle()
              << Control<QLineEdit>(dialog, CYearPromptDlg::kPromptId)->text()
              << Control<QLineEdit>(dialog, CYearPromptDlg::kYearId)->text();
        auto* year = Control<QLineEdit>(dialog, CYearPromptDlg::kYearId);
        for (const char* text : {"twenty", "20x3", "0"}) {
            year->setText(QString::fromLatin1(text));
            dialog.accept(); // refused: the dialog stays open
            shown << (dialog.isVisible() ? "open" : "closed");
        }
        year->setText(QStringLiteral("2003"));
        dialog.accept();
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdStatsYear));
    EXPECT_EQ(shown,
              QStringList({"142", "Cranksheet", "Enter a Year:", "2005", "open", "open", "open"}));
    EXPECT_EQ(prompts.Texts(), QStringList(3, "Please enter a year from 1 to 9999."));

    CRiderStatsDoc* doc = Opened();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Title(), "Rider Statistics for Year: 2003");
    EXPECT_EQ(doc->Heading(), "2003 Yearly Stats for Ann");
    EXPECT_TRUE(frame.Router().IsEnabled(kCmdYearRefresh));
}

TEST_F(RiderStatsCommandsTest, MonthUsesTheYearAndMonthOfThePickedDate) {
    AnswerNextDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "131");
        // Only the year and month of 20 June 2003 are used. Ann has two rides that month, on 1 and
        // 2 June; the other 1 June ride belongs to cyclist 2.
        Control<QCalendarWidget>(dialog, 1002)->setSelectedDate(QDate(2003, 6, 20));
        dialog.accept();
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdStatsMonth));
    CRiderStatsDoc* doc = Opened();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Title(), "Rider Statistics for June 2003");
    EXPECT_EQ(doc->Heading(), "June 2003 Stats for Ann");
    EXPECT_EQ(AllRides(*doc), "2");
}

TEST_F(RiderStatsCommandsTest, CancelInAPromptOpensNothing) {
    // Each prompt is rejected. The command still counts as handled, yet no window opens.
    for (int command : {kCmdStatsYear, kCmdStatsMonth}) {
        AnswerNextDialog([](QDialog& dialog) { dialog.reject(); });
        ASSERT_TRUE(frame.Router().Execute(command));
    }
    EXPECT_TRUE(frame.Documents().OpenWindows().isEmpty());
}

} // namespace
