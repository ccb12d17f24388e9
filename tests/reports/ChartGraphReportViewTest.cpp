// The chart window over a real database: 25 bikes give 20 items, the one printed page shows the
// whole chart filling the page, the chart fills its window, a long legend runs on in columns, and a
// failed read is reported once, never while painting; Refresh View draws again what was read.
#include "reports/charts/ChartGraphReportView.h"
#include "reports/charts/ChartGraphReportDoc.h"
#include "reports/page/RecordingSurface.h"
#include "resources/Commands.h"
#include "tests/reports/TableReportFixture.h"

class ChartGraphReportView : public TableReportFixture {
protected:
    std::unique_ptr<CChartGraphReportView> View() {
        return std::make_unique<CChartGraphReportView>(doc, state, units);
    }
    CChartGraphReportDoc doc;
};

TEST_F(ChartGraphReportView, TwentyFiveBikesPrintAsTwentyItemsOnOnePage) {
    std::vector<TestRide> log;
    for (int bike = 1; bike <= 25; ++bike) {
        AddBike(bike, QStringLiteral("Bike %1").arg(bike));
        log.push_back({.id = RideOn(2020, 1, bike), .distance = 100.0 + bike, .bike = bike});
    }
    AddRides(log);
    auto view = View();
    const ChartParams params{QStringLiteral("Ann Bikes"), ChartMeasure::Distance, ChartType::Bar,
                             1};
    ASSERT_TRUE(view->SetChart(RideSelection::AllYears(1), params));
    ASSERT_EQ(view->Series().items.size(), 20);
    EXPECT_EQ(view->Series().items.last().label, "All Other Bikes");

    CRecordingSurface::Setup landscape; // charts print across the paper
    landscape.device = {6600, 5100};
    CRecordingSurface paper(landscape);
    PrintInfo info;
    view->PreparePrinting(paper, info);
    // The chart fills one page: every page would repeat it.
    EXPECT_EQ(info.maxPage, 1);
    const int h = paper.Metrics().height;
    for (int page = info.minPage; page <= info.maxPage; ++page) {
        paper.Clear();
        view->PrintPage(paper, page);
        const PageLayout& l = view->Layout();
        // The chart sits at the page margins, whole on every page, its legend on the paper.
        EXPECT_EQ(paper.Find(QStringLiteral("Ann Bikes")).value(0).position,
                  QPoint(l.leftEdge + h, l.topOffset + h / 2));
        int legendRows = 0;
        for (const auto& t : paper.texts) {
            legendRows += t.text.contains(QStringLiteral(" mi"));
            EXPECT_LT(t.position.y() + h, l.bottomEdge) << t.text.toStdString();
            EXPECT_LT(t.position.x() + paper.TextWidth(t.text), l.deviceWidth)
                << t.text.toStdString();
        }
        EXPECT_EQ(legendRows, 20);
        // The plot reaches down to the axis word above the page's foot, and the legend across
        // to the right margin.
        using Kind = CRecordingSurface::ShapeKind;
        const QRect frame = paper.ShapesOf(Kind::Rect).value(0).rect;
        EXPECT_EQ(frame.bottom() + 1, l.bottomEdge - l.lineHeight - 2 * h);
        int right = 0;
        for (const auto& t : paper.texts) {
            right = std::max(right, t.position.x() + paper.TextWidth(t.text));
            EXPECT_LE(t.position.x() + paper.TextWidth(t.text), l.rightEdge)
                << t.text.toStdString();
        }
        EXPECT_GT(right, l.rightEdge - h);
        EXPECT_LE(right, l.rightEdge);
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ChartGraphReportView, TheChartFillsItsWindowAsItIsResized) {
    AddRides({{.id = RideOn(2020, 1, 1), .distance = 10.0}, {.id = RideOn(2021, 1, 1)}});
    auto view = View();
    ASSERT_TRUE(
        view->SetChart(RideSelection::AllYears(1),
                       {QStringLiteral("Years"), ChartMeasure::Distance, ChartType::Bar, 6}));
    CRecordingSurface::Setup setup;
    setup.printer = false;
    setup.pixelsPerInch = {96, 96};
    setup.font = {16, 2, 7}; // L = 18
    using Kind = CRecordingSurface::ShapeKind;
    view->show();
    for (const QSize size : {QSize(1000, 700), QSize(1400, 900)}) {
        view->resize(size);
        CRecordingSurface screen(setup);
        view->DrawPass(screen);
        const QSize shown = view->viewport()->size();
        // The plot runs down to the axis word's line above the line kept to spare, and the
        // legend ends inside the window: no scroll bar is needed.
        const QRect frame = screen.ShapesOf(Kind::Rect).value(0).rect;
        EXPECT_EQ(frame.bottom() + 1, shown.height() - 4 * 18 - 2 * 16) << size.width();
        EXPECT_GT(frame.width(), shown.width() / 2) << size.width();
        EXPECT_LE(view->Layout().logicalWidth, shown.width());
        EXPECT_LE(view->Layout().scrollHeight, shown.height());
    }
}

TEST_F(ChartGraphReportView, ALongLegendRunsOnInColumnsInsideTheScrollRange) {
    std::vector<TestRide> log;
    for (int year = 1980; year < 2020; ++year)
        log.push_back({.id = RideOn(year, 5, 1), .distance = 10.0});
    AddRides(log);
    auto view = View();
    ASSERT_TRUE(view->SetChart(RideSelection::AllYears(1),
                               {QStringLiteral("Years"), ChartMeasure::Rides, ChartType::Line, 6}));
    ASSERT_EQ(view->Series().items.size(), 40);
    CRecordingSurface::Setup screenSetup;
    screenSetup.printer = false;
    CRecordingSurface screen(screenSetup);
    view->DrawPass(screen);
    const PageLayout& l = view->Layout();
    int lowest = 0, rightmost = 0;
    for (const auto& t : screen.texts) {
        lowest = std::max(lowest, t.position.y() + screen.Metrics().height);
        rightmost = std::max(rightmost, t.position.x() + screen.TextWidth(t.text));
    }
    // 40 rows of 133 would reach 55 lines down; in columns they stay in the usual 30.
    EXPECT_EQ(screen.Find(QStringLiteral("2019 - 1 rides")).size(), 1);
    EXPECT_LE(lowest, 30 * l.lineHeight);
    EXPECT_GE(l.logicalHeight, lowest);
    EXPECT_GE(l.logicalWidth, rightmost);
    EXPECT_GE(l.scrollHeight, l.logicalHeight);

    // Refresh View draws the series read when the chart opened.
    AddRides({{.id = RideOn(2020, 5, 1), .distance = 10.0}});
    ASSERT_TRUE(view->AnswersCommand(kCmdReportRefresh));
    view->OnCommand(kCmdReportRefresh);
    EXPECT_EQ(view->Series().items.size(), 40);
}

TEST_F(ChartGraphReportView, AFailedReadIsReportedOnceAndNotWhilePainting) {
    AddRides({{.id = RideOn(2020, 1, 1), .distance = 5.0, .bike = 1}});
    Exec(QStringLiteral("DROP TABLE Bikes"));
    auto view = View();
    EXPECT_FALSE(
        view->SetChart(RideSelection::AllYears(1),
                       {QStringLiteral("Bikes"), ChartMeasure::Distance, ChartType::Pie, 1}));
    ASSERT_EQ(prompts.messages.size(), 1);
    CRecordingSurface paper({});
    view->DrawPass(paper);
    view->DrawPass(paper);
    EXPECT_EQ(paper.Find(QStringLiteral("Bikes")).size(), 2);
    EXPECT_EQ(prompts.messages.size(), 1);
}
