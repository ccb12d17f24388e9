// The chart window over a real database: 25 bikes give 20 items, the one printed page shows the
// whole chart inside the margins, a long legend grows the drawing, and a failed read is reported
// once, never while painting; Refresh View draws again what was read.
#include "reports/ChartGraphReportView.h"
#include "reports/ChartGraphReportDoc.h"
#include "reports/RecordingSurface.h"
#include "resources/Commands.h"
#include "tests/reports/TableReportFixture.h"

class ChartGraphReportView : public TableReportFixture {
protected:
    std::unique_ptr<CChartGraphReportView> View() {
        return std::make_unique<CChartGraphReportView>(doc, state, units, &rides);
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

    CRecordingSurface paper({});
    PrintInfo info;
    view->PreparePrinting(paper, info);
    // The drawing is wider than the page, but every page would repeat the whole chart.
    EXPECT_GT(view->Layout().pagesAcross, 1);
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
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ChartGraphReportView, ALongLegendGrowsTheScrollRange) {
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
    int lowest = 0;
    for (const auto& t : screen.texts)
        lowest = std::max(lowest, t.position.y() + screen.Metrics().height);
    EXPECT_GT(lowest, 30 * l.lineHeight);
    EXPECT_GE(l.logicalHeight, lowest);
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
