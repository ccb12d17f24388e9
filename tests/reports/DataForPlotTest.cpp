// The temperature plot: which rides its three series take and in which unit, how it is drawn on
// a recording printer (readings joined in day order, missing readings without a point, the
// scale, the legend, the empty year), Refresh View, and the Reports menu command with its prompt.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "reports/charts/DataForPlotCommands.h"
#include "reports/charts/DataForPlotDoc.h"
#include "reports/charts/DataForPlotDrawing.h"
#include "reports/charts/DataForPlotView.h"
#include "reports/page/RecordingSurface.h"
#include "reports/stats/YearPromptDlg.h"
#include "resources/Commands.h"
#include "tests/reports/RiderStatsFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ModalDriver.h"

#include <QLineEdit>
#include <tuple>

namespace {

constexpr double X = kStatNoValue;
constexpr int kCelsius = 1017;

class DataForPlotTest : public RiderStatsFixture {
protected:
    // Ann's rides of 2003 around a day without a start reading, a day with two rides, and rides
    // that do not belong to the plot: another cyclist's and those of the years around it.
    void AddYear() {
        AddRides({
            {.id = RideId(2002, 12, 31), .startTemp = 20, .maxTemp = 20, .endTemp = 20},
            {.id = RideId(2003, 1, 1), .startTemp = 50, .maxTemp = 60, .endTemp = 55},
            {.id = RideId(2003, 1, 2), .startTemp = X, .maxTemp = 62, .endTemp = 57},
            {.id = RideId(2003, 1, 3), .startTemp = 30, .maxTemp = 35, .endTemp = X},
            {.id = RideId(2003, 1, 3, 2), .startTemp = 41, .maxTemp = 48, .endTemp = 45},
            {.id = RideId(2003, 1, 4), .startTemp = 90, .maxTemp = 90, .endTemp = 90, .cyclist = 2},
            {.id = RideId(2003, 12, 31), .startTemp = 32, .maxTemp = X, .endTemp = 0},
            {.id = RideId(2004, 1, 1), .startTemp = 80, .maxTemp = 80, .endTemp = 80},
        });
    }
    std::unique_ptr<DataForPlotDoc> Plot(int year) {
        auto doc = std::make_unique<DataForPlotDoc>(units);
        doc->SetYear(year, 1, QStringLiteral("Ann"));
        EXPECT_TRUE(doc->Recompute());
        return doc;
    }
};

using Readings = std::vector<PlotReading>;

TEST_F(DataForPlotTest, SeriesTakeTheCyclistsYearAndSkipMissingReadings) {
    AddYear();
    auto doc = Plot(2003);
    const TemperaturePlot& plot = doc->Plot();
    EXPECT_EQ(doc->Title(), "Plot Data for Year: 2003");
    EXPECT_EQ(plot.names, (std::array<QString, 3>{"Start Temp", "Mid Temp", "End Temp"}));
    EXPECT_EQ(plot.unitLabel, "F");
    // A day with two rides keeps the last one; 0 degrees is a reading.
    EXPECT_EQ(plot.readings[0], (Readings{{0, 50}, {2, 41}, {364, 32}}));
    EXPECT_EQ(plot.readings[1], (Readings{{0, 60}, {1, 62}, {2, 48}}));
    EXPECT_EQ(plot.readings[2], (Readings{{0, 55}, {1, 57}, {2, 45}, {364, 0}}));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(DataForPlotTest, ShowsTheUsersTemperatureUnit) {
    AddYear();
    ASSERT_TRUE(units.SetUnitCode(kUnitTemperature, kCelsius));
    auto doc = Plot(2003);
    const TemperaturePlot& plot = doc->Plot();
    EXPECT_EQ(plot.unitLabel, "C");
    const double expected[] = {10.0, 5.0, 0.0}; // 50, 41 and 32 F
    ASSERT_EQ(plot.readings[0].size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(plot.readings[0][i].value, expected[i], 0.001);
    EXPECT_NEAR(plot.readings[2][3].value, -17.78, 0.01);
}

TEST_F(DataForPlotTest, YearsWithoutRidesOfTheCyclistAreEmpty) {
    AddYear();
    for (int year : {2001, 6295, -5, 0, 2147483647}) {
        SCOPED_TRACE(year);
        auto doc = Plot(year);
        EXPECT_FALSE(doc->Plot().HasReadings());
    }
    auto doc = Plot(2003);
    EXPECT_TRUE(doc->ShowCyclist(2, QStringLiteral("Bob")));
    EXPECT_TRUE(doc->Recompute());
    EXPECT_EQ(doc->Plot().readings[0], (Readings{{3, 90}}));
    EXPECT_FALSE(doc->ShowCyclist(2, QStringLiteral("Bob")));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST(PlotScale, RoundsTheReadingsOutToWholeSteps) {
    struct Case {
        double low, high; // of the readings
        PlotScale scale;
    };
    const Case cases[] = {
        {41, 62, {40, 70, 10}}, {40, 70, {40, 70, 10}},     {-3.5, 12, {-10, 20, 10}},
        {55, 55, {50, 60, 10}}, {-20, 110, {-20, 120, 20}}, {0, 500, {0, 500, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
        TemperaturePlot plot;
        plot.readings[1] = {{0, c.low}, {5, c.high}};
        const PlotScale s = PlotScale::For(plot);
        EXPECT_EQ(std::tuple(s.low, s.high, s.step),
                  std::tuple(c.scale.low, c.scale.high, c.scale.step));
    }
    // A damaged reading far out of range still gets a scale that holds it, at most ten steps.
    TemperaturePlot damaged;
    damaged.readings[0] = {{0, -1e300}, {1, 1e300}};
    const PlotScale wide = PlotScale::For(damaged);
    EXPECT_LE(wide.low, -1e300);
    EXPECT_GE(wide.high, 1e300);
    EXPECT_LE((wide.high - wide.low) / wide.step, 10.0);
    // Nothing recorded: the usual range of ride temperatures.
    TemperaturePlot empty;
    empty.usualLow = -1.1;
    empty.usualHigh = 32.2;
    const PlotScale s = PlotScale::For(empty);
    EXPECT_EQ(std::tuple(s.low, s.high, s.step), std::tuple(-10.0, 40.0, 10.0));
}

// What one printed page of the plot shows, in device pixels.
class PlotPage {
public:
    PlotPage(DataForPlotDoc& doc, const CAppState& state) : view(doc, state), paper({}) {
        PrintInfo info;
        view.PreparePrinting(paper, info);
        pages = info.maxPage;
        view.PrintPage(paper, 1);
        const PageLayout& l = view.Layout();
        geometry = PlotGeometry::For(l.lineHeight, l.pageWidth);
        scale = PlotScale::For(doc.Plot());
        left = l.leftEdge;
        top = l.contentTop;
    }
    // The device x of a day's reading and the device y of a temperature.
    int X(int day) const { return left + (geometry.DayX(day) + geometry.DayX(day + 1)) / 2; }
    int Y(double value) const { return top + scale.Y(value, geometry); }
    // The lines drawn in a colour inside the frame.
    QList<QLine> LinesIn(const QColor& color) const {
        QList<QLine> lines;
        for (const auto& s : paper.shapes)
            if (s.kind == CRecordingSurface::ShapeKind::Line && s.color == color &&
                s.line.y1() >= top + geometry.frameTop)
                lines << s.line;
        return lines;
    }

    DataForPlotView view;
    CRecordingSurface paper;
    int pages = 0;
    PlotGeometry geometry;
    PlotScale scale;
    int left = 0, top = 0;
};

TEST_F(DataForPlotTest, DrawsEachSeriesThroughItsReadingsOnOnePage) {
    AddYear();
    auto doc = Plot(2003);
    PlotPage page(*doc, state);
    EXPECT_EQ(page.pages, 1);
    EXPECT_GE(page.geometry.frameWidth, 366);
    EXPECT_LE(page.geometry.width, page.view.Layout().pageWidth);

    // Start temperature: 1 January to 3 January (2 January has no reading) to 31 December.
    const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0);
    EXPECT_EQ(page.LinesIn(red), (QList<QLine>{{page.X(0), page.Y(50), page.X(2), page.Y(41)},
                                               {page.X(2), page.Y(41), page.X(364), page.Y(32)}}));
    EXPECT_EQ(page.LinesIn(blue).size(), 2);
    EXPECT_EQ(page.LinesIn(green).size(), 3);
    for (const QLine& l : page.LinesIn(red))
        EXPECT_TRUE(l.x1() != page.X(1) && l.x2() != page.X(1));

    // The scale runs from 0 to 70 in steps of 10, each grid line labelled left of the frame.
    EXPECT_EQ(std::tuple(page.scale.low, page.scale.high, page.scale.step),
              std::tuple(0.0, 70.0, 10.0));
    for (int degrees = 0; degrees <= 70; degrees += 10) {
        SCOPED_TRACE(degrees);
        const auto labels = page.paper.Find(QString::number(degrees));
        ASSERT_EQ(labels.size(), 1);
        const auto& t = labels[0];
        EXPECT_LT(t.position.x() + page.paper.TextWidth(t.text),
                  page.left + page.geometry.frameLeft);
        EXPECT_EQ(t.position.y(), page.Y(degrees) - 50); // centred on the line: h = 100
    }
    // Title on the header and footer lines, the legend with the unit, the months.
    EXPECT_EQ(page.paper.Find("Plot Data").size(), 2);
    EXPECT_EQ(page.paper.Find("2003 Temperatures for Ann").size(), 1);
    for (const char* label : {"Start Temp (F)", "Mid Temp (F)", "End Temp (F)", "Jan", "Dec"})
        EXPECT_EQ(page.paper.Find(label).size(), 1) << label;
    const auto feb = page.paper.Find("Feb");
    ASSERT_EQ(feb.size(), 1);
    EXPECT_GT(feb[0].position.x(), page.left + page.geometry.DayX(31));
    EXPECT_LT(feb[0].position.x() + page.paper.TextWidth("Feb"),
              page.left + page.geometry.DayX(59));
    EXPECT_TRUE(page.paper.Find("No temperatures recorded in 2003").isEmpty());
}

TEST_F(DataForPlotTest, AYearWithoutReadingsDrawsTheFrameAndSaysSo) {
    AddYear();
    auto doc = Plot(1999);
    PlotPage page(*doc, state);
    EXPECT_EQ(page.paper.Find("No temperatures recorded in 1999").size(), 1);
    for (int s = 0; s < TemperaturePlot::kSeriesCount; ++s)
        EXPECT_TRUE(page.LinesIn(CPlotDrawing::SeriesColor(s)).isEmpty());
    const auto frame = page.LinesIn(QColor(0, 0, 0));
    const QLine bottom(page.left + page.geometry.frameLeft, page.top + page.geometry.FrameBottom(),
                       page.left + page.geometry.FrameRight(),
                       page.top + page.geometry.FrameBottom());
    EXPECT_TRUE(frame.contains(bottom));
    EXPECT_EQ(page.paper.Find("30").size(), 1); // the usual range, 30 to 90 F
    EXPECT_EQ(page.paper.Find("90").size(), 1);
}

TEST_F(DataForPlotTest, RefreshViewReadsTheRidesAgain) {
    AddYear();
    auto doc = Plot(2003);
    DataForPlotView view(*doc, state);
    AddRides({{.id = RideId(2003, 7, 4), .startTemp = 85, .maxTemp = 95, .endTemp = 80}});
    EXPECT_EQ(doc->Plot().readings[0].size(), 3u);
    ASSERT_TRUE(view.AnswersCommand(kCmdPlotRefresh));
    view.OnCommand(kCmdPlotRefresh);
    EXPECT_EQ(doc->Plot().readings[0],
              (Readings{{0, 50}, {2, 41}, {QDate(2003, 7, 4).dayOfYear() - 1, 85}, {364, 32}}));
}

TEST_F(DataForPlotTest, ReportsMenuOpensThePlotOfTheTypedYear) {
    AddYear();
    CMainFrame frame{state, units};
    FixedClock clock{QDateTime(QDate(2005, 3, 10), QTime(9, 0))};
    const ViewFactory factory = PlotFactory(state, units);
    frame.Documents().CreateType(kPlotType, QStringLiteral("DataForPlotDoc"),
                                 QStringLiteral("DataForPlotView"), factory.makeDocument,
                                 factory.makeView);
    RegisterPlotCommands(frame);

    AnswerNextDialog([](QDialog& dialog) { dialog.reject(); });
    ASSERT_TRUE(frame.Router().Execute(kCmdTemperaturePlot));
    EXPECT_TRUE(frame.Documents().OpenWindows().isEmpty());

    QString prompt;
    AnswerNextDialog([&](QDialog& dialog) {
        prompt = dialog.findChild<QLineEdit*>(QString::number(CYearPromptDlg::kPromptId))->text();
        dialog.findChild<QLineEdit*>(QString::number(CYearPromptDlg::kYearId))->setText("2003");
        dialog.accept();
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdTemperaturePlot));
    EXPECT_EQ(prompt, "Enter a Year:");
    const auto windows = frame.Documents().OpenWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->windowTitle(), "Plot Data for Year: 2003");
    auto* doc = qobject_cast<DataForPlotDoc*>(&windows[0]->Document());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Plot().readings[0].size(), 3u);
    EXPECT_TRUE(frame.Router().IsEnabled(kCmdPlotRefresh));
    // A change of cyclist moves the open plot to the new one.
    state.SetCurCyclistID(2);
    state.SetCurCyclistName(QStringLiteral("Bob"));
    frame.RefreshAllWindows(true, true, true);
    EXPECT_EQ(doc->Plot().readings[0], (Readings{{3, 90}}));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
