// The rider statistics documents over real databases: which rides each report takes, the 24 rows
// the table shows of them, the period bounds, refreshing, and a database failure.
#include "reports/tables/StatsLifetimeDoc.h"
#include "reports/tables/StatsYearDoc.h"
#include "tests/reports/RiderStatsFixture.h"

#include <functional>

namespace {

using Doc = CStatsLifetimeDoc;

// Row descriptions in table order. The array holds kRows entries, so the loop below checks every
// row against it.
const char* const kDescriptions[CRiderStatsTable::kRows] = {
    "Total Distance:",
    "Total Elevation Gain:",
    "Average Elevation Rate:",
    "Total Elapsed Time:",
    "Total Ride Time:",
    "Average Overall Speed:",
    "Average Riding Speed:",
    "Total Number Of Rides:",
    "Rides of zero distance:",
    "Max HR:",
    "Avg HR:",
    "Min HR:",
    "Total Calories Burned:",
    "Total Water Intake:",
    "Total Calorie Intake:",
    "Total Carbo Intake:",
    "Total Fat Intake:",
    "Total Protein Intake:",
    "Maximum Temperature:",
    "Average Temperature:",
    "Minimum Temperature:",
    "Maximum Wind Speed:",
    "Average Wind Speed:",
    "Minimum Wind Speed:",
};
// These two rows count rides: they show the count as the total with the unit "rides" and leave the
// count column blank.
constexpr int kAllRidesRow = 7, kZeroDistanceRow = 8;

class RiderStatsDocTest : public RiderStatsFixture {
protected:
    // Builds a lifetime document for cyclist 1, recomputes it over the fixture's database and
    // turns the results into table rows. A failed recompute also fails the calling test.
    CRiderStatsTable::Rows LifetimeRows() {
        Doc doc(units);
        doc.SetCyclist(1, QStringLiteral("Ann"));
        EXPECT_TRUE(doc.Recompute());
        return CRiderStatsTable::Contents(doc.Results());
    }
};

// Only cyclist 2 has a ride. For cyclist 1, each value row is blank, with a count of 0 and its
// unit still shown, while the two ride-count rows show 0.
TEST_F(RiderStatsDocTest, CyclistWithoutRidesShowsNoValuesAndZeroCounts) {
    AddRides({{.id = RideId(2003, 6, 1), .distance = 40, .cyclist = 2}});
    const auto rows = LifetimeRows();
    for (int i = 0; i < CRiderStatsTable::kRows; ++i) {
        SCOPED_TRACE(i);
        const RiderStatsRow& row = rows[i];
        EXPECT_EQ(row.description, kDescriptions[i]);
        EXPECT_EQ(row.max, "");
        EXPECT_EQ(row.avg, "");
        if (i == kAllRidesRow || i == kZeroDistanceRow) {
            EXPECT_EQ(row.total, "0");
            EXPECT_EQ(row.unit, "rides");
            EXPECT_EQ(row.count, "");
        } else {
            EXPECT_EQ(row.total, "");
            EXPECT_EQ(row.count, "0");
            EXPECT_FALSE(row.unit.isEmpty());
        }
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
    ExpectNothingLeftOpen();
}

// Only the listed rows are checked. The elevation rate is 1200 ft / 30 mi = 40.00 ft/mi. Ride time
// of 2.25 hr over 3 rides averages 0.75. The distance average runs over the 2 rides with distance,
// not all 3.
TEST_F(RiderStatsDocTest, ThreeRidesOneOfZeroDistance) {
    AddThreeRides();
    const auto rows = LifetimeRows();
    // One row per line: description, total, unit, count, max, avg.
    const std::pair<int, RiderStatsRow> expected[] = {
        {0, {"Total Distance:", "30.00", "mi", "2", "20.00", "15.00"}}, // average over 2 rides
        {1, {"Total Elevation Gain:", "1200", "ft", "2", "1000", "600"}},
        {2, {"Average Elevation Rate:", "40.00", "ft/mi", "2", "50.00", ""}},
        {3, {"Total Elapsed Time:", "1.50", "hr", "1", "1.50", "1.50"}},
        {4, {"Total Ride Time:", "2.25", "hr", "3", "1.00", "0.75"}},
        {5, {"Average Overall Speed:", "13.33", "mph", "1", "13.33", ""}},
        {6, {"Average Riding Speed:", "20.00", "mph", "2", "20.00", ""}},
        {7, {"Total Number Of Rides:", "3", "rides", "", "", ""}},
        {8, {"Rides of zero distance:", "1", "rides", "", "", ""}},
        {9, {"Max HR:", "170", "bpm", "1", "", ""}},
        {10, {"Avg HR:", "140", "bpm", "3", "150", ""}},
        {11, {"Min HR:", "90", "bpm", "1", "", ""}},
        {12, {"Total Calories Burned:", "", "kcal", "0", "", ""}},
        {18, {"Maximum Temperature:", "75", "F", "1", "", ""}},
        {19, {"Average Temperature:", "68", "F", "1", "", ""}}, // (60 + 75 + 70) / 3
        {20, {"Minimum Temperature:", "60", "F", "1", "", ""}},
        {21, {"Maximum Wind Speed:", "", "mph", "0", "", ""}},
    };
    for (const auto& [index, row] : expected)
        EXPECT_EQ(rows[index], row) << kDescriptions[index];
}

// One period report: how to open it, its expected window title and heading, and the ride count and
// distance total it should read.
struct PeriodCase {
    const char* name;
    std::function<void(CStatsYearDoc&)> open;
    const char* title;
    const char* heading;
    const char* rides;
    const char* distance;
};

TEST_F(RiderStatsDocTest, YearAndMonthReportsTakeOnlyTheirPeriod) {
    AddThreeRides();
    const QString ann = QStringLiteral("Ann");
    // Year 0 and negative years are shown as written and find no rides. The 2004 year holds only
    // the zero-distance ride: it is counted, but the distance stays blank.
    const PeriodCase cases[] = {
        {"year with rides", [&](CStatsYearDoc& d) { d.SetYear(2003, 1, ann); },
         "Rider Statistics for Year: 2003", "2003 Yearly Stats for Ann", "2", "30.00"},
        {"year of the zero-distance ride", [&](CStatsYearDoc& d) { d.SetYear(2004, 1, ann); },
         "Rider Statistics for Year: 2004", "2004 Yearly Stats for Ann", "1", ""},
        {"year 0", [&](CStatsYearDoc& d) { d.SetYear(0, 1, ann); }, "Rider Statistics for Year: 0",
         "0 Yearly Stats for Ann", "0", ""},
        {"negative year", [&](CStatsYearDoc& d) { d.SetYear(-2003, 1, ann); },
         "Rider Statistics for Year: -2003", "-2003 Yearly Stats for Ann", "0", ""},
        {"month with rides", [&](CStatsYearDoc& d) { d.SetMonth(2003, 6, 1, ann); },
         "Rider Statistics for June 2003", "June 2003 Stats for Ann", "2", "30.00"},
        {"month without rides", [&](CStatsYearDoc& d) { d.SetMonth(2003, 7, 1, ann); },
         "Rider Statistics for July 2003", "July 2003 Stats for Ann", "0", ""},
        {"another cyclist's year", [&](CStatsYearDoc& d) { d.SetYear(2003, 2, "Bo"); },
         "Rider Statistics for Year: 2003", "2003 Yearly Stats for Bo", "1", "50.00"},
        {"year moved to another cyclist",
         [&](CStatsYearDoc& d) {
             d.SetYear(2003, 1, ann);
             // ShowCyclist returns true on a change and false when that cyclist is already shown;
             // the heading follows the new name.
             EXPECT_TRUE(d.ShowCyclist(2, "Bo"));
             EXPECT_FALSE(d.ShowCyclist(2, "Bo"));
         },
         "Rider Statistics for Year: 2003", "2003 Yearly Stats for Bo", "1", "50.00"},
        {"month moved to another cyclist",
         [&](CStatsYearDoc& d) {
             d.SetMonth(2003, 7, 2, "Bo");
             EXPECT_TRUE(d.ShowCyclist(1, ann));
         },
         "Rider Statistics for July 2003", "July 2003 Stats for Ann", "0", ""},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        CStatsYearDoc doc(units);
        c.open(doc);
        // Titles are checked before Recompute, so SetYear, SetMonth and ShowCyclist alone decide
        // them.
        EXPECT_EQ(doc.Title(), c.title);
        EXPECT_EQ(doc.Heading(), c.heading);
        EXPECT_TRUE(doc.Recompute());
        const auto rows = CRiderStatsTable::Contents(doc.Results());
        EXPECT_EQ(rows[kAllRidesRow].total, c.rides);
        EXPECT_EQ(rows[0].total, c.distance);
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(RiderStatsDocTest, PeriodBoundsAreExclusiveAndDecemberEndsBeforeTheNextYear) {
    // Reads the selection's query and drops the leading cyclist parameter, leaving the exclusive
    // lower and upper IDs.
    const auto bounds = [](int year, int month) {
        const RideQuery q = CStatsYearDoc::Rides(1, year, month).Query(QStringLiteral("*"));
        EXPECT_TRUE(q.sql.contains(QStringLiteral("ID > ? AND ID < ?"))) << q.sql.toStdString();
        return q.params.mid(1);
    };
    // Year 0 runs from 0 to 1000000. December's upper bound is month 13 of the same year. Year
    // 3000's bounds lie above 2147483647, so they need 64-bit values.
    EXPECT_EQ(bounds(2003, 0), (QVariantList{2003000000LL, 2004000000LL}));
    EXPECT_EQ(bounds(0, 0), (QVariantList{0LL, 1000000LL}));
    EXPECT_EQ(bounds(2003, 12), (QVariantList{2003120000LL, 2003130000LL}));
    EXPECT_EQ(bounds(2004, 1), (QVariantList{2004010000LL, 2004020000LL}));
    // Past the 32-bit range the bounds stay in order.
    EXPECT_EQ(bounds(3000, 0), (QVariantList{3000000000LL, 3001000000LL}));

    // Nov 30 and Jan 1 fall outside December. The three rides inside it total 2 + 4 + 8 = 14
    // miles.
    AddRides({{.id = RideId(2003, 11, 30), .distance = 1},
              {.id = RideId(2003, 12, 1), .distance = 2},
              {.id = RideId(2003, 12, 31), .distance = 4},
              {.id = RideId(2003, 12, 31, 2), .distance = 8},
              {.id = RideId(2004, 1, 1), .distance = 16}});
    CStatsYearDoc december(units);
    december.SetMonth(2003, 12, 1, QStringLiteral("Ann"));
    EXPECT_EQ(december.Title(), "Rider Statistics for December 2003");
    EXPECT_EQ(december.Heading(), "December 2003 Stats for Ann");
    ASSERT_TRUE(december.Recompute());
    const auto rows = CRiderStatsTable::Contents(december.Results());
    EXPECT_EQ(rows[kAllRidesRow].total, "3");
    EXPECT_EQ(rows[0].total, "14.00");
}

TEST_F(RiderStatsDocTest, ShowsRidesAddedLaterOnlyAfterARefresh) {
    AddThreeRides();
    Doc doc(units);
    doc.SetCyclist(1, QStringLiteral("Ann"));
    int redraws = 0;
    // Counts the redraw requests the document sends; one Recompute sends one.
    QObject::connect(&doc, &CDocument::ViewsNeedUpdate, [&] { ++redraws; });
    ASSERT_TRUE(doc.Recompute());
    EXPECT_EQ(redraws, 1);
    // Results stay as last computed: the total is still 30.00 after a 5-mile ride is added.
    AddRides({{.id = RideId(2005, 3, 1), .distance = 5}});
    EXPECT_EQ(doc.Results()[0].valueText, "30.00");
    // What another window keeps open is neither needed nor disturbed.
    CCranksheetSet other;
    ASSERT_TRUE(other.Open(QStringLiteral("SELECT * FROM Rides WHERE ID = 0")));
    // Recomputing while another recordset is open takes in the new ride, giving 30 + 5 = 35.00
    // over 4 rides, and leaves that recordset open.
    ASSERT_TRUE(doc.Recompute());
    EXPECT_EQ(doc.Results()[0].valueText, "35.00");
    EXPECT_EQ(doc.Results()[0].rides, 4);
    EXPECT_TRUE(other.IsOpen());
    other.Close();
    ExpectNothingLeftOpen();
    // SaveModified still returns true after the recomputes.
    EXPECT_TRUE(doc.SaveModified());
}

TEST_F(RiderStatsDocTest, DatabaseFailureIsReportedAndTheTableShowsNoValues) {
    AddThreeRides();
    Doc doc(units);
    doc.SetCyclist(1, QStringLiteral("Ann"));
    ASSERT_TRUE(doc.Recompute());
    // Renaming the table makes the next read fail while the document keeps its earlier results.
    Exec(QStringLiteral("ALTER TABLE Rides RENAME TO RidesElsewhere"));

    // The failure shows one error message naming the table. The table then shows blank values with
    // zero counts instead of the earlier results.
    EXPECT_FALSE(doc.Recompute());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Rides")))
        << prompts.messages[0].text.toStdString();
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    const auto rows = CRiderStatsTable::Contents(doc.Results());
    EXPECT_EQ(rows[0].description, "Total Distance:");
    EXPECT_EQ(rows[0].total, "");
    EXPECT_EQ(rows[0].count, "0");
    EXPECT_EQ(rows[kAllRidesRow].total, "0");
}

} // namespace
