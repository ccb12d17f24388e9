// The chart series of every report kind over small ride logs: which items, in which order, with
// which sums, and that they agree with the text reports of the same rides.
#include "reports/charts/ChartSeries.h"
#include "reports/tables/DistanceTable.h"
#include "tests/reports/TableReportFixture.h"

namespace {

// Kind numbers passed to LoadChartSeries as its kind argument; the distance-band test passes
// CDistanceTable::kMiles and kKilometres as kinds instead.
constexpr int kBikes = 1, kMonths = 2, kYearLines = 3, kYears = 6;

// Defaults to cyclist 1, whose rides are the ones counted when a test ride names no .cyclist.
RideSelection AllYears(qint32 cyclist = 1) {
    return RideSelection::AllYears(cyclist);
}

// Flattens items to their labels in series order, so a whole expected ordering is checked with one
// QStringList comparison.
QStringList Labels(const QList<ChartItem>& items) {
    QStringList labels;
    for (const ChartItem& item : items)
        labels << item.label;
    return labels;
}

} // namespace

class ChartSeriesTest : public TableReportFixture {
protected:
    // A false return from LoadChartSeries fails the test without stopping it and prints the
    // loader's error text. ExpectNothingLeftOpen runs after every load, so each case also checks
    // that the read releases what it opened. The series is returned even after a failure, so the
    // caller's size assertions stop the test.
    ChartSeries Load(int kind, const RideSelection& selection = AllYears(),
                     ChartMeasure measure = ChartMeasure::Distance) {
        ChartSeries series;
        QString error;
        EXPECT_TRUE(
            LoadChartSeries({rides, state, units}, selection, kind, measure, series, &error))
            << error.toStdString();
        ExpectNothingLeftOpen();
        return series;
    }
};

// Worked example with 25 bikes: bikes 25 down to 7 fill the first 19 items. Item 20 sums bikes 1
// to 6: 10 x 21 = 210 miles, 60 x 21 = 1260 seconds, 100 x 21 = 2100 feet and 6 rides. With
// exactly 20 bikes nothing is pooled, and the last item is Bike 1 alone.
TEST_F(ChartSeriesTest, MoreThanTwentyBikesShareTheLastItem) {
    struct Case {
        int bikes;
        const char* last;
        double miles;
        qint64 seconds;
        double feet;
        qint64 rides;
    };
    // Bike k rides k x 10 miles, k x 60 seconds and k x 100 feet once, so it sorts as bike k.
    const Case cases[] = {
        {25, "All Other Bikes", 210.0, 1260, 2100, 6}, // the six smallest bikes, 1 to 6
        {20, "Bike 1", 10.0, 60, 100, 1},
    };
    // Each case runs as a new cyclist, so the 25-bike rides cannot leak into the 20-bike case.
    qint32 cyclist = 1;
    for (const Case& c : cases) {
        for (int k = 1; k <= c.bikes; ++k) {
            // Bike IDs are 101 to 125 in the first case and 201 to 220 in the second, so the two
            // cases never share a bike.
            const qint32 bike = cyclist * 100 + k;
            // Bike 2's rides still reference its ID, so it remains an item in the series.
            if (k != 2)
                AddBike(bike, QStringLiteral("Bike %1").arg(k)); // bike 2 was deleted
            AddRides({{.id = RideOn(2003, cyclist, 1, k),
                       .distance = 10.0 * k,
                       .elevation = 100.0 * k,
                       .riding = 60 * k,
                       .bike = bike,
                       .cyclist = cyclist}});
        }
        // Rides without a bike belong to no item.
        AddRides({{.id = RideOn(2003, cyclist, 2), .distance = 999.0, .cyclist = cyclist}});

        // Post-increment: this case's cyclist is loaded, and the next case gets a fresh one.
        const QList<ChartItem> items = Load(kBikes, AllYears(cyclist++)).items;
        ASSERT_EQ(items.size(), 20) << c.bikes;
        // Largest first, so the bike with the highest k leads.
        EXPECT_EQ(items[0].label, QStringLiteral("Bike %1").arg(c.bikes));
        const ChartItem& last = items[19];
        EXPECT_EQ(last.label, c.last) << c.bikes;
        EXPECT_DOUBLE_EQ(last.miles, c.miles) << c.bikes;
        EXPECT_EQ(last.seconds, c.seconds) << c.bikes;
        EXPECT_DOUBLE_EQ(last.feet, c.feet) << c.bikes;
        EXPECT_EQ(last.rides, c.rides) << c.bikes;
        if (c.bikes == 20) {
            // With 20 bikes sorted descending, index 18 is bike 2 and index 19 is bike 1.
            EXPECT_EQ(items[18].label, "") << "the deleted bike keeps its place without a name";
        }
    }
}

// Totals for cyclist 1: distance A 30, B 10, C 20; riding A 100, B 300, C 200; elevation A 5, B
// 50, C 500; rides A 3, B 2, C 2. Counting cyclist 2's ride would put B first in every order.
TEST_F(ChartSeriesTest, BikesSortByTheChosenMeasureLargestFirst) {
    AddBike(1, "A");
    AddBike(2, "B");
    AddBike(3, "C");
    AddRides({
        {.id = RideOn(2003, 1, 1), .distance = 10.0, .elevation = 5, .riding = 100, .bike = 1},
        {.id = RideOn(2003, 1, 2), .distance = 10.0, .bike = 1},
        {.id = RideOn(2003, 1, 3), .distance = 10.0, .bike = 1},
        {.id = RideOn(2003, 1, 4), .distance = 5.0, .elevation = 50, .riding = 300, .bike = 2},
        {.id = RideOn(2003, 1, 5), .distance = 5.0, .bike = 2},
        {.id = RideOn(2003, 1, 6), .distance = 10.0, .elevation = 500, .riding = 200, .bike = 3},
        {.id = RideOn(2003, 1, 7), .distance = 10.0, .bike = 3},
        // Another cyclist's ride on bike 2 counts nowhere.
        {.id = RideOn(2003, 1, 8),
         .distance = 500.0,
         .elevation = 9000,
         .riding = 9000,
         .bike = 2,
         .cyclist = 2},
    });
    struct Case {
        ChartMeasure measure;
        QStringList order;
    };
    const Case cases[] = {
        {ChartMeasure::Distance, {"A", "C", "B"}},
        {ChartMeasure::RidingTime, {"B", "C", "A"}},
        {ChartMeasure::Elevation, {"C", "B", "A"}},
        {ChartMeasure::Rides, {"A", "B", "C"}}, // B and C tie and keep their BikeID order
    };
    for (const Case& c : cases)
        EXPECT_EQ(Labels(Load(kBikes, AllYears(), c.measure).items), c.order) << int(c.measure);

    // Without "Use Riding Time" there is no riding time to chart.
    state.SetUsed(kUseRidingTime, false);
    // The rides still carry riding times, yet every item must report zero seconds.
    for (const ChartItem& item : Load(kBikes, AllYears(), ChartMeasure::RidingTime).items)
        EXPECT_EQ(item.seconds, 0) << item.label.toStdString();
}

// Road's combined ride absorbs its later ride that day, giving 10 + 5 = 15 miles as one ride.
// Gravel keeps 1 + 2 + 3 = 6 miles over three rides, because its merge on June 2 does not reach
// the June 3 ride.
TEST_F(ChartSeriesTest, AMergedDayCountsOnceAndKeepsToItsBike) {
    AddBike(1, "Road");
    AddBike(2, "Gravel");
    AddRides({
        // Road's merged day takes its two rides of the day, not Gravel's ride between them.
        {.id = RideOn(2003, 6, 1, 1), .distance = 10.0, .combine = true, .bike = 1},
        {.id = RideOn(2003, 6, 1, 2), .distance = 1.0, .bike = 2},
        {.id = RideOn(2003, 6, 1, 3), .distance = 5.0, .bike = 1},
        // Gravel's merged day ends with the day: the next day's ride is one of its own.
        {.id = RideOn(2003, 6, 2, 1), .distance = 2.0, .combine = true, .bike = 2},
        {.id = RideOn(2003, 6, 3, 1), .distance = 3.0, .bike = 2},
    });
    // Road comes first because 15 miles beats 6.
    const QList<ChartItem> items = Load(kBikes).items;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].label, "Road");
    EXPECT_DOUBLE_EQ(items[0].miles, 15.0);
    EXPECT_EQ(items[0].rides, 1);
    EXPECT_EQ(items[1].label, "Gravel");
    EXPECT_DOUBLE_EQ(items[1].miles, 6.0);
    EXPECT_EQ(items[1].rides, 3);
}

TEST_F(ChartSeriesTest, MonthsOfAYear) {
    AddRides({
        {.id = RideOn(2003, 3, 3, 1),
         .distance = 10.0,
         .elevation = 100.6,
         .riding = 3600,
         .combine = true},
        {.id = RideOn(2003, 3, 3, 2), .distance = 5.0, .elevation = 200.6, .riding = 1800},
        {.id = RideOn(2003, 3, 9), .distance = 0.0},
        {.id = RideOn(2003, 12, 31), .distance = 7.5},
        {.id = RideOn(2003, 4, 1), .distance = 50.0, .cyclist = 2},
        {.id = RideOn(2004, 1, 2), .distance = 50.0},
    });
    // Twelve items come back even for months with no rides.
    const QList<ChartItem> items = Load(kMonths, RideSelection::Year(1, 2003)).items;
    ASSERT_EQ(items.size(), 12);
    // Index m holds month m + 1.
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(items[m].label, CAppState::MonthName(m + 1));
    // Sums over every ride, the merged day one ride, the elevation unrounded until it is shown.
    EXPECT_DOUBLE_EQ(items[2].miles, 15.0);
    // March worked through: 3600 + 1800 = 5400 seconds and 100.6 + 200.6 = 301.2 feet. The two
    // rides are the merged day counted once plus the zero-distance ride on the 9th, which still
    // counts as a ride.
    EXPECT_EQ(items[2].seconds, 5400);
    EXPECT_DOUBLE_EQ(items[2].feet, 301.2);
    EXPECT_EQ(items[2].rides, 2);
    EXPECT_DOUBLE_EQ(items[11].miles, 7.5);
    EXPECT_EQ(items[3].rides, 0) << "another cyclist's ride";
    EXPECT_EQ(items[0].rides, 0) << "a ride of the next year";

    // A typed year far away finds nothing: twelve empty months.
    for (const ChartItem& item : Load(kMonths, RideSelection::Year(1, 6295)).items)
        EXPECT_EQ(item.rides, 0);
}

// Cyclist 2's 1999 ride must not pull the range earlier. The empty 2002 still gets an item between
// the first and last years.
TEST_F(ChartSeriesTest, YearsRunFromTheFirstRideToTheLast) {
    AddRides({{.id = RideOn(2001, 2, 1), .distance = 4.0},
              {.id = RideOn(2003, 5, 1), .distance = 6.0},
              {.id = RideOn(2003, 5, 2), .distance = 1.0},
              {.id = RideOn(1999, 1, 1), .distance = 1.0, .cyclist = 2}});
    const QList<ChartItem> years = Load(kYears).items;
    EXPECT_EQ(Labels(years), (QStringList{"2001", "2002", "2003"}));
    ASSERT_EQ(years.size(), 3);
    EXPECT_EQ(years[1].rides, 0);
    // 2003 holds 6 + 1 = 7 miles.
    EXPECT_DOUBLE_EQ(years[2].miles, 7.0);

    // The year-lines kind fills years rather than items, each line holding per-month sums indexed
    // from January at 0.
    const QList<ChartSeries::YearLine> lines = Load(kYearLines).years;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].label, "2002");
    // Index 1 is February, where the 2001 ride of 4 miles falls.
    EXPECT_DOUBLE_EQ(lines[0].months[1].miles, 4.0);
    // Index 4 is May 2003, which holds two rides.
    EXPECT_EQ(lines[2].months[4].rides, 2);
    // Unlike the months kind, a year with no rides gives no year items at all.
    EXPECT_TRUE(Load(kYears, RideSelection::Year(1, 6295)).items.isEmpty());
}

// Twenty-five years give 25 items and 25 lines; years are not capped at twenty the way bikes are.
TEST_F(ChartSeriesTest, TwentyFiveYearsGiveTwentyFiveItemsAndLines) {
    for (int year = 2000; year < 2025; ++year)
        AddRides({{.id = RideOn(year, 7, 1), .distance = double(year - 1999)}});
    const QList<ChartItem> years = Load(kYears).items;
    ASSERT_EQ(years.size(), 25);
    EXPECT_EQ(years.first().label, "2000");
    EXPECT_EQ(years.last().label, "2024");
    EXPECT_DOUBLE_EQ(years.last().miles, 25.0);
    const QList<ChartSeries::YearLine> lines = Load(kYearLines).years;
    ASSERT_EQ(lines.size(), 25);
    // Index 6 is July, the month of every ride here; 2024's ride is 2024 - 1999 = 25 miles.
    EXPECT_DOUBLE_EQ(lines.last().months[6].miles, 25.0);
}

// Cyclist 1 has five rides: the 20-mile merged day counted once, 0, 18.64, 45 and 1200. Cyclist
// 2's ride must be left out of both the series and the table.
TEST_F(ChartSeriesTest, DistanceBandsCountAsTheDistanceReport) {
    AddRides({
        {.id = RideOn(2003, 6, 1, 1), .distance = 10.0, .combine = true},
        {.id = RideOn(2003, 6, 1, 2), .distance = 10.0}, // a merged day of 20 miles
        {.id = RideOn(2003, 6, 2), .distance = 0.0},
        {.id = RideOn(2003, 6, 3), .distance = 18.64},
        {.id = RideOn(2003, 6, 4), .distance = 45.0},
        {.id = RideOn(2003, 6, 5), .distance = 1200.0},
        {.id = RideOn(2003, 6, 6), .distance = 45.0, .cyclist = 2},
    });
    for (int kind : {CDistanceTable::kMiles, CDistanceTable::kKilometres}) {
        CDistanceTable report;
        report.SetKind(kind);
        const QList<QStringList> rows = Rows(report, AllYears());
        const QList<ChartItem> items = Load(kind).items;
        // The mile bands give 17 items and the kilometre bands 16.
        ASSERT_EQ(items.size(), kind == CDistanceTable::kMiles ? 17 : 16);
        qint64 total = 0;
        for (qsizetype k = 0; k < items.size(); ++k) {
            // Each item must match the text report's row at the same index: column 0 is the label
            // and column 1 the ride count.
            EXPECT_EQ(items[k].label, rows[k][0]) << kind << " " << k;
            EXPECT_EQ(QString::number(items[k].rides), rows[k][1]) << kind << " " << k;
            total += items[k].rides;
        }
        EXPECT_EQ(total, 5) << kind;
    }
}

TEST_F(ChartSeriesTest, AFailedReadGivesTheDatabaseMessage) {
    AddRides({{.id = RideOn(2003, 6, 1), .distance = 10.0, .bike = 1}});
    struct Case {
        const char* drop;
        int kind;
    };
    // Drops accumulate, so the Rides case runs with Bikes already gone as well.
    for (const Case& c : {Case{"Bikes", kBikes}, Case{"Rides", kMonths}}) {
        Exec(QStringLiteral("DROP TABLE %1").arg(c.drop));
        ChartSeries series;
        QString error;
        EXPECT_FALSE(LoadChartSeries({rides, state, units}, AllYears(), c.kind,
                                     ChartMeasure::Distance, series, &error));
        EXPECT_FALSE(error.isEmpty()) << c.drop;
        // The failed read must also leave nothing open.
        ExpectNothingLeftOpen();
    }
}
