// The charts' drawing on a recording surface, without a window: where bars, pie segments, scales
// and legends lie for a character height of 100 (a bar step of 125, a legend row of 133) at the
// usual size and in a larger room, the labels of each measure and report kind, the charts whose
// totals are 0, that hold no ride, or whose items outnumber the colours.
#include "reports/charts/ChartDrawing.h"
#include "core/UnitPrefs.h"
#include "reports/page/RecordingSurface.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using Kind = CRecordingSurface::ShapeKind;
constexpr int h = 100;

CRecordingSurface::Setup Paper() {
    CRecordingSurface::Setup setup;
    setup.font = {h, 0, 50};
    return setup;
}

ChartItem Item(const QString& label, double miles, qint64 rides = 1) {
    ChartItem item;
    item.label = label;
    item.miles = miles;
    item.seconds = static_cast<qint64>(miles * 180);
    item.feet = static_cast<qint64>(miles * 50);
    item.rides = rides;
    return item;
}

ChartSeries Items(const QList<double>& miles) {
    ChartSeries series;
    for (double m : miles)
        series.items.append(Item(QString::number(series.items.size() + 2000), m));
    return series;
}

// Lines of years from 2000, each month of year y holding 10 + month + y miles.
ChartSeries YearLines(int count) {
    ChartSeries series;
    for (int y = 0; y < count; ++y) {
        ChartSeries::YearLine line;
        line.label = QString::number(2000 + y);
        for (int m = 0; m < 12; ++m)
            line.months[m] = Item({}, 10 + m + y);
        series.years.append(line);
    }
    return series;
}

// The text drawn at a position, or an empty text.
QString TextAt(const CRecordingSurface& s, const QPoint& at) {
    for (const auto& t : s.texts)
        if (t.position == at)
            return t.text;
    return {};
}

QList<QRect> FilledRects(const CRecordingSurface& s) {
    QList<QRect> out;
    for (const auto& shape : s.ShapesOf(Kind::Rect))
        if (shape.brush)
            out.append(shape.rect);
    return out;
}

bool AnyNan(const CRecordingSurface& s) {
    for (const auto& t : s.texts)
        if (t.text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
            t.text.contains(QStringLiteral("inf")))
            return true;
    return false;
}

} // namespace

TEST(ChartDrawing, BarChartPlacesBarsScaleAndLegend) {
    CUnitPrefs units;
    CRecordingSurface paper(Paper());
    const ChartParams params{QStringLiteral("Ann Bikes"), ChartMeasure::Distance, ChartType::Bar,
                             1};
    const ChartSeries series = Items({10, 20, 5});
    DrawChart(paper, params, series, units);

    EXPECT_EQ(TextAt(paper, {h, h / 2}), "Ann Bikes");
    // Bars from the plot's bottom up to the share of the largest: 10 of 20 reaches half way.
    const QList<QRect> bars = FilledRects(paper).mid(0, 3);
    EXPECT_EQ(bars,
              (QList<QRect>{{100, 1000, 100, 800}, {225, 200, 100, 1600}, {350, 1400, 100, 400}}));
    EXPECT_EQ(paper.ShapesOf(Kind::Rect)[0].rect, QRect(100, 200, 375, 1600)); // the plot frame
    // The scale a quarter line right of the plot (h + 3 x 125), half a line above each grid line.
    const QStringList scale = {"20", "15", "10", "5", "0"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(TextAt(paper, {500, (2 + 4 * k) * h - h / 2}), scale[k]) << k;
    EXPECT_EQ(TextAt(paper, {500, 19 * h}), "miles");
    EXPECT_EQ(paper.ShapesOf(Kind::Line).size(), 5);
    // The legend beyond the room for the scale ("200000--", 8 x 50): a square and its text.
    EXPECT_EQ(FilledRects(paper)[4], QRect(900, 333, h, h));
    EXPECT_EQ(TextAt(paper, {1050, 333}), "2001 - 20.00 mi");
}

TEST(ChartDrawing, TheLegendMovesClearOfAScaleLabelWiderThanItsRoom) {
    CUnitPrefs units;
    CRecordingSurface paper(Paper());
    const ChartParams params{QStringLiteral("Far"), ChartMeasure::Distance, ChartType::Line, 1};
    DrawChart(paper, params, Items({12345678}), units);
    // The plot ends at h + 125; "12345678--" is 10 x 50 wide, more than the usual 8 x 50.
    EXPECT_EQ(TextAt(paper, {250, 2 * h - h / 2}), "12345678");
    EXPECT_EQ(FilledRects(paper).last(), QRect(750, 200, h, h));

    // A legend long enough to reach the axis word keeps clear of "kilometers--" (12 x 50) too;
    // a short one stays at the usual room.
    units.SetUnitCode(kUnitDistance, 1001);
    for (const auto& [count, left] :
         {std::pair{14, 100 + 14 * 125 + 25 + 600}, {3, 100 + 3 * 125 + 25 + 400}}) {
        CRecordingSurface km(Paper());
        DrawChart(km, params, Items(QList<double>(count, 5.0)), units);
        EXPECT_EQ(FilledRects(km).first().x(), left) << count;
    }
}

TEST(ChartDrawing, PieSkipsSegmentsBelowATenthOfAPercentButListsThem) {
    CUnitPrefs units;
    CRecordingSurface paper(Paper());
    const ChartParams params{QStringLiteral("Pie"), ChartMeasure::Distance, ChartType::Pie, 1};
    const ChartSeries series = Items({700, 1, 299}); // 0.1 % for the second
    DrawChart(paper, params, series, units);

    const QRect circle(h, 2 * h, 18 * h, 18 * h);
    ASSERT_EQ(paper.ShapesOf(Kind::Ellipse).size(), 1);
    EXPECT_EQ(paper.ShapesOf(Kind::Ellipse)[0].rect, circle);
    EXPECT_EQ(paper.ShapesOf(Kind::Ellipse)[0].brush, ChartColor(2)); // the last item's colour
    // Only the first item gets a segment: the tiny one is skipped, the last shows the circle.
    const auto pies = paper.ShapesOf(Kind::Pie);
    ASSERT_EQ(pies.size(), 1);
    EXPECT_EQ(pies[0].rect, circle);
    EXPECT_DOUBLE_EQ(pies[0].startDegrees, 0.0);
    EXPECT_NEAR(pies[0].spanDegrees, 252.0, 1e-9);
    EXPECT_EQ(pies[0].color, ChartColor(0));
    // Legend rows h + 5 apart from the pie's top, squares at the pie's right + h.
    EXPECT_EQ(FilledRects(paper),
              (QList<QRect>{{2000, 200, h, h}, {2000, 305, h, h}, {2000, 410, h, h}}));
    EXPECT_EQ(TextAt(paper, {2150, 305}), "2001 - 1.00 mi - 0.10%");
    EXPECT_EQ(TextAt(paper, {2150, 410}), "2002 - 299.00 mi - 29.90%");
}

TEST(ChartDrawing, ZeroTotalsDrawFrameScaleOfZeroAndNoNan) {
    CUnitPrefs units;
    for (const ChartType type : {ChartType::Pie, ChartType::Bar, ChartType::Line}) {
        SCOPED_TRACE(static_cast<int>(type));
        CRecordingSurface paper(Paper());
        DrawChart(paper, {QStringLiteral("Zero"), ChartMeasure::Distance, type, 2},
                  Items({0, 0, 0}), units);
        EXPECT_FALSE(AnyNan(paper));
        if (type == ChartType::Pie) {
            EXPECT_EQ(TextAt(paper, {2150, 200}), "2000 - 0.00 mi - 0.00%");
            EXPECT_TRUE(paper.ShapesOf(Kind::Pie).isEmpty());
            ASSERT_EQ(paper.ShapesOf(Kind::Ellipse).size(), 1);
            EXPECT_FALSE(paper.ShapesOf(Kind::Ellipse)[0].brush); // an empty circle
            continue;
        }
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(TextAt(paper, {500, (2 + 4 * k) * h - h / 2}), "0") << k;
        if (type == ChartType::Bar)
            EXPECT_EQ(FilledRects(paper)[0], QRect(100, 1800, 100, 0));
        else
            EXPECT_EQ(paper.ShapesOf(Kind::Ellipse)[0].rect.y(), 1800 - h / 5);
    }
}

TEST(ChartDrawing, LabelsFollowMeasureKindAndTheUsersUnits) {
    struct Case {
        int kind;
        bool metricUser;
        ChartMeasure measure;
        ChartType type;
        QString legend, axis;
    };
    // 10 miles, 1800 s, 500 ft, 3 rides.
    const Case cases[] = {
        {5, false, ChartMeasure::Distance, ChartType::Bar, "A - 16.09 km", "km"},
        {5, false, ChartMeasure::Distance, ChartType::Line, "A - 16.09 km", "kilometers"},
        {4, true, ChartMeasure::Distance, ChartType::Bar, "A - 10.00 mi", "miles"},
        {1, true, ChartMeasure::Distance, ChartType::Bar, "A - 16.09 km", "km"},
        {1, true, ChartMeasure::Distance, ChartType::Line, "A - 16.09 km", "kilometers"},
        {6, false, ChartMeasure::Distance, ChartType::Line, "A - 10.00 mi", "miles"},
        {2, false, ChartMeasure::RidingTime, ChartType::Bar, "A - 0.50 hr", "hours"},
        {2, false, ChartMeasure::Elevation, ChartType::Bar, "A - 500 ft", "feet"},
        {2, true, ChartMeasure::Elevation, ChartType::Line, "A - 152 m", "meters"},
        {4, false, ChartMeasure::Rides, ChartType::Bar, "A - 3 rides", "rides"},
        {4, false, ChartMeasure::Rides, ChartType::Pie, "A - 3 Rides - 100.00%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend.toStdString() + " " + c.axis.toStdString());
        CUnitPrefs units;
        units.SetUnitCode(kUnitDistance, c.metricUser ? 1001 : 1000);
        units.SetUnitCode(kUnitElevation, c.metricUser ? 1004 : 1003);
        ChartSeries series;
        series.items.append(Item(QStringLiteral("A"), 10, 3));
        CRecordingSurface paper(Paper());
        DrawChart(paper, {QStringLiteral("T"), c.measure, c.type, c.kind}, series, units);
        const int legendX = c.type == ChartType::Pie ? 2150 : 250 + 400 + 150;
        EXPECT_EQ(TextAt(paper, {legendX, 200}), c.legend);
        if (!c.axis.isEmpty()) {
            EXPECT_EQ(TextAt(paper, {250, 19 * h}), c.axis);
        }
    }
}

TEST(ChartDrawing, ManyItemsCycleTheColoursAndGrowTheDrawing) {
    CUnitPrefs units;
    QList<double> miles;
    for (int i = 0; i < 25; ++i)
        miles.append(100 + i);
    CRecordingSurface paper(Paper());
    const QRect extent =
        DrawChart(paper, {QStringLiteral("Years"), ChartMeasure::Distance, ChartType::Bar, 6},
                  Items(miles), units);
    const auto filled = paper.ShapesOf(Kind::Rect);
    QList<QColor> bars;
    for (const auto& s : filled)
        if (s.brush && s.rect.width() == h && s.rect.bottom() == 18 * h - 1 && s.rect.x() < 3225)
            bars.append(*s.brush);
    ASSERT_EQ(bars.size(), 25);
    EXPECT_EQ(bars[20], bars[0]);
    EXPECT_EQ(bars[24], ChartColor(4));
    // The last legend row lies below the usual 30 lines; the drawing grows to hold it.
    const int lastRow = 2 * h + 24 * 133;
    EXPECT_EQ(TextAt(paper, {3225 + 25 + 400 + 150, lastRow}), "2024 - 124.00 mi");
    EXPECT_EQ(extent.bottom() + 1, lastRow + h);
    const LogicalSizeRule size = ChartSize(extent, h);
    EXPECT_EQ(size.heightLines, 36);
    EXPECT_EQ(size.width, 47);
    EXPECT_EQ(ChartSize(QRect(0, 0, 1000, 1000), h).heightLines, 30); // a small chart keeps 30

    // The year lines: the twentieth year is black and dotted, the twenty-first red again but
    // dashed.
    const ChartSeries years = YearLines(25);
    CRecordingSurface lines(Paper());
    DrawChart(lines, {QStringLiteral("Months"), ChartMeasure::Distance, ChartType::Line, 3}, years,
              units);
    QList<CRecordingSurface::Shape> thick;
    for (const auto& s : lines.ShapesOf(Kind::Line))
        if (s.penWidth == 3 * 600 / 96 && s.line.x1() < 25 * h) // 3 screen pixels at 600 dpi
            thick.append(s);
    ASSERT_EQ(thick.size(), 25 * 11);
    EXPECT_EQ(thick[19 * 11].color, QColor(Qt::black));
    EXPECT_EQ(thick[19 * 11].dashes, (QList<qreal>{1, 2}));
    EXPECT_EQ(thick[20 * 11].color, ChartColor(0));
    EXPECT_EQ(thick[20 * 11].dashes, (QList<qreal>{6, 3}));
    EXPECT_TRUE(thick[0].dashes.isEmpty());
    // Months along the bottom and a year legend beyond the scale at 25h.
    EXPECT_EQ(TextAt(lines, {125, 19 * h}), "Jan");
    EXPECT_EQ(TextAt(lines, {static_cast<int>(h + 2 * h * 11 + 0.25 * h), 19 * h}), "Dec");
    EXPECT_EQ(TextAt(lines, {2525, 20 * h}), "miles"); // below the months, clear of "Dec"
    // Each legend row shows a piece of its year's line, three characters long, then the year.
    const int legendX = 2525 + 400;
    EXPECT_EQ(TextAt(lines, {legendX + 350, 200 + 133}), "2001");
    bool shown = false;
    for (const auto& s : lines.ShapesOf(Kind::Line))
        shown |= s.line == QLine(legendX, 333 + h / 2, legendX + 3 * h, 333 + h / 2) &&
                 s.color == ChartColor(1) && s.dashes.isEmpty();
    EXPECT_TRUE(shown);
    // The largest month (December of the last year, 45 miles) reaches the top of the plot.
    EXPECT_EQ(thick.last().line.p2(), QPoint(24 * h, 2 * h));
    EXPECT_EQ(TextAt(lines, {2525, 150}), "45");
}

TEST(ChartDrawing, AChartWithoutRidesSaysSoUnderItsTitle) {
    CUnitPrefs units;
    ChartSeries noRides = Items({0, 0});
    for (ChartItem& item : noRides.items)
        item.rides = 0;
    ChartSeries emptyYear;
    emptyYear.years.append({QStringLiteral("2026"), {}});
    struct Case {
        ChartType type;
        int kind;
        ChartSeries series;
    };
    const Case cases[] = {{ChartType::Pie, 1, {}},
                          {ChartType::Bar, 2, noRides},
                          {ChartType::Line, 6, noRides},
                          {ChartType::Line, 3, emptyYear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.kind);
        CRecordingSurface paper(Paper());
        ChartParams params{QStringLiteral("Empty"), ChartMeasure::Rides, c.type, c.kind};
        params.noRides = QStringLiteral("No rides in 2026 for Ann");
        DrawChart(paper, params, c.series, units, {}, {6000, 4000});
        ASSERT_EQ(paper.texts.size(), 2);
        EXPECT_EQ(paper.texts[0].text, "Empty");
        EXPECT_EQ(paper.texts[1].text, "No rides in 2026 for Ann");
        EXPECT_EQ(paper.texts[1].position, QPoint(h, 2 * h));
        EXPECT_TRUE(paper.shapes.isEmpty());
    }
}

TEST(ChartDrawing, AnElevationLabelShowsTheWholeMetresOfItsSum) {
    // 591 m and 46 m typed in metres, stored in feet: the sum comes back a hair below 637 m.
    CUnitPrefs units;
    units.SetUnitCode(kUnitElevation, 1004);
    ChartSeries series;
    series.items.append(Item(QStringLiteral("A"), 10));
    series.items[0].feet = units.ToStored(591, kUnitElevation) + units.ToStored(46, kUnitElevation);
    CRecordingSurface paper(Paper());
    DrawChart(paper, {QStringLiteral("T"), ChartMeasure::Elevation, ChartType::Bar, 2}, series,
              units);
    EXPECT_EQ(paper.Find(QStringLiteral("A - 637 m")).size(), 1);
    EXPECT_TRUE(paper.Find(QStringLiteral("A - 636 m")).isEmpty());
}

// Every chart type in rooms wider and taller than its usual size: the plot (or the pie) takes what
// the scale and the legend leave, nothing drawn leaves the room, and no bar, point or line reaches
// into the scale labels.
TEST(ChartDrawing, AChartFillsTheRoomItIsGivenAndKeepsClearOfItsScale) {
    CUnitPrefs units;
    const ChartSeries years = YearLines(3);
    struct Case {
        ChartType type;
        int kind;
        QSize room;
    };
    const Case cases[] = {
        {ChartType::Bar, 1, {6000, 4000}}, {ChartType::Line, 6, {6000, 4000}},
        {ChartType::Bar, 1, {9000, 2400}}, {ChartType::Line, 3, {6000, 4000}},
        {ChartType::Pie, 1, {6000, 4000}}, {ChartType::Pie, 1, {4500, 6000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.kind);
        CRecordingSurface paper(Paper());
        const ChartParams params{QStringLiteral("T"), ChartMeasure::Distance, c.type, c.kind};
        const QRect extent =
            DrawChart(paper, params, c.kind == 3 ? years : Items({10, 20, 5}), units, {}, c.room);
        EXPECT_TRUE(QRect(QPoint(), c.room).contains(extent))
            << extent.right() << "," << extent.bottom();
        if (c.type == ChartType::Pie) {
            const QRect circle = paper.ShapesOf(Kind::Ellipse)[0].rect;
            // Room for the legend: a square, its gap and "2001 - 20.00 mi - 57.14%".
            const int side =
                std::min(c.room.height() - 3 * h, c.room.width() - 2 * h - (h + 150 + 24 * 50));
            EXPECT_EQ(circle, QRect(h, 2 * h, side, side));
            continue;
        }
        // The frame runs down to two lines (three below the months) above the room's bottom and
        // across to the scale; the legend ends at the room's right.
        const QRect frame = paper.ShapesOf(Kind::Rect)[0].rect;
        const int below = c.kind == 3 ? 3 : 2;
        EXPECT_EQ(frame.top(), 2 * h);
        EXPECT_EQ(frame.bottom() + 1, c.room.height() - below * h);
        int scaleLeft = c.room.width();
        for (const auto& t : paper.texts)
            if (t.text == "0")
                scaleLeft = t.position.x();
        const int plotRight = frame.right() + 1; // where the grid lines end
        EXPECT_EQ(scaleLeft, plotRight + h / 4);
        EXPECT_GE(extent.right() + 1, c.room.width() - 2 * h);
        for (const auto& shape : paper.shapes) {
            const QRect r = shape.kind == Kind::Line
                                ? QRect(shape.line.p1(), shape.line.p2()).normalized()
                                : shape.rect;
            if (r.left() < scaleLeft)
                EXPECT_LE(r.right(), plotRight) << r.x() << "," << r.y();
        }
    }
}

TEST(ChartDrawing, ALegendTooLongForTheRoomRunsOnInAnotherColumn) {
    CUnitPrefs units;
    CRecordingSurface paper(Paper());
    // 25 years in a room 2400 high: 16 rows of 133 fit above the line at the foot.
    const QRect extent =
        DrawChart(paper, {QStringLiteral("Months"), ChartMeasure::Distance, ChartType::Line, 3},
                  YearLines(25), units, {}, {9000, 2400});
    const auto first = paper.Find(QStringLiteral("2000")), row16 = paper.Find("2015"),
               row17 = paper.Find("2016");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].position.y(), 2 * h);
    EXPECT_EQ(row16[0].position, first[0].position + QPoint(0, 15 * 133));
    // The column is the line piece, its gap and "2000" wide; a character stands between columns.
    EXPECT_EQ(row17[0].position, first[0].position + QPoint(350 + 200 + h, 0));
    EXPECT_LE(extent.bottom(), 2400);
}

TEST(ChartDrawing, EveryLineOfTheFirstHundredAndSixtyHasAPenOfItsOwn) {
    QSet<QString> pens;
    for (int i = 0; i < 160; ++i) {
        const ChartPen pen = ChartLinePen(i);
        QString key = pen.color.name();
        for (qreal d : pen.dashes)
            key += QStringLiteral(" %1").arg(d);
        pens.insert(key);
        EXPECT_EQ(pen.dashes.size() % 2, 0) << i; // dash and gap in pairs
    }
    EXPECT_EQ(pens.size(), 160);
    // 1995 and 2015 in a log from 1995: the first and the twenty-first line.
    EXPECT_NE(ChartLinePen(0).dashes, ChartLinePen(20).dashes);
}
