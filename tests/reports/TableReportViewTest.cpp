// The table report window: screen and paper carry the same lines, a long table breaks into pages
// that each hold their own lines and make only their own lines' texts, Refresh View and a failed
// read, and "Course Stats" in the running program.
#include "reports/tables/TableReportView.h"
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "platform/Clock.h"
#include "reports/page/RecordingSurface.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "reports/tables/PeriodTables.h"
#include "reports/tables/RideListCommands.h"
#include "reports/tables/RideListTable.h"
#include "reports/tables/SelectCourseDlg.h"
#include "reports/tables/TableReportCommands.h"
#include "resources/Commands.h"
#include "tests/reports/TableReportFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestApp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <algorithm>
#include <set>
#include <utility>

namespace {

using Lines = std::multiset<std::pair<QString, int>>;

// The texts of a table by the logical line they stand on: on screen, or on the page being printed.
void AddTextsByLine(const QList<CRecordingSurface::Text>& texts, const PageLayout& l,
                    Lines& lines) {
    const int rowOffset = l.CurrentRow() > 0 ? (l.CurrentRow() - 1) * l.pageHeight : 0;
    for (const auto& t : texts)
        if (t.position.y() >= l.contentTop) // the header line stands above the table
            lines.insert({t.text, (t.position.y() - l.contentTop + rowOffset) / l.lineHeight});
}

// A table of many lines that counts the lines whose texts it makes.
class CountedLinesTable final : public CTableReport {
public:
    // Claims 100,000 lines but makes a line's text only when Line is called for it, and made
    // counts those calls. The tests can then tell how many line texts a page or the screen asked
    // for.
    struct Lines final : ITableLines {
        qsizetype Count() const override { return 100000; }
        QStringList Line(qsizetype i) const override {
            ++made;
            return {QStringLiteral("#%1").arg(i)};
        }
        // Mutable because Line is const; the test resets it between the paper and the screen
        // checks.
        mutable int made = 0;
    };
    std::shared_ptr<Lines> lines = std::make_shared<Lines>();

    // The one column is as wide as "#999999", the widest number the lines reach, so laying out the
    // table needs no line text.
    TableGeometry Measure(const IReportSurface& s) const override {
        const int right = s.TextWidth(QStringLiteral("#999999"));
        return {0, right, {{right, false}}};
    }

protected:
    // Hands over the lines object without asking any line for its text, so a read leaves made at
    // 0.
    bool Build(const ReportSource&, TableText& text, QString*) override {
        text.SetLines(lines);
        return true;
    }
    QStringList Heading() const override { return {QStringLiteral("No.")}; }
};

// Counts only the table's line texts, which start with '#', leaving out the title and the "No."
// heading.
int LineTexts(const CRecordingSurface& surface) {
    return static_cast<int>(std::count_if(surface.texts.begin(), surface.texts.end(), [](auto& t) {
        return t.text.startsWith(QLatin1Char('#'));
    }));
}

} // namespace

class TableReportView : public TableReportFixture {
protected:
    // Every view gets the fixture's document, state and units, plus the same title and the
    // all-years selection of cyclist 1. Tests therefore differ only in the report and the rides
    // they write.
    std::unique_ptr<CTableReportView> View(std::unique_ptr<CTableReport> report) {
        auto view = std::make_unique<CTableReportView>(doc, state, units, std::move(report));
        view->SetReportTitle(QStringLiteral("Ann Yearly Statistics Report: Life Time "));
        view->SetRideSelection(RideSelection::AllYears(1));
        return view;
    }
    CStatsGenericReportDoc doc;
};

// Draws the all-years table once on a screen surface and prints it page by page on a paper
// surface. It then checks page bounds, title and headings per page, and that both carry the same
// line texts.
TEST_F(TableReportView, ScreenAndPaperCarryTheSameLinesOnCleanPages) {
    std::vector<TestRide> log;
    for (int year = 1950; year <= 2020; ++year) // 71 year lines: three printed pages
        log.push_back({.id = RideOn(year, 6, 1), .distance = year - 1900.0});
    AddRides(log);
    auto view = View(std::make_unique<CAllYearsTable>());
    ASSERT_TRUE(view->RefreshReport());
    const QStringList heading = view->Report().Text().heading;

    CRecordingSurface::Setup screenSetup;
    screenSetup.printer = false;
    CRecordingSurface screen(screenSetup);
    view->DrawPass(screen);
    Lines onScreen;
    AddTextsByLine(screen.texts, view->Layout(), onScreen);

    CRecordingSurface paper({});
    PrintInfo info;
    view->PreparePrinting(paper, info);
    // The table is two pages down, and the page count asked for equals the layout's own count.
    ASSERT_EQ(view->Layout().pagesDown, 2);
    ASSERT_EQ(info.maxPage, view->Layout().PageCount()); // no blank page after the table
    QList<CRecordingSurface::Text> printed;
    for (int page = 1; page <= info.maxPage; ++page) {
        paper.Clear();
        view->PrintPage(paper, page);
        const PageLayout& l = view->Layout();
        // Every line of a page starts and ends within its content area.
        for (const auto& t : paper.texts)
            EXPECT_LE(t.position.y() + l.lineHeight, l.contentBottom) << t.text.toStdString();
        // Every page, the last one included, carries the report title exactly once.
        EXPECT_EQ(paper.Find(view->ReportTitle()).size(), 1) << page;
        // The column headings begin the content of every page that has lines.
        if (paper.texts.size() > 1) {
            int headings = 0;
            for (const auto& t : paper.texts)
                headings += heading.contains(t.text) && t.position.y() == l.contentTop;
            EXPECT_GT(headings, 0) << page;
        }
        printed += paper.texts;
    }
    // The same texts, the headings and the title aside.
    auto rows = [&](const QList<CRecordingSurface::Text>& texts) {
        QStringList out;
        for (const auto& t : texts)
            if (!heading.contains(t.text) && t.text != view->ReportTitle())
                out << t.text;
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(rows(printed), rows(screen.texts));
    EXPECT_EQ(onScreen.count({"2020", 71}), 1);
    EXPECT_EQ(onScreen.count({"Totals", 73}), 1);
}

TEST_F(TableReportView, RefreshViewReadsNewRidesAndAFailureIsReportedOnce) {
    auto view = View(std::make_unique<CAllYearsTable>());
    ASSERT_TRUE(view->RefreshReport());
    // With no rides the table still has its empty line and its totals line.
    EXPECT_EQ(view->Report().Text().RowCount(), 2); // an empty line and the totals
    AddRides({{.id = RideOn(2003, 6, 1), .distance = 5.0}});
    // The refresh command reads again, so the new 2003 ride now takes the first row.
    view->OnCommand(kCmdReportRefresh);
    EXPECT_EQ(view->Report().Text().Row(0).first(), "2003");

    // With the table gone the refresh read fails. Three draw passes afterwards must not repeat the
    // failure, so exactly one message is expected.
    Exec(QStringLiteral("DROP TABLE Rides"));
    view->OnCommand(kCmdReportRefresh);
    CRecordingSurface screen({.printer = false});
    for (int pass = 0; pass < 3; ++pass)
        view->DrawPass(screen);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_FALSE(screen.Find("Year").isEmpty()); // the heading still shows
}

TEST_F(TableReportView, PagesAndTheScreenMakeOnlyTheTextsOfTheLinesTheyShow) {
    auto report = std::make_unique<CountedLinesTable>();
    const auto lines = report->lines;
    auto view = View(std::move(report));
    ASSERT_TRUE(view->RefreshReport());
    // RefreshReport made no line text, only the lines object.
    EXPECT_EQ(lines->made, 0);

    // Measuring the print job needs only where the table ends.
    CRecordingSurface paper({});
    PrintInfo info;
    view->PreparePrinting(paper, info);
    EXPECT_EQ(lines->made, 0);
    // Over 1000 pages from 100,000 lines. Printing one page in the middle must make exactly the
    // line texts that page shows, none from other pages.
    ASSERT_GT(info.maxPage, 1000);
    view->PrintPage(paper, info.maxPage / 2);
    EXPECT_GT(LineTexts(paper), 20);
    EXPECT_EQ(lines->made, LineTexts(paper));

    lines->made = 0;
    // Sizing and showing the view gives the screen pass a visible area of a few dozen lines at
    // most; fewer than 100 of the 100,000 texts may be made.
    view->resize(600, 400);
    view->show();
    CRecordingSurface screen({.printer = false});
    view->DrawPass(screen);
    EXPECT_GT(LineTexts(screen), 5);
    EXPECT_EQ(lines->made, LineTexts(screen));
    EXPECT_LT(lines->made, 100);
}

// The only ride is in 2025 while the request asks for 2026, so the list is empty.
TEST_F(TableReportView, AListWithoutRidesSaysSoUnderItsHeadings) {
    AddRides({{.id = RideOn(2025, 6, 1), .distance = 5.0}});
    auto view = View(std::make_unique<CRidesByTimeTable>());
    view->SetRequest(YearListRequest(1, QStringLiteral("Ann"), 2026));
    ASSERT_TRUE(view->RefreshReport());
    CRecordingSurface screen({.printer = false});
    view->DrawPass(screen);
    const PageLayout& l = view->Layout();
    const auto note = screen.Find(QStringLiteral("No rides in 2026 for Ann"));
    ASSERT_EQ(note.size(), 1);
    // The note stands at the left edge on the first line under the headings. Totals then come two
    // lines lower, after the note line and an empty one.
    EXPECT_EQ(note[0].position, QPoint(l.leftEdge, l.contentTop + l.lineHeight));
    EXPECT_EQ(screen.Find(QStringLiteral("Date"))[0].position.y(), l.contentTop);
    EXPECT_EQ(screen.Find(QStringLiteral("Totals"))[0].position.y(),
              l.contentTop + 3 * l.lineHeight); // below the line and an empty one

    // 2025 holds the ride, so the same report read for it shows no note.
    view->SetRequest(YearListRequest(1, QStringLiteral("Ann"), 2025));
    ASSERT_TRUE(view->RefreshReport());
    screen.Clear();
    view->DrawPass(screen);
    EXPECT_TRUE(screen.Find(QStringLiteral("No rides in 2025 for Ann")).isEmpty());
}

TEST_F(TableReportView, PaperSpreadsANarrowTableAcrossThePage) {
    AddRides({{.id = RideOn(2026, 6, 1), .distance = 5.0}});
    auto view = View(std::make_unique<CRidesByTimeTable>());
    view->SetRequest(YearListRequest(1, QStringLiteral("Ann"), 2026));
    ASSERT_TRUE(view->RefreshReport());
    using Kind = CRecordingSurface::ShapeKind;
    // The first filled rectangle drawn is the heading bar; value(0) gives an empty QRect when none
    // was drawn.
    auto headingBar = [](const CRecordingSurface& s) {
        return s.ShapesOf(Kind::FilledRect).value(0).rect;
    };

    CRecordingSurface screen({.printer = false});
    view->DrawPass(screen);
    // The width of "ZZZ" is the spacer the last column's right edge is expected to stop short of
    // the right margin.
    const int z = screen.TextWidth(QStringLiteral("ZZZ"));
    const QRect natural = headingBar(screen);
    CRecordingSurface::Setup landscape; // the tables print across the paper
    landscape.device = {6600, 5100};
    CRecordingSurface paper(landscape);
    PrintInfo info;
    view->PreparePrinting(paper, info);
    EXPECT_EQ(info.maxPage, 1);
    view->PrintPage(paper, 1);
    const PageLayout& l = view->Layout();
    // The natural width is below the page width, so the spreading is really exercised.
    ASSERT_LT(natural.width(), l.pageWidth); // the usual columns take less
    // The heading bar runs from margin to margin; the last column ends a spacer before it.
    EXPECT_EQ(headingBar(paper), QRect(l.leftEdge, l.contentTop, l.pageWidth, 100));
    const auto last = paper.Find(QStringLiteral("Rid Time"));
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last[0].position.x() + paper.TextWidth(QStringLiteral("Rid Time")),
              l.leftEdge + l.pageWidth - z);
    // The columns keep their order and their cells line up under their headings.
    const auto distance = paper.Find(QStringLiteral("5.00 mi"));
    ASSERT_FALSE(distance.isEmpty());
    EXPECT_EQ(distance[0].position.x() + paper.TextWidth(QStringLiteral("5.00 mi")),
              paper.Find(QStringLiteral("Distance"))[0].position.x() +
                  paper.TextWidth(QStringLiteral("Distance")));
}

// Runs the whole program: checks every table report view is registered, then drives Course Stats
// three times through scripted dialogs. First with no course, then on a course Ann rode, then on
// one she never rode.
TEST(TableReportApp, CourseStatsAsksForACourseAndOpensItsReport) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    for (const QString& view : TableReportViewClasses())
        EXPECT_NE(frame.Documents().FindType(view), nullptr) << view.toStdString();
    app.AppState().SetCurCyclistID(1);
    app.AppState().SetCurCyclistName(QStringLiteral("Ann"));
    // Later window counts are taken against this one, so only windows opened by this test count.
    const int before = frame.Documents().OpenWindows().size();

    // No course yet: OK opens nothing.
    AnswerNextDialog([](QDialog& d) { d.accept(); });
    ASSERT_TRUE(frame.Router().Execute(kCmdCourseStats));
    EXPECT_EQ(frame.Documents().OpenWindows().size(), before);

    {
        // Adds courses 4 and 9, a ride of Ann on 9, and a ride of cyclist 2 on 4, through the
        // program's own recordsets.
        CCourseSet courses;
        ASSERT_TRUE(courses.Open(QStringLiteral("SELECT * FROM Course WHERE CourseID = 0")));
        for (int id : {4, 9}) {
            ASSERT_TRUE(courses.AddNew());
            courses.SetLong("CourseID", id);
            courses.SetText("CourseName", QStringLiteral("Loop %1").arg(id));
            ASSERT_EQ(courses.Update(), CRecordset::UpdateResult::Written);
        }
        CCranksheetSet rides;
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID = 0")));
        ASSERT_TRUE(rides.AddNew());
        rides.SetLong("ID", static_cast<qint32>(RideOn(2004, 5, 2)));
        rides.SetLong("CyclistID", 1);
        rides.SetLong("StartDate", 5022004);
        rides.SetLong("Course", 9);
        rides.SetDouble("Distance", 12.5);
        ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written);
        // Bob rode Loop 4, Ann never did.
        ASSERT_TRUE(rides.AddNew());
        rides.SetLong("ID", static_cast<qint32>(RideOn(2003, 1, 5)));
        rides.SetLong("CyclistID", 2);
        rides.SetLong("StartDate", 1052003);
        rides.SetLong("Course", 4);
        ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written);
    }
    // The day starts at Ann's first ride on the course chosen, or on 1 January of this year on a
    // course she has not ridden.
    const QDate newYear(platform::Today().year(), 1, 1);
    QList<QDate> shown;
    // Records the date shown before and after picking the list's second course. The expected dates
    // show the date moving to Ann's first ride on that course.
    AnswerNextDialog([&shown](QDialog& d) {
        auto* date = d.findChild<QDateEdit*>(QString::number(CSelectCourseDlg::kDateId));
        shown << date->date();
        d.findChild<QComboBox*>(QString::number(CSelectCourseDlg::kCourseListId))
            ->setCurrentIndex(1);
        shown << date->date();
        d.accept();
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdCourseStats));
    EXPECT_EQ(shown, (QList<QDate>{newYear, QDate(2004, 5, 2)}));
    ASSERT_EQ(frame.Documents().OpenWindows().size(), before + 1);
    CChildFrame* window = frame.Documents().OpenWindows().last();
    // The window title carries no cyclist name; the report title adds "Ann" and the course.
    EXPECT_EQ(window->windowTitle(), " Course Report");
    auto* view = dynamic_cast<CTableReportView*>(window->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ReportTitle(), "Ann Course Report: Loop 9 since 5/02/2004");
    // Her one ride on Loop 9 gives one row, and with a ride there is no note.
    ASSERT_EQ(view->Report().Text().RowCount(), 1);
    EXPECT_EQ(view->Report().Text().Row(0)[0], "5/02/2004");
    EXPECT_TRUE(view->Report().Note().isEmpty());

    // A course without her rides: the report says so.
    AnswerNextDialog([](QDialog& d) { d.accept(); });
    ASSERT_TRUE(frame.Router().Execute(kCmdCourseStats));
    view = dynamic_cast<CTableReportView*>(frame.Documents().OpenWindows().last()->View());
    ASSERT_NE(view, nullptr);
    const QString since = QStringLiteral(" since 1/01/%1").arg(newYear.year());
    EXPECT_EQ(view->ReportTitle(), "Ann Course Report: Loop 4" + since);
    EXPECT_EQ(view->Report().Note(), "No rides on Loop 4" + since + " for Ann");
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
    app.ExitInstance();
}
