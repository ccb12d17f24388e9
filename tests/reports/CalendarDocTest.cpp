// The ride calendar's document over a real database: the query range of a month and its grid,
// the day, week and month values of the display slots, the first and last weather readings, the
// cyclist it stays with, a slot left empty, and what a failed read leaves. Also the colour tables
// and the hit test of the grid.
#include "reports/calendar/CalendarDoc.h"
#include "core/AppState.h"
#include "platform/Clock.h"
#include "reports/calendar/CalendarColors.h"
#include "reports/calendar/CalendarGeometry.h"
#include "tests/reports/StatEngineFixture.h"
#include "tests/support/FixedClock.h"

namespace {

// Marks a missing reading, both in rides written to the database and in the expected boxes and
// colours.
constexpr double kNo = kStatNoValue;

// One month's expected ranges; the qint64 values are ride ids built from year, month, day and a
// two-digit sequence, so 2015041200 is the lowest id of 12 April 2015.
struct RangeCase {
    const char* name;
    QDate date;
    QDate gridStart;
    qint64 gridTo, monthFrom, monthTo, queryFrom, queryTo;
};

// Each range is half-open: the grid ends at the id of the day after its 42nd day. The month runs
// to the first of the next month. The query spans from the earlier of the year start and the grid
// start to the later of the next year start and the grid end.
TEST(CalendarRangesTest, CoverTheYearAndTheWholeGrid) {
    const RangeCase cases[] = {
        {"a month starting on Sunday starts its grid on the first", QDate(2015, 3, 17),
         QDate(2015, 3, 1), 2015041200, 2015030100, 2015040100, 2015000000, 2016000000},
        {"January reaches back into December", QDate(2004, 1, 9), QDate(2003, 12, 28), 2004020800,
         2004010100, 2004020100, 2003122800, 2005000000},
        {"December ends at month 13 and its grid reaches into January", QDate(2004, 12, 31),
         QDate(2004, 11, 28), 2005010900, 2004120100, 2004130100, 2004000000, 2005010900},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Any day of the month gives the same ranges, as 17 March does here.
        const CalendarRanges r = CalendarRanges::For(c.date);
        EXPECT_EQ(r.gridStart, c.gridStart);
        // For March 2015 the grid runs from Sunday 1 March to Saturday 11 April, so its end is
        // 2015041200.
        EXPECT_EQ(r.grid.end, c.gridTo);
        // December's month ends at 2004130100 rather than in January; ids compare as numbers, so
        // this still lies below every 2005 id and keeps a late 31 December sequence inside.
        EXPECT_EQ(r.month, (RideIdRange{c.monthFrom, c.monthTo}));
        // January 2004's grid starts on 28 December 2003, before the year start 2003000000, so the
        // query starts at 2003122800; December 2004's grid ends past 2005000000, so its query ends
        // at 2005010900.
        EXPECT_EQ(r.query, (RideIdRange{c.queryFrom, c.queryTo}));
    }
}

// Boxes lays out a cell's six boxes: with two rides, the first ride's three readings and then the
// last ride's; with a lone ride, each of its readings twice in a row.
TEST(CalendarReadingsTest, BoxesShowTheFirstAndLastRideOrALoneRideTwice) {
    CalendarReadings two;
    two.first = {40, 50, 60};
    two.last = {45, kNo, 55};
    EXPECT_EQ(two.Boxes(), (std::array<double, 6>{40, 50, 60, 45, kNo, 55}));
    // One missing value does not make Any false; a single reading is enough.
    EXPECT_TRUE(two.Any());

    // Last is left at its default, which Any reports as empty, so this counts as a lone ride.
    CalendarReadings one;
    one.first = {40, kNo, 60};
    EXPECT_EQ(one.Boxes(), (std::array<double, 6>{40, 40, kNo, kNo, 60, 60}));
    EXPECT_TRUE(one.Any());
    EXPECT_FALSE(CalendarReadings().Any());
}

struct ColorCase {
    const char* name;
    int kind; // temperature or wind
    // Per the case names, 1018 and 1017 are Fahrenheit and Celsius, 1014 and 1015 mph and km/h.
    int unitCode;
    double reading;
    QColor color;
};

// The bands are set in Fahrenheit and mph. A reading in another unit is compared with limits
// converted into that unit, with fractions cut on both sides. A temperature limit opens the band
// above, so -10 F leaves the coldest band. A wind limit closes its band, so 5 mph stays. Missing,
// calm or out-of-range readings give white.
TEST(CalendarColorsTest, BandsInDisplayUnits) {
    constexpr int T = kUnitTemperature, W = kUnitWindspeed;
    const ColorCase cases[] = {
        {"missing temperature", T, 1018, kNo, Qt::white},
        {"far below any weather", T, 1018, -150, Qt::white},
        {"far above any weather", T, 1018, 150, Qt::white},
        {"coldest band", T, 1018, -11, QColor(0, 0, 51)},
        {"a temperature limit belongs to the next band", T, 1018, -10, QColor(0, 0, 102)},
        {"fractions are cut", T, 1018, 59.9, QColor(0, 255, 102)},
        {"sixty", T, 1018, 60, QColor(0, 255, 0)},
        {"hottest band", T, 1018, 120, QColor(51, 0, 0)},
        {"20 C is 68 F", T, 1017, 20, QColor(102, 255, 0)},
        {"0 C is 32 F", T, 1017, 0, QColor(0, 153, 255)},
        {"-1.5 C is cut to -1, not below the 30 F limit (-1.1 C cut to -1)", T, 1017, -1.5,
         QColor(0, 153, 255)},
        {"-2 C is below it", T, 1017, -2, QColor(0, 102, 255)},
        {"missing in C", T, 1017, kNo, Qt::white},
        {"missing wind", W, 1014, kNo, Qt::white},
        {"calm", W, 1014, 0, Qt::white},
        {"a wind limit belongs to its band", W, 1014, 5, QColor(204, 255, 255)},
        {"just past it", W, 1014, 6, QColor(0, 255, 255)},
        {"fifty", W, 1014, 50, QColor(153, 51, 153)},
        {"storm", W, 1014, 51, QColor(255, 102, 255)},
        {"beyond any wind", W, 1014, 400, Qt::white},
        {"the 5 mph limit is 8 km/h", W, 1015, 8, QColor(204, 255, 255)},
        {"9 km/h", W, 1015, 9, QColor(0, 255, 255)},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh unit set for each case keeps the previous case's codes from carrying over.
        CUnitPrefs units;
        // ASSERT returns from the whole test, so a rejected code also skips every later case.
        ASSERT_TRUE(units.SetUnitCode(c.kind, c.unitCode));
        EXPECT_EQ(c.kind == T ? CCalendarColors::Temperature(c.reading, units)
                              : CCalendarColors::Wind(c.reading, units),
                  c.color);
    }
}

// Cells count row by row, seven to a row, so row 1, column 2 is cell 9. Negative offsets hit
// nothing. Offsets past the right or bottom edge clamp to the last column or row: x 520 in row 2
// gives cell 20, and y 486 gives row 5, cell 35.
TEST(CalendarGeometryTest, HitTestAddressesOnlyGridDays) {
    // With 12 the cells are 60 by 54; the asserts pin this because the offsets below are built
    // from those sizes.
    const CCalendarGeometry g(12); // W 60, H 54
    ASSERT_EQ(g.CellWidth(), 60);
    ASSERT_EQ(g.CellHeight(), 54);
    const struct {
        const char* name;
        QPoint offset;
        std::optional<int> cell;
    } cases[] = {
        {"first cell", {0, 0}, 0},
        {"second row, third column", {2 * 60 + 5, 54 + 1}, 9},
        {"just left of the grid", {-1, 10}, std::nullopt},
        {"just above the grid", {10, -1}, std::nullopt},
        {"a whole cell left", {-61, 10}, std::nullopt},
        {"the week column is the last column", {7 * 60 + 100, 54 * 2 + 3}, 20},
        {"below the grid is the last row", {10, 54 * 9}, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(g.HitTest(c.offset), c.cell);
    }
}

// Runs the calendar document over the fixture's database, unit preferences and prompts; AddRides
// fills the rides and Exec can change the schema.
class CalendarDocTest : public StatEngineFixture {
protected:
    // Cyclist 1, Ann, is made current before any document exists, since a document keeps the
    // cyclist current when it is created.
    void SetUp() override {
        StatEngineFixture::SetUp();
        state.SetCurCyclistID(1);
        state.SetCurCyclistName(QStringLiteral("Ann"));
    }
    // EXPECT rather than ASSERT lets a failed SetMonth still return the document, so the caller's
    // checks report what it holds.
    std::unique_ptr<CCalendarDoc> Calendar(const QDate& month) {
        auto doc = std::make_unique<CCalendarDoc>(state, units, connect);
        EXPECT_TRUE(doc->SetMonth(month));
        return doc;
    }
    // The grid cell of a day.
    static int Cell(const CCalendarDoc& doc, const QDate& day) {
        // Searches all kGridDays cells; for a date outside the grid it records a failure and
        // yields cell 0, so the caller can go on.
        for (int i = 0; i < CCalendarDoc::kGridDays; ++i)
            if (doc.GridDate(i) == day)
                return i;
        ADD_FAILURE() << "not in the grid";
        return 0;
    }

    CAppState state;
};

TEST_F(CalendarDocTest, JanuaryShowsTheDecemberDaysOfItsGridWithTheirRides) {
    AddRides({{.id = RideId(2003, 12, 28), .distance = 10, .ridingTime = 3600},
              {.id = RideId(2003, 12, 31), .distance = 12.5, .ridingTime = 5400},
              {.id = RideId(2004, 1, 2), .distance = 20, .ridingTime = 7200},
              {.id = RideId(2004, 1, 2, 2), .distance = 5, .ridingTime = 1800},
              {.id = RideId(2004, 1, 2, 3), .distance = 99, .cyclist = 2}});
    const auto doc = Calendar(QDate(2004, 1, 20));
    // SetMonth both computes the values and marks the document modified.
    EXPECT_TRUE(doc->IsComputed());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->Ranges().query.first, 2003122800);
    EXPECT_EQ(doc->MonthName(), QStringLiteral("January"));
    EXPECT_EQ(doc->YearText(), QStringLiteral("2004"));
    EXPECT_EQ(doc->MonthTitle(), QStringLiteral("Calendar January 2004"));

    EXPECT_EQ(doc->GridDate(0), QDate(2003, 12, 28));
    // GridDateNumber packs month, day and year as digits: 28 December 2003 gives 12282003.
    EXPECT_EQ(doc->GridDateNumber(0), 12282003);
    EXPECT_EQ(doc->Day(0).day, 28);
    // 3600 s of riding shows as 1.00 hours and 10 mi over that hour as 10.00; slot 3 stays blank
    // because no ride had elevation.
    EXPECT_EQ(doc->Day(0).values, (CCalendarDoc::SlotTexts{"10.00", "1.00", "10.00", ""}));
    // Cell 3 is 31 December, three days after the grid start.
    EXPECT_EQ(doc->Day(3).values[0], QStringLiteral("12.50"));
    // Two rides of cyclist 1 on 2 January; cyclist 2's ride is not this calendar's.
    EXPECT_EQ(doc->Day(5).values, (CCalendarDoc::SlotTexts{"25.00", "2.50", "10.00", ""}));
    // The first week holds both December rides and 2 January; the month only January.
    EXPECT_EQ(doc->Week(0), (CCalendarDoc::SlotTexts{"47.50", "5.00", "9.50", ""}));
    // The week of 4 to 10 January has no rides, so its slots are empty strings rather than zeros.
    EXPECT_EQ(doc->Week(1)[0], QString());
    // The month keeps only 2 January: 25 mi in 2.5 h. The first week adds 10, 12.5 and 25 mi over
    // 1, 1.5 and 2.5 h, giving 47.5 / 5 = 9.50. So speed is summed distance over summed time;
    // averaging the daily speeds would give about 9.44.
    EXPECT_EQ(doc->Month(), (CCalendarDoc::SlotTexts{"25.00", "2.50", "10.00", ""}));
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(doc->ShortLabel(k).isEmpty()) << k;
    EXPECT_EQ(doc->ShortLabel(0), QStringLiteral("Dist"));
    EXPECT_EQ(doc->UnitLabel(0), QStringLiteral("mi"));
    EXPECT_EQ(doc->UnitLabel(2), QStringLiteral("mph"));
    EXPECT_EQ(doc->ShortLabel(3), QString()); // no day had an elevation gain
}

TEST_F(CalendarDocTest, DecemberHoldsEveryDecemberRideAndNoJanuaryRide) {
    // Sequence 99 on 31 December still falls below the month end 2004130100.
    AddRides({{.id = RideId(2004, 12, 1), .distance = 1},
              {.id = RideId(2004, 12, 31, 99), .distance = 2},
              {.id = RideId(2005, 1, 1), .distance = 4},
              {.id = RideId(2005, 1, 8), .distance = 8},
              {.id = RideId(2005, 1, 9), .distance = 16}}); // the day after the grid
    const auto doc = Calendar(QDate(2004, 12, 1));
    EXPECT_EQ(doc->Ranges().month.end, 2004130100);
    // Only the two December rides count: 1 + 2.
    EXPECT_EQ(doc->Month()[0], QStringLiteral("3.00"));
    const int newYear = Cell(*doc, QDate(2005, 1, 1));
    // The grid starts on Sunday 28 November 2004 as cell 0, 31 December is cell 33, so 1 January
    // is cell 34.
    EXPECT_EQ(newYear, 34);
    EXPECT_EQ(doc->Day(newYear).values[0], QStringLiteral("4.00"));
    // The last cell, 8 January, shows its ride although the month total leaves it out; the 9
    // January ride lies past the query end and shows nowhere.
    EXPECT_EQ(doc->Day(41).values[0], QStringLiteral("8.00"));
    EXPECT_EQ(doc->GridDate(41), QDate(2005, 1, 8));
    EXPECT_EQ(doc->Week(4)[0], QStringLiteral("6.00")); // 26 Dec to 1 Jan
    EXPECT_EQ(doc->Week(5)[0], QStringLiteral("8.00")); // the grid ends on 8 January
}

// March 2015 starts on a Sunday, so no February day enters the grid and the 28 February ride shows
// nowhere; the six weeks run instead into April.
TEST_F(CalendarDocTest, MonthStartingOnSundayFillsSixWeeksFromTheFirst) {
    AddRides({{.id = RideId(2015, 2, 28), .distance = 3},
              {.id = RideId(2015, 3, 1), .distance = 5},
              {.id = RideId(2015, 4, 11), .distance = 7}});
    const auto doc = Calendar(QDate(2015, 3, 31));
    EXPECT_EQ(doc->GridDate(0), QDate(2015, 3, 1));
    EXPECT_EQ(doc->GridDate(41), QDate(2015, 4, 11));
    EXPECT_EQ(doc->Day(0).values[0], QStringLiteral("5.00"));
    EXPECT_EQ(doc->Day(41).values[0], QStringLiteral("7.00"));
    // 11 April is in the grid but not in the month.
    EXPECT_EQ(doc->Month()[0], QStringLiteral("5.00"));
}

// The rides' readings are stored in Fahrenheit and mph and shown here in Celsius and km/h; each
// array holds the start, maximum and end readings in that order.
TEST_F(CalendarDocTest, WeatherOfFirstAndLastRideInDisplayUnits) {
    ASSERT_TRUE(units.SetUnitCode(kUnitTemperature, 1017));
    ASSERT_TRUE(units.SetUnitCode(kUnitWindspeed, 1015));
    AddRides({{.id = RideId(2024, 6, 3),
               .startTemp = 50,
               .maxTemp = 68,
               .endTemp = 59,
               .startWind = 10,
               .maxWind = 20,
               .endWind = kNo},
              {.id = RideId(2024, 6, 3, 2), .startTemp = 14, .maxTemp = 14, .endTemp = 14},
              {.id = RideId(2024, 6, 3, 3),
               .startTemp = 32,
               .maxTemp = kNo,
               .endTemp = 41,
               .startWind = 0,
               .maxWind = 5,
               .endWind = 5},
              {.id = RideId(2024, 6, 4), .startTemp = 77, .maxTemp = 86, .endTemp = 95}});
    const auto doc = Calendar(QDate(2024, 6, 1));
    // Three rides on 3 June: the first ride fills first and the third fills last.
    const CalendarDay& three = doc->Day(Cell(*doc, QDate(2024, 6, 3)));
    // The middle ride of three is not shown.
    EXPECT_NEAR(three.temperature.first[0], 10.0, 1e-4);
    // 68 F is 20 C, and 59 F below is 15 C.
    EXPECT_NEAR(three.temperature.first[1], 20.0, 1e-4);
    EXPECT_NEAR(three.temperature.first[2], 15.0, 1e-4);
    EXPECT_NEAR(three.temperature.last[0], 0.0, 1e-4);
    // A missing maximum stays missing instead of being converted.
    EXPECT_EQ(three.temperature.last[1], kNo);
    EXPECT_NEAR(three.temperature.last[2], 5.0, 1e-4);
    // 10 mph is 16.09344 km/h.
    EXPECT_NEAR(three.wind.first[0], 16.09344, 1e-9);
    EXPECT_EQ(three.wind.first[2], kNo);
    EXPECT_EQ(three.wind.last[0], 0.0);

    const CalendarDay& one = doc->Day(Cell(*doc, QDate(2024, 6, 4)));
    EXPECT_NEAR(one.temperature.first[2], 35.0, 1e-4);
    // A lone ride fills only first; last stays all missing, and Boxes then repeats first.
    EXPECT_EQ(one.temperature.last, (std::array<double, 3>{kNo, kNo, kNo}));
    EXPECT_FALSE(one.wind.Any());
    // A day without rides has no readings at all.
    EXPECT_FALSE(doc->Day(Cell(*doc, QDate(2024, 6, 5))).temperature.Any());
}

TEST_F(CalendarDocTest, RidesOfUnderAnHourShowTheirAverageSpeed) {
    // 7.93 mi in 42:37 of riding, as on a day of a generated log that showed no speed.
    AddRides({{.id = RideId(2024, 6, 10), .distance = 8, .ridingTime = 2400},
              {.id = RideId(2024, 6, 11), .distance = 8, .ridingTime = 2400},
              {.id = RideId(2024, 6, 12), .distance = 7.93, .ridingTime = 2557}});
    const auto doc = Calendar(QDate(2024, 6, 1));
    const CalendarDay& day = doc->Day(Cell(*doc, QDate(2024, 6, 10)));
    EXPECT_EQ(day.values[0], QStringLiteral("8.00"));
    // 8 mi over 2400 s, two thirds of an hour, gives 12.00 mph; a ride under an hour still gets
    // its speed.
    EXPECT_EQ(day.values[2], QStringLiteral("12.00"));
    // 7.93 mi over 2557 s (0.7103 h) is 11.1646, shown as 11.16.
    EXPECT_EQ(doc->Day(Cell(*doc, QDate(2024, 6, 12))).values[2], QStringLiteral("11.16"));
    // The week of 9 to 15 June: 23.93 mi over 7357 s, about 2.0436 h, gives 11.71.
    EXPECT_EQ(doc->Week(2)[2], QStringLiteral("11.71"));
}

TEST_F(CalendarDocTest, MetricClimbsShowTheWholeMetresTheyWereEnteredIn) {
    // 591 m and 46 m typed in metres are stored in feet; shown in metres again they come back a
    // hair below the whole metre, as does their sum.
    ASSERT_TRUE(units.SetUnitCode(kUnitElevation, 1004));
    // ToStored turns the typed metres into the stored unit, as entering a ride in metres would.
    AddRides({{.id = RideId(2024, 6, 10),
               .distance = 20,
               .elevation = units.ToStored(591, kUnitElevation)},
              {.id = RideId(2024, 6, 11),
               .distance = 5,
               .elevation = units.ToStored(46, kUnitElevation)}});
    const auto doc = Calendar(QDate(2024, 6, 1));
    // The display rounds to the whole metre rather than cutting, since the round trip lands just
    // under 591.
    EXPECT_EQ(doc->Day(Cell(*doc, QDate(2024, 6, 10))).values[3], QStringLiteral("591"));
    EXPECT_EQ(doc->Day(Cell(*doc, QDate(2024, 6, 11))).values[3], QStringLiteral("46"));
    // The sum of the two unrounded values is rounded as well, giving 637.
    EXPECT_EQ(doc->Week(2)[3], QStringLiteral("637"));
    EXPECT_EQ(doc->Month()[3], QStringLiteral("637"));
    EXPECT_EQ(doc->UnitLabel(3), QStringLiteral("m"));
}

TEST_F(CalendarDocTest, EmptySlotShowsNothingAnywhere) {
    AddRides({{.id = RideId(2024, 6, 10), .distance = 8, .ridingTime = 3600, .elevation = 500}});
    auto doc = std::make_unique<CCalendarDoc>(state, units, connect);
    // Pinned before SetMonth, so the first computation already uses these slot statistics.
    doc->PinSlots({0, STAT_NONE, 15, 2});
    ASSERT_TRUE(doc->SetMonth(QDate(2024, 6, 1)));
    const CalendarDay& day = doc->Day(Cell(*doc, QDate(2024, 6, 10)));
    // STAT_NONE and 15 both leave their slot empty in the day, week and month; the other slots
    // still show the 8 mi and the 500 of elevation.
    EXPECT_EQ(day.values, (CCalendarDoc::SlotTexts{"8.00", "", "", "500"}));
    EXPECT_EQ(doc->Week(2), (CCalendarDoc::SlotTexts{"8.00", "", "", "500"}));
    EXPECT_EQ(doc->Month(), (CCalendarDoc::SlotTexts{"8.00", "", "", "500"}));
    EXPECT_EQ(doc->ShortLabel(1), QString());
    EXPECT_EQ(doc->UnitLabel(1), QString());
    // 15 counts as an empty-slot statistic, like STAT_NONE; 84 does not.
    EXPECT_TRUE(CCalendarDoc::IsEmptySlotStatistic(STAT_NONE));
    EXPECT_TRUE(CCalendarDoc::IsEmptySlotStatistic(15));
    EXPECT_FALSE(CCalendarDoc::IsEmptySlotStatistic(84));
}

TEST_F(CalendarDocTest, StaysWithTheCyclistItWasOpenedFor) {
    AddRides({{.id = RideId(2024, 6, 10), .distance = 8, .cyclist = 1},
              {.id = RideId(2024, 6, 10, 2), .distance = 3, .cyclist = 2}});
    const auto doc = Calendar(QDate(2024, 6, 1));
    EXPECT_EQ(doc->CyclistID(), 1);
    EXPECT_EQ(doc->CyclistName(), QStringLiteral("Ann"));
    // Switching the current cyclist to 2 does not move this document: after Recompute it still
    // shows Ann's 8 mi and her name.
    state.SetCurCyclistID(2);
    state.SetCurCyclistName(QStringLiteral("Bob"));
    ASSERT_TRUE(doc->Recompute());
    EXPECT_EQ(doc->Month()[0], QStringLiteral("8.00"));
    EXPECT_EQ(doc->CyclistName(), QStringLiteral("Ann"));

    // A document built now takes cyclist 2 and shows only that cyclist's 3 mi ride.
    CCalendarDoc bobs(state, units, connect);
    bobs.SetMonth(QDate(2024, 6, 1));
    EXPECT_EQ(bobs.Month()[0], QStringLiteral("3.00"));
}

TEST_F(CalendarDocTest, ReadsTheConfiguredLinesAtEachRecomputation) {
    // Maximum temperature 70, in the default Fahrenheit.
    AddRides({{.id = RideId(2024, 6, 10), .distance = 8, .maxTemp = 70}});
    const auto doc = Calendar(QDate(2024, 6, 1));
    EXPECT_EQ(doc->ShortLabel(1), QString()); // no riding time
    // The new line for slot 1 takes effect at the next Recompute, which reads the configured lines
    // again.
    state.SetCalendarLine(1, 73);
    ASSERT_TRUE(doc->Recompute());
    EXPECT_EQ(doc->SlotStatistic(1), 73);
    // Shown without decimals, under the MaxTemp label and the F unit.
    EXPECT_EQ(doc->Day(Cell(*doc, QDate(2024, 6, 10))).values[1], QStringLiteral("70"));
    EXPECT_EQ(doc->ShortLabel(1), QStringLiteral("MaxTemp"));
    EXPECT_EQ(doc->UnitLabel(1), QStringLiteral("F"));
}

TEST_F(CalendarDocTest, RidesThatCannotBeReadKeepThePreviousValues) {
    AddRides({{.id = RideId(2024, 6, 10), .distance = 8}});
    const auto doc = Calendar(QDate(2024, 6, 1));
    // No prompt yet, so the single message later can only come from the failed read.
    ASSERT_TRUE(prompts.messages.isEmpty());
    // Renaming the rides table makes the next read fail.
    Exec(QStringLiteral("ALTER TABLE Rides RENAME TO Gone"));
    // A failed read returns false and leaves the date, month name and June values as they were,
    // with one prompt naming the table.
    EXPECT_FALSE(doc->SetMonth(QDate(2024, 7, 1)));
    EXPECT_EQ(doc->CurrentDate(), QDate(2024, 6, 1));
    EXPECT_EQ(doc->MonthName(), QStringLiteral("June"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Rides")))
        << prompts.messages[0].text.toStdString();
    EXPECT_EQ(doc->Month()[0], QStringLiteral("8.00"));
    EXPECT_EQ(doc->Day(Cell(*doc, QDate(2024, 6, 10))).values[0], QStringLiteral("8.00"));
}

TEST_F(CalendarDocTest, NewCalendarShowsTodaysMonth) {
    AddRides({{.id = RideId(2024, 6, 10), .distance = 8}});
    CCalendarDoc doc(state, units, connect);
    {
        // The clock is fixed only while this object lives, so OnNewDocument must run inside the
        // block to pick up 15 June.
        FixedClock clock(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
        EXPECT_TRUE(doc.OnNewDocument());
    }
    EXPECT_EQ(doc.Title(), QStringLiteral("Cranksheet Ride Calendar"));
    EXPECT_EQ(doc.CurrentDate(), QDate(2024, 6, 15));
    EXPECT_EQ(doc.Month()[0], QStringLiteral("8.00"));
    // An invalid date is refused and the current date stays as it was.
    EXPECT_FALSE(doc.SetMonth(QDate()));
    EXPECT_EQ(doc.CurrentDate(), QDate(2024, 6, 15));
}

} // namespace
