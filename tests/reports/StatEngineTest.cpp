// The statistics engine over real result sets: the presence test and the accumulator bands, the
// special entries, finishing and formatting, display units, first and last rides of a day, daily
// series, the all-statistics pass and the failures a caller sees.
#include "db/Schema.h"
#include "tests/reports/StatEngineFixture.h"

#include <map>

namespace {

// The engine's no-value marker. In expected results it stands for a reading that is missing, or
// for a first, last or series value that has nothing to show.
constexpr double kNo = kStatNoValue;

// One day's rides; the cases below name a day and ask one statistic of it.
struct Day {
    // The key that `AddDays` returns the day's first ID under, and that each `DayCase` names.
    const char* name;
    // These rides get their IDs from `AddDays`, so their own `id` fields are ignored. Every field
    // not given keeps the `RideRow` default: zero, or the marker for temperature and wind.
    std::vector<RideRow> rides;
};

struct DayCase {
    // Must match a `Day` name exactly, because the lookup uses `std::map::at`, which throws on a
    // name it does not hold.
    const char* day;
    // An index into the statistics catalogue, passed straight to `DayStat`.
    int index;
    const char* text; // "" for no value
};

// Each entry lands on its own date in list order, from 1 March 2003 on. The empty "nothing" day
// still takes a date, so a lookup of it finds a day with no rides.
const std::vector<Day> kDays = {
    {"nothing", {}},
    {"distances 10, 0, 20.5", {{.distance = 10}, {.distance = 0}, {.distance = 20.5}}},
    {"min heart rates 0, 120, 0, 110",
     {{.hrMin = 0}, {.hrMin = 120}, {.hrMin = 0}, {.hrMin = 110}}},
    {"avg heart rates 150, 151, 0", {{.hrAvg = 150}, {.hrAvg = 151}, {.hrAvg = 0}}},
    {"max heart rates 181, 182, 182", {{.hrMax = 181}, {.hrMax = 182}, {.hrMax = 182}}},
    {"start temps missing, 0, -5", {{.startTemp = kNo}, {.startTemp = 0}, {.startTemp = -5}}},
    {"one ride with readings -5, 0, 10", {{.startTemp = -5, .maxTemp = 0, .endTemp = 10}}},
    {"readings 40, missing, 60 and 10, 20, 30",
     {{.startTemp = 40, .maxTemp = kNo, .endTemp = 60},
      {.startTemp = 10, .maxTemp = 20, .endTemp = 30}}},
    {"no readings at all", {{.distance = 5}}},
    {"winds below the marker, 5, 7", {{.startWind = -10000, .maxWind = 5, .endWind = 7}}},
    {"riding 30 and 20 minutes",
     {{.distance = 10, .ridingTime = 1800}, {.distance = 5, .ridingTime = 1200}}},
    {"riding 1.5 hours",
     {{.distance = 10, .ridingTime = 3600}, {.distance = 5, .ridingTime = 1800}}},
    {"half a mile climbing 100 ft", {{.distance = 0.5, .elevation = 100}}},
    {"2 mi climbing 300 ft, 1 mi flat", {{.distance = 2, .elevation = 300}, {.distance = 1}}},
    {"start at midnight", {{.distance = 5, .startTime = 0, .finishTime = 10000}}},
    {"8:00-10:30 and 12:00-12:30",
     {{.startTime = 80000, .finishTime = 103000}, {.startTime = 120000, .finishTime = 123000}}},
    {"23:00 to 1:00 the next day", {{.startTime = 230000, .finishTime = 10000, .finishDays = 1}}},
    {"20 mi from 8:00 to 10:00", {{.distance = 20, .startTime = 80000, .finishTime = 100000}}},
    {"10 mi finishing when it starts", {{.distance = 10, .startTime = 80000, .finishTime = 80000}}},
    {"ride times 1.5 h and 0.5 h", {{.ridingTime = 5400}, {.ridingTime = 1800}}},
    {"1234.9 ft and water 10, 15", {{.elevation = 1234.9, .water = 10}, {.water = 15}}},
};

// Worked example for "distances 10, 0, 20.5": the total is 30.50 and the maximum is 20.50. Index
// 57 gives 15.25, which is 30.5 over two rides rather than three, because the zero ride is not
// counted.
const DayCase kDayCases[] = {
    {"nothing", 0, ""},
    {"nothing", 73, ""},
    {"nothing", 77, ""},
    // A ride of distance 0 counts for no distance statistic.
    {"distances 10, 0, 20.5", 0, "30.50"},
    {"distances 10, 0, 20.5", 28, "20.50"},
    {"distances 10, 0, 20.5", 57, "15.25"},
    // Unsigned minima skip zeros; heart-rate averages are cut to whole beats.
    {"min heart rates 0, 120, 0, 110", 40, "110"},
    {"avg heart rates 150, 151, 0", 50, "150"},
    {"avg heart rates 150, 151, 0", 27, "151"},
    {"max heart rates 181, 182, 182", 66, "181"},
    {"max heart rates 181, 182, 182", 20, "182"},
    // Temperatures: the marker is ignored, zero and below are readings.
    {"start temps missing, 0, -5", 41, "-5"},
    {"start temps missing, 0, -5", 21, "0"},
    {"start temps missing, 0, -5", 55, "-2"},
    {"start temps missing, 0, -5", 9, "-5"},
    {"one ride with readings -5, 0, 10", 75, "-5"},
    {"one ride with readings -5, 0, 10", 73, "10"},
    {"readings 40, missing, 60 and 10, 20, 30", 84, "35"},
    {"readings 40, missing, 60 and 10, 20, 30", 51, "20"},
    {"no readings at all", 73, ""},
    {"no readings at all", 84, ""},
    {"no readings at all", 41, ""},
    {"winds below the marker, 5, 7", 74, "5"},
    {"winds below the marker, 5, 7", 72, "7"},
    {"winds below the marker, 5, 7", 83, "6"},
    {"winds below the marker, 5, 7", 44, ""},
    // Ratios of rides shorter than an hour or a mile have their value, as their maxima do.
    {"riding 30 and 20 minutes", 77, "18.00"},
    {"riding 30 and 20 minutes", 81, "20.00"},
    {"riding 1.5 hours", 77, "10.00"},
    {"half a mile climbing 100 ft", 71, "200.00"},
    {"half a mile climbing 100 ft", 76, "200.00"},
    {"2 mi climbing 300 ft, 1 mi flat", 71, "150.00"},
    // Elapsed times.
    {"start at midnight", 70, ""},
    {"start at midnight", 78, ""},
    {"8:00-10:30 and 12:00-12:30", 70, "3.00"},
    {"8:00-10:30 and 12:00-12:30", 79, "2.50"},
    {"8:00-10:30 and 12:00-12:30", 80, "1.50"},
    {"23:00 to 1:00 the next day", 70, "2.00"},
    {"20 mi from 8:00 to 10:00", 78, "10.00"},
    {"20 mi from 8:00 to 10:00", 82, "10.00"},
    {"10 mi finishing when it starts", 82, ""},
    {"10 mi finishing when it starts", 78, ""},
    {"10 mi finishing when it starts", 70, ""},
    // Riding time is shown in hours; whole-number formats cut toward zero.
    {"ride times 1.5 h and 0.5 h", 1, "2.00"},
    {"ride times 1.5 h and 0.5 h", 29, "1.50"},
    {"ride times 1.5 h and 0.5 h", 58, "1.00"},
    {"1234.9 ft and water 10, 15", 2, "1234"},
    {"1234.9 ft and water 10, 15", 60, "12.50"},
};

// Adds the placing of named days on consecutive dates to the database fixture.
class StatEngineTest : public StatEngineFixture {
protected:
    // Stores each day's rides on its own date from 1 March 2003 on; returns each day's first ID.
    std::map<std::string, qint64> AddDays(const std::vector<Day>& days) {
        // Keyed by day name. If two days shared a name, the later day's ID would replace the
        // earlier one.
        std::map<std::string, qint64> starts;
        std::vector<RideRow> rows;
        QDate date(2003, 3, 1);
        for (const Day& day : days) {
            // Ride number 0 gives the lower bound of the day. The day's rides numbered 1, 2, ...
            // follow it, and adding 100 reaches the next day's bound, as the range calls below use
            // it.
            starts[day.name] = RideId(date.year(), date.month(), date.day(), 0);
            int n = 0;
            // The row is taken by value, so giving it an ID leaves `kDays` unchanged.
            for (RideRow r : day.rides) {
                // Ride numbers restart at 1 on each date.
                r.id = RideId(date.year(), date.month(), date.day(), ++n);
                rows.push_back(r);
            }
            date = date.addDays(1);
        }
        // All days go in through one call, so they are written in a single transaction.
        AddRides(rows);
        return starts;
    }
};

// Checks the catalogue's layout. `STAT_NONE` is 85, and the empty slots are exactly 15-19, 37-39,
// 47-49 and 67-69. Long labels are at most 49 characters. Column entries name a real `Rides`
// column and sit in the band of their accumulator, while non-empty special entries name none.
TEST(StatCatalogueTest, RowsAreInPlaceAndNameRidesColumns) {
    const auto& rides = db::Table(db::TableId::Rides);
    const std::vector<int> empty = {15, 16, 17, 18, 19, 37, 38, 39, 47, 48, 49, 67, 68, 69};
    EXPECT_EQ(STAT_NONE, 85);
    EXPECT_TRUE(CStatCatalogue::Entry(STAT_NONE).IsEmpty());
    // An index out of range, such as -1, gives an empty entry rather than failing.
    EXPECT_TRUE(CStatCatalogue::Entry(-1).IsEmpty());
    for (const StatEntry& e : CStatCatalogue::Entries()) {
        SCOPED_TRACE(e.index);
        // Each entry is stored at its own index, so looking it up returns the very object the
        // iteration yields.
        EXPECT_EQ(&e, &CStatCatalogue::Entry(e.index));
        // True exactly when the index is listed once in `empty`.
        EXPECT_EQ(e.IsEmpty(), std::count(empty.begin(), empty.end(), e.index) == 1);
        EXPECT_LE(e.longLabel.size(), 49);
        if (e.IsColumnEntry()) {
            EXPECT_GE(rides.ColumnIndex(e.columnName.toString()), 0) << "no such Rides column";
            // Below 20 is a total, 20-39 a maximum, 40-49 a minimum. Any column entry at 50 or
            // above must average.
            const StatAccumulator band = e.index < 20   ? StatAccumulator::Total
                                         : e.index < 40 ? StatAccumulator::Maximum
                                         : e.index < 50 ? StatAccumulator::Minimum
                                                        : StatAccumulator::Average;
            EXPECT_EQ(e.accumulator, band);
        } else if (!e.IsEmpty()) {
            EXPECT_LT(rides.ColumnIndex(e.columnName.toString()), 0);
        }
    }
}

TEST_F(StatEngineTest, DayStatFollowsTheRulesOfEachStatistic) {
    const auto starts = AddDays(kDays);
    CCranksheetSet rides(connect);
    OpenAll(rides);
    CStatEngine engine(units);
    ASSERT_TRUE(engine.AttachRides(&rides));
    for (const DayCase& c : kDayCases) {
        SCOPED_TRACE(std::string(c.day) + ", statistic " + std::to_string(c.index));
        // Outputs are filled beforehand. On a miss, `text` must become empty while `unit` and
        // `label` keep these values.
        QString text = "stale", unit = "old unit", label = "old label";
        const bool result = engine.DayStat(c.index, starts.at(c.day), text, unit, label);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // `DayStat` returns true exactly when it produced a non-empty text.
        EXPECT_EQ(result, *c.text != '\0');
        const StatEntry& e = CStatCatalogue::Entry(c.index);
        EXPECT_EQ(unit, result ? units.UnitLabel(e.unitKind) : QString("old unit"));
        EXPECT_EQ(label, result ? e.shortLabel.toString() : QString("old label"));
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A ride whose reading is SQL NULL must count as having no reading, not as a reading of zero.
TEST_F(StatEngineTest, NullReadingsAreNotZeroReadings) {
    AddRides({{.id = RideId(2003, 5, 1, 1), .startTemp = 10, .startWind = 4},
              {.id = RideId(2003, 5, 1, 2), .startTemp = 20, .startWind = 6}});
    // `AddRides` writes a value in every column, so NULL can only be set by a direct update.
    Exec("UPDATE Rides SET StartTemp = NULL, StartWind = NULL WHERE ID = ?",
         {RideId(2003, 5, 1, 2)});
    CCranksheetSet rides(connect);
    OpenAll(rides);
    CStatEngine engine(units);
    engine.AttachRides(&rides);
    QString text;
    const qint64 day = RideId(2003, 5, 1, 0);
    // The NULL start temperature, read as zero, would be the minimum. The expected "10" shows only
    // the first ride counts.
    EXPECT_TRUE(engine.RangeStat(41, day, day + 100, text));
    EXPECT_EQ(text, "10");
    EXPECT_TRUE(engine.RangeStat(74, day, day + 100, text));
    EXPECT_EQ(text, "4");
    double first, last;
    // Index 9 reads the start temperature. The last ride's NULL gives the marker, not 0.
    EXPECT_TRUE(engine.DayFirstLast(9, day, first, last));
    EXPECT_EQ(last, kNo);
}

// Worked conversions: 10 mi gives 16.09 km, and 1000 ft is 304.8 m, shown as 304. 50, 32 and 68 °F
// give 10, 0 and 20 C. 10 mi in 1.5 h is 6.67 mph, which is 10.73 kph.
TEST_F(StatEngineTest, DisplayUnitsConvertFinishedValues) {
    AddRides({{.id = RideId(2003, 6, 1, 1),
               .distance = 10,
               .ridingTime = 5400,
               .elevation = 1000,
               .startTemp = 50,
               .maxTemp = 32,
               .endTemp = 68,
               .maxWind = 10,
               .carbos = 90,
               .fat = 90,
               .calories = 500}});
    // Each code must be accepted for its kind, or the expected units below would not apply.
    for (auto [kind, code] : {std::pair{kUnitDistance, 1001},
                              {kUnitElevation, 1004},
                              {kUnitTemperature, 1017},
                              {kUnitBikeSpeed, 1015},
                              {kUnitWindspeed, 1015},
                              {kUnitFood, 1010}})
        ASSERT_TRUE(units.SetUnitCode(kind, code));
    CCranksheetSet rides(connect);
    OpenAll(rides);
    CStatEngine engine(units);
    engine.AttachRides(&rides);

    struct {
        int index;
        const char* text;
        const char* unit;
    } const cases[] = {
        {0, "16.09", "km"},
        {77, "10.73", "kph"},
        {2, "304", "m"},
        {21, "10", "C"},
        {42, "0", "C"},
        {73, "20", "C"},
        {72, "16", "kph"},
        {5, "22", "gm"},
        // Fat has 9 kcal to the gram, carbohydrate 4: the factor makes 90 kcal 9.99999 g,
        // which the display rounding carries to the whole 10.
        {6, "10", "gm"},
        {4, "500", "kcal"}, // calorie intake is food energy, never grams
    };
    const qint64 day = RideId(2003, 6, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        QString text, unit, label;
        EXPECT_TRUE(engine.DayStat(c.index, day, text, unit, label));
        EXPECT_EQ(text, QString(c.text));
        EXPECT_EQ(unit, QString(c.unit));
    }
    double first = 0, last = 0;
    // Returns the converted but unformatted value: 16.09344, not the displayed 16.09.
    EXPECT_TRUE(engine.DayFirstLast(0, day, first, last));
    EXPECT_DOUBLE_EQ(first, 16.09344);
    StatResults all;
    ASSERT_TRUE(engine.AllStats(all));
    EXPECT_DOUBLE_EQ(all[0].value, 16.09344);
    // The engine's conversion turns 50 °F into 10.000008, not exactly 10, so the check allows only
    // 1e-9 around that figure.
    EXPECT_NEAR(all[9].value, 10.000008, 1e-9);
}

TEST_F(StatEngineTest, DayFirstLastTakesTheFirstAndTheLastRideOfTheDay) {
    // The "zero distance" day has one ride with distance 0 and a start temperature of 0.
    const std::vector<Day> days = {
        {"one ride", {{.distance = 12, .startTemp = 50}}},
        {"two rides, second without reading",
         {{.distance = 12, .startTemp = 50}, {.distance = 3, .startTemp = kNo}}},
        {"three rides", {{.startTemp = 41}, {.startTemp = 59}, {.startTemp = 68}}},
        {"zero distance", {{.distance = 0, .startTemp = 0}}},
        {"no rides", {}},
    };
    struct {
        const char* day;
        int index;
        bool result;
        double first, last;
    } const cases[] = {
        {"one ride", 9, true, 10.000008, kNo},
        {"one ride", 0, true, 12, 0},
        {"two rides, second without reading", 9, true, 10.000008, kNo},
        {"two rides, second without reading", 0, true, 12, 3},
        {"three rides", 9, true, 5.000004, 20.000016},
        {"zero distance", 0, false, 0, 0},
        {"zero distance", 9, true, -17.777792, kNo},
        {"no rides", 9, false, kNo, kNo},
        {"one ride", 70, false, 0, 0}, // special entries read nothing
        {"one ride", 72, false, kNo, kNo},
    };
    // The expected temperatures are in the unit that the display test shows as C.
    units.SetUnitCode(kUnitTemperature, 1017);
    const auto starts = AddDays(days);
    CCranksheetSet rides(connect);
    OpenAll(rides);
    CStatEngine engine(units);
    engine.AttachRides(&rides);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + ", statistic " + std::to_string(c.index));
        // Sentinels show that both outputs are written on every call, failures included.
        double first = 123, last = 456;
        EXPECT_EQ(engine.DayFirstLast(c.index, starts.at(c.day), first, last), c.result);
        EXPECT_NEAR(first, c.first, 1e-9);
        EXPECT_NEAR(last, c.last, 1e-9);
    }
}

// Worked series: index 0 is 1 January 2003, where the second ride's 45 replaces 40. Index 2 has a
// ride but no reading. Indexes 364 and 365 are 31 December and 1 January. A count of four shows
// that 2 January 2004 lies past the series' end.
TEST_F(StatEngineTest, DailySeriesKeepsEachDaysLastRide) {
    AddRides({
        {.id = RideId(2003, 1, 1, 1), .maxTemp = 40},
        {.id = RideId(2003, 1, 1, 2), .maxTemp = 45},
        {.id = RideId(2003, 1, 3, 1), .maxTemp = kNo},
        {.id = RideId(2003, 12, 31, 1), .maxTemp = 20},
        {.id = RideId(2004, 1, 1, 1), .maxTemp = 21},
        {.id = RideId(2004, 1, 2, 1), .maxTemp = 22},
        // Dated before the series: it must not hold up the rides after it.
        {.id = RideId(2002, 12, 31, 1), .maxTemp = 99},
    });
    CCranksheetSet rides(connect);
    OpenAll(rides);
    CStatEngine engine(units);
    engine.AttachRides(&rides);
    DailySeriesData series;
    ASSERT_TRUE(engine.DailySeries(10, series));
    for (int i = 0; i < kSeriesDays; ++i)
        ASSERT_EQ(series[i].day, i);
    auto point = [&](int i) { return std::tuple(series[i].hasRide, series[i].value); };
    EXPECT_EQ(point(0), std::tuple(true, 45.0));
    EXPECT_EQ(point(1), std::tuple(false, kNo));
    EXPECT_EQ(point(2), std::tuple(true, kNo));
    EXPECT_EQ(point(364), std::tuple(true, 20.0));
    EXPECT_EQ(point(365), std::tuple(true, 21.0));
    EXPECT_EQ(std::count_if(series.begin(), series.end(), [](auto& p) { return p.hasRide; }), 4);

    // Special entries have no column, so there is nothing to chart.
    EXPECT_FALSE(engine.DailySeries(70, series)) << "special entries have no column";
    // A start date key moves index 0 to 1 January 2004, so index 1 is 2 January with its 22.
    ASSERT_TRUE(engine.DailySeries(10, series, 20040101));
    EXPECT_EQ(point(1), std::tuple(true, 22.0));
}

// Worked values: distance totals 30 over two rides, since the zero ride is excluded. Index 77
// shows 10.00 (30 mi in 3 h) but keeps value 0. Every filled result counts all 3 rides.
TEST_F(StatEngineTest, AllStatsFillsEveryStatisticInOnePass) {
    AddRides({
        {.id = RideId(2003, 7, 1, 1), .distance = 10, .ridingTime = 3600, .maxTemp = 50},
        {.id = RideId(2003, 7, 2, 1), .distance = 0},
        {.id = RideId(2003, 7, 3, 1), .distance = 20, .ridingTime = 7200, .hrMax = 180},
    });
    CCranksheetSet rides(connect);
    OpenAll(rides);
    CStatEngine engine(units);
    engine.AttachRides(&rides);
    StatResults all;
    // Filled results are overwritten, while empty slots like 15 are left as they are.
    all[0].valueText = "stale";
    all[15].valueText = "untouched";
    ASSERT_TRUE(engine.AllStats(all));

    struct {
        int index;
        const char* text;
        int count;
        double value;
    } const cases[] = {
        {0, "30.00", 2, 30}, {57, "15.00", 2, 30}, // averages keep their sum as value
        {77, "10.00", 2, 0}, {20, "180", 1, 180},
        {51, "50", 1, 50},   {10, "", 0, kNo}, // totals 10-14 are not part of the pass
        {73, "50", 1, 50},   {75, "50", 1, 50},
        {74, "", 0, kNo},    {70, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const StatResult& r = all[c.index];
        const StatEntry& e = CStatCatalogue::Entry(c.index);
        EXPECT_EQ(r.valueText, QString(c.text));
        EXPECT_EQ(r.count, c.count);
        EXPECT_DOUBLE_EQ(r.value, c.value);
        EXPECT_EQ(r.rides, 3);
        EXPECT_EQ(r.longLabel, e.longLabel.toString());
        EXPECT_EQ(r.shortLabel, e.shortLabel.toString());
        EXPECT_EQ(r.unitLabel, units.UnitLabel(e.unitKind));
    }
    // Index 15 is an empty catalogue slot, so the pass writes neither its text nor its labels.
    EXPECT_EQ(all[15].valueText, "untouched");
    EXPECT_TRUE(all[15].longLabel.isEmpty());

    // Over no rows every statistic is empty and counts nothing.
    ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID < 0 ORDER BY ID")));
    engine.AttachRides(&rides);
    ASSERT_TRUE(engine.AllStats(all));
    for (const StatEntry& e : CStatCatalogue::Entries()) {
        if (!e.IsEmpty()) {
            EXPECT_TRUE(all[e.index].valueText.isEmpty() && all[e.index].rides == 0 &&
                        all[e.index].count == 0)
                << e.index;
        }
    }
}

// The same calls must fail the same way whether no set is attached, an unopened set is attached,
// or the set was closed after use.
TEST_F(StatEngineTest, ResultSetThatIsNotOpenGivesTheErrorText) {
    const qint64 day = RideId(2003, 8, 1, 0);
    AddRides({{.id = day + 1, .distance = 10, .startTemp = 60}});
    CCranksheetSet rides(connect);
    CStatEngine engine(units);

    auto expectNotOpen = [&] {
        QString text, unit = "unit", label = "label";
        // Not open: the error goes into `text`, while `unit` and `label` stay unchanged.
        EXPECT_FALSE(engine.DayStat(0, day, text, unit, label));
        EXPECT_EQ(text, "ERROR Recordset Not Open");
        EXPECT_EQ(unit, "unit");
        EXPECT_EQ(label, "label");
        EXPECT_FALSE(engine.RangeStat(0, day, day + 100, text));
        EXPECT_EQ(text, "ERROR Recordset Not Open");
        StatResults all;
        all[0].valueText = "kept";
        // On failure `AllStats` leaves the results untouched.
        EXPECT_FALSE(engine.AllStats(all));
        EXPECT_EQ(all[0].valueText, "kept");
        double first = 1, last = 2;
        // `first` is reset to the marker even though the call fails.
        EXPECT_FALSE(engine.DayFirstLast(9, day, first, last));
        EXPECT_EQ(first, kNo);
        DailySeriesData series;
        series[0].value = 7;
        EXPECT_FALSE(engine.DailySeries(9, series));
        EXPECT_EQ(series[0].value, 7);
        // An unused calendar slot shows nothing rather than an error.
        EXPECT_FALSE(engine.DayStat(STAT_NONE, day, text, unit, label));
        EXPECT_TRUE(text.isEmpty());
    };
    {
        SCOPED_TRACE("nothing attached");
        expectNotOpen();
    }
    {
        SCOPED_TRACE("attached, never opened");
        engine.AttachRides(&rides);
        expectNotOpen();
    }
    {
        SCOPED_TRACE("closed after use");
        OpenAll(rides);
        QString text;
        // The same engine reads the open set. The failure that follows therefore comes from the
        // close, which is checked on each call rather than at attach.
        EXPECT_TRUE(engine.RangeStat(0, day, day + 100, text));
        rides.Close();
        expectNotOpen();
    }
    // Attached again after re-opening, the engine sees the rides stored since.
    AddRides({{.id = day + 2, .distance = 5}});
    OpenAll(rides);
    engine.AttachRides(&rides);
    QString text;
    EXPECT_TRUE(engine.RangeStat(0, day, day + 100, text));
    // The ride stored while the set was closed is seen: 10 + 5 = 15.00.
    EXPECT_EQ(text, "15.00");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A read failure is shown to the user once, as an error message, and later failing calls only
// return the error text.
TEST_F(StatEngineTest, DatabaseErrorWhileReadingIsReportedOnce) {
    const qint64 day = RideId(2003, 9, 1, 0);
    AddRides({{.id = day + 1, .distance = 10}, {.id = day + 2, .distance = 5}});
    CCranksheetSet rides(connect);
    // The second row fails while it is read (an integer overflow at run time).
    ASSERT_TRUE(rides.Open(
        QStringLiteral(
            "SELECT *, CASE WHEN ID > ? THEN abs(ID * 0 - 9223372036854775807 - 1) ELSE 0 END "
            "AS Boom "
            "FROM Rides ORDER BY ID"),
        {day + 1}));
    CStatEngine engine(units);
    engine.AttachRides(&rides);
    QString text, unit, label;
    EXPECT_FALSE(engine.DayStat(0, day, text, unit, label));
    EXPECT_EQ(text, "ERROR DB Exception");
    // The message carries the database's own text, which mentions the overflow.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("overflow"))
        << prompts.messages[0].text.toStdString();
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    // The failure is hit again by a new walk, but the count must stay at one.
    EXPECT_FALSE(engine.RangeStat(2, day, day + 100, text));
    EXPECT_EQ(text, "ERROR DB Exception");
    EXPECT_EQ(prompts.messages.size(), 1) << "one failed read, one message";

    // The all-statistics pass leaves the report to its caller.
    ASSERT_TRUE(rides.MoveFirst());
    engine.AttachRides(&rides);
    StatResults all;
    EXPECT_FALSE(engine.AllStats(all));
    // `AllStats` keeps the failure in `LastError` and prompts nothing, leaving it to the caller to
    // report.
    EXPECT_TRUE(engine.LastError().contains("overflow"));
    EXPECT_TRUE(all[0].valueText.isEmpty());
    EXPECT_EQ(prompts.messages.size(), 1);
}

TEST_F(StatEngineTest, RowsNotOrderedByIdAreWalkedFromTheFirstRow) {
    AddRides({{.id = RideId(2003, 10, 1, 1), .distance = 1},
              {.id = RideId(2003, 10, 2, 1), .distance = 2},
              {.id = RideId(2003, 10, 3, 1), .distance = 4}});
    CCranksheetSet rides(connect);
    // Descending order breaks the ascending order that the walk relies on.
    ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides ORDER BY ID DESC")));
    CStatEngine engine(units);
    engine.AttachRides(&rides);
    // The walk stops at the first row (3 October), which is past the end of 1-2 October.
    QString text;
    // The first row, 3 October, is already at the end bound, so the walk stops at once and finds
    // nothing.
    EXPECT_FALSE(engine.RangeStat(0, RideId(2003, 10, 1, 0), RideId(2003, 10, 3, 0), text));
    EXPECT_TRUE(engine.RangeStat(0, RideId(2003, 10, 1, 0), RideId(2003, 10, 4, 0), text));
    // With the end moved to 4 October, all three rows are walked: 1 + 2 + 4 = 7.00.
    EXPECT_EQ(text, "7.00");
}

} // namespace
