// The ride lists: the cells of single and merged lines under the time switches, the summary lines,
// the period bounds (a week across a year's end) and the rides of a component.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "reports/stats/SelectDateDlg.h"
#include "reports/stats/YearPromptDlg.h"
#include "reports/tables/RideListCommands.h"
#include "reports/tables/RideListTable.h"
#include "reports/tables/SelectComponentDlg.h"
#include "reports/tables/TableReportView.h"
#include "resources/Commands.h"
#include "tests/reports/TableReportFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestApp.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// 8:00:00 as a time number, and a finish `seconds` later on the same day.
constexpr qint32 kEight = 80000;
// Builds an HHMMSS time number from whole seconds: After(5400) adds 1 hour as 10000 and 30 minutes
// as 3000 to 80000, giving 93000, which is 9:30:00. Since the start has no minutes, any `seconds`
// below 16 hours stays a valid time on the same day.
qint32 After(int seconds) {
    return kEight + seconds / 3600 * 10000 + seconds % 3600 / 60 * 100 + seconds % 60;
}
qint32 DayNumber(int year, int month, int day) {
    return CDateTimeUtil::DateNumberFromParts(year, month, day);
}

} // namespace

// Each test reads one of two tables through the fixture's Rows, over the rides it has added.
// byTime lists by date and merges flagged days. byComponent lists every ride of a component
// without merging.
class RideList : public TableReportFixture {
protected:
    // Lists cyclist 1's rides by date between two ride IDs. A Period selection queries with ID >
    // and ID <, so both bounds are left out. The tests pass ride numbers 0 and 99 to reach past
    // every ride of a bounding day.
    QList<QStringList> Period(qint64 after, qint64 before) {
        return Rows(byTime, RideSelection::Period(1, {after, before}));
    }
    CRidesByTimeTable byTime;
    CRidesByComponentTable byComponent;
};

// Worked numbers for the single line: 30 mi over 1:30:00 elapsed is 20.00 mph, and over 1:00:00
// riding it is 30.00 mph. The merged day sums to 15 mi. Its elapsed time is the first ride's
// 0:40:00 alone, because the second ride has no finish. Its riding time is 1800 + 600 s, also
// 0:40:00, so both speeds are 22.50 mph.
TEST_F(RideList, TimeSwitchesDecideTheTimeCellsOfSingleAndMergedLines) {
    const qint32 day = DayNumber(2004, 5, 2);
    AddRides({
        // 30 miles in 1:30:00, 1:00:00 of it riding
        {.id = RideOn(2004, 5, 1),
         .distance = 30.0,
         .riding = 3600,
         .startTime = kEight,
         .finishDate = DayNumber(2004, 5, 1),
         .finishTime = After(5400)},
        // a merged day: 10 miles in 0:40:00 with 0:30:00 riding, then 5 miles without a finish
        {.id = RideOn(2004, 5, 2, 1),
         .distance = 10.0,
         .riding = 1800,
         .startTime = kEight,
         .finishDate = day,
         .finishTime = After(2400),
         .combine = true},
        {.id = RideOn(2004, 5, 2, 2), .distance = 5.0, .riding = 600},
    });
    // Each case switches elapsed and riding time on or off. When a switch is off, its two cells
    // lose their figures but keep their unit text: "0 mph" and " hrs" for elapsed time, and "mph"
    // and " hrs" for riding time.
    struct Case {
        bool elapsed, riding;
        QStringList single, merged; // Avg Ovrall, Tot Time, Avg Ride, Rid Time
    };
    const Case cases[] = {
        {true,
         true,
         {"20.00 mph", "1:30:00 hrs", "30.00 mph", "1:00:00 hrs"},
         {"22.50 mph", "0:40:00 hrs", "22.50 mph", "0:40:00 hrs"}},
        {true,
         false,
         {"20.00 mph", "1:30:00 hrs", "mph", " hrs"},
         {"22.50 mph", "0:40:00 hrs", "mph", " hrs"}},
        {false,
         true,
         {"0 mph", " hrs", "30.00 mph", "1:00:00 hrs"},
         {"0 mph", " hrs", "22.50 mph", "0:40:00 hrs"}},
        {false, false, {"0 mph", " hrs", "mph", " hrs"}, {"0 mph", " hrs", "mph", " hrs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elapsed) + std::to_string(c.riding));
        // The switches go into the shared state before each read, so every case reads the same
        // rides with its own set of time cells.
        state.SetUsed(kUseDateTime, c.elapsed);
        state.SetUsed(kUseRidingTime, c.riding);
        const auto rows = Period(RideOn(2004, 1, 1, 0), RideOn(2004, 12, 31, 99));
        ASSERT_GE(rows.size(), 2);
        // Distance and elevation ignore the switches; no elevation was given, so the cell shows 0
        // ft.
        EXPECT_EQ(rows[0].mid(0, 3), QStringList({"5/01/2004", "30.00 mi", "0 ft"}));
        EXPECT_EQ(rows[0].mid(3), c.single);
        // The merged line keeps the day's date and sums 10 + 5 miles.
        EXPECT_EQ(rows[1].mid(0, 2), QStringList({"5/02/2004", "15.00 mi"}));
        EXPECT_EQ(rows[1].mid(3), c.merged);
        // A blank row ends the ride lines, so exactly two lines came from the three rides.
        EXPECT_TRUE(rows[2].isEmpty());
    }
}

// Worked totals: only cyclist 1's three June rides count, giving 20 + 10 + 0 mi. Elevation is
// 1000.7 + 500.5 = 1501.2 ft, shown as 1501. Elapsed time comes from the two rides with a finish,
// 2:00:00 + 0:20:00. Riding time is 3600 + 1800 + 900 s, which is 1:45:00.
TEST_F(RideList, SummaryLinesCountZeroDistanceRidesApart) {
    AddRides({
        {.id = RideOn(2004, 6, 1),
         .distance = 20.0,
         .elevation = 1000.7,
         .riding = 3600,
         .startTime = kEight,
         .finishDate = DayNumber(2004, 6, 1),
         .finishTime = After(7200)},
        {.id = RideOn(2004, 6, 2), .distance = 10.0, .elevation = 500.5, .riding = 1800},
        // a trainer ride without distance
        {.id = RideOn(2004, 6, 3),
         .distance = 0.0,
         .riding = 900,
         .startTime = kEight,
         .finishDate = DayNumber(2004, 6, 3),
         .finishTime = After(1200)},
        {.id = RideOn(2004, 6, 4), .distance = 5.0, .cyclist = 2}, // another cyclist
        {.id = RideOn(2004, 7, 1), .distance = 5.0},               // after the month
    });
    // Dropping the last four digits of the ID gives a bound below every ride of the month, like a
    // month list's bound. The July ride lies above the exclusive upper bound and stays out.
    const auto rows = Period(RideOn(2004, 6, 1, 0) / 10000 * 10000, RideOn(2004, 7, 1, 0));
    // Three ride lines and a blank row come before the summary.
    const QList<QStringList> summary = rows.mid(4);
    // Averages divide the distance-ride totals by the two distance rides: 30 / 2 = 15.00 mi, and
    // 1501.2 / 2 = 750.6 ft, cut to 750. Times give 2:00:00 / 2 = 1:00:00 and 1:30:00 / 2 =
    // 0:45:00. Speeds are 30 mi over 2:00:00, or 15.00 mph, and 30 mi over 1:30:00, or 20.00 mph.
    const QList<QStringList> expected = {
        {"Totals", "30.00 mi", "1501 ft", "", "2:20:00 hrs", "", "1:45:00 hrs"},
        {"Dist Totals", "", "", "", "2:00:00 hrs", "", "1:30:00 hrs"},
        {"0 Dist Totals", "", "", "", "0:20:00 hrs", "", "0:15:00 hrs"},
        {"Averages", "15.00 mi", "750 ft", "15.00 mph", "1:00:00 hrs", "20.00 mph", "0:45:00 hrs"},
        {},
        {"Total Rides", "3"},
        {"Dist Rides", "2"},
        {"0 Dist Rides", "1"},
    };
    EXPECT_EQ(summary, expected);

    // Without zero-distance rides the lines that count them apart stay out.
    const auto plain = Period(RideOn(2004, 6, 1, 0), RideOn(2004, 6, 2, 99));
    for (const QStringList& row : plain)
        for (const char* label : {"Dist Totals", "0 Dist Totals", "Dist Rides", "0 Dist Rides"})
            EXPECT_NE(row.value(0), label);
}

// The unit codes switch distance, elevation and speed before anything is read. Every figure below
// is converted from the miles and feet the rides were given.
TEST_F(RideList, TheWholeListInMetricUnits) {
    ASSERT_TRUE(units.SetUnitCode(kUnitDistance, 1001));
    ASSERT_TRUE(units.SetUnitCode(kUnitElevation, 1004));
    ASSERT_TRUE(units.SetUnitCode(kUnitBikeSpeed, 1015));
    AddRides({
        {.id = RideOn(2004, 3, 1),
         .distance = 20.0,
         .elevation = 1000.7,
         .riding = 3600,
         .startTime = kEight,
         .finishDate = DayNumber(2004, 3, 1),
         .finishTime = After(7200)},
        // a merged day, its second ride without a finish
        {.id = RideOn(2004, 3, 2, 1),
         .distance = 10.0,
         .elevation = 300.2,
         .riding = 1800,
         .startTime = kEight,
         .finishDate = DayNumber(2004, 3, 2),
         .finishTime = After(2400),
         .combine = true},
        {.id = RideOn(2004, 3, 2, 2), .distance = 5.0, .elevation = 99.9, .riding = 600},
        // a trainer ride without distance
        {.id = RideOn(2004, 3, 3),
         .distance = 0.0,
         .riding = 900,
         .startTime = kEight,
         .finishDate = DayNumber(2004, 3, 3),
         .finishTime = After(1200)},
        {.id = RideOn(2004, 3, 4), .distance = 12.34},
    });
    const auto rows = Period(RideOn(2004, 1, 1, 0), RideOn(2004, 12, 31, 99));
    EXPECT_EQ(byTime.Text().heading, QStringList({"Date", "Distance", "Elevation", "Avg Ovrall",
                                                  "Tot Time", "Avg Ride", "Rid Time"}));
    // Worked conversions: 20 mi is 32.19 km. 1000.7 ft is 305.01 m, shown as 305. The merged day's
    // 400.1 ft is 121.95 m, cut to 121 rather than rounded. A ride with distance but no times
    // shows "0 kph" and a blank elapsed time, while the trainer ride with times but no distance
    // shows "0.00 kph". Averages divide by the three distance rides: 76.19 / 3 = 25.40 km, and
    // 2:40:00 / 3 = 0:53:20.
    const QList<QStringList> expected = {
        {"3/01/2004", "32.19 km", "305 m", "16.09 kph", "2:00:00 hrs", "32.18 kph", "1:00:00 hrs"},
        {"3/02/2004", "24.14 km", "121 m", "36.21 kph", "0:40:00 hrs", "36.21 kph", "0:40:00 hrs"},
        {"3/03/2004", "0.00 km", "0 m", "0.00 kph", "0:20:00 hrs", "0.00 kph", "0:15:00 hrs"},
        {"3/04/2004", "19.86 km", "0 m", "0 kph", " hrs", "0 kph", "0:00:00 hrs"},
        {},
        {"Totals", "76.19 km", "426 m", "", "3:00:00 hrs", "", "1:55:00 hrs"},
        {"Dist Totals", "", "", "", "2:40:00 hrs", "", "1:40:00 hrs"},
        {"0 Dist Totals", "", "", "", "0:20:00 hrs", "", "0:15:00 hrs"},
        {"Averages", "25.40 km", "142 m", "28.56 kph", "0:53:20 hrs", "45.71 kph", "0:33:20 hrs"},
        {},
        {"Total Rides", "4"},
        {"Dist Rides", "3"},
        {"0 Dist Rides", "1"},
    };
    EXPECT_EQ(rows, expected);
}

// With the Rides table gone, the read fails with a message. The heading still keeps all seven
// columns, and no row is shown, not even the summary.
TEST_F(RideList, AFailedReadingShowsOnlyTheHeading) {
    Exec(QStringLiteral("DROP TABLE Rides"));
    byTime.SetSelection(RideSelection::AllYears(1));
    QString error;
    EXPECT_FALSE(byTime.Read({rides, state, units}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(byTime.Text().heading.size(), 7);
    EXPECT_EQ(byTime.Text().RowCount(), 0);
}

// No rides fall in that year, yet the summary still shows, with zero totals and averages written
// as a plain "0". The lines that count zero-distance rides apart stay out.
TEST_F(RideList, AnEmptyListShowsZeroAverages) {
    const auto rows = Period(RideOn(6295, 1, 1, 0), RideOn(6295, 12, 31, 99));
    const QList<QStringList> expected = {
        {},
        {"Totals", "0.00 mi", "0 ft", "", "0:00:00 hrs", "", "0:00:00 hrs"},
        {"Averages", "0 mi", "0 ft", "0 mph", "0:00:00 hrs", "0 mph", "0:00:00 hrs"},
        {},
        {"Total Rides", "0"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(RideList, PeriodBoundsAndTitles) {
    struct Case {
        TableReportRequest request;
        QString window, heading, noRides;
        qint64 after, before;
    };
    // Each case pairs a request with its titles and the exclusive ID bounds of its selection. A
    // month's upper bound uses month 13 rather than the next year. A week runs from its Sunday to
    // the next Sunday, so its bounds may fall in two years.
    const Case cases[] = {
        {YearListRequest(1, "Ann", 2004), "List of Rides for Year: 2004",
         "2004 List of Rides for Ann", "No rides in 2004 for Ann", 2004000000, 2005000000},
        {MonthListRequest(1, "Ann", 2004, 12), "List of Rides for: December 2004",
         "December 2004 List of Rides for Ann", "No rides in December 2004 for Ann", 2004120000,
         2004130000},
        // a Wednesday: the week starts on the Sunday before
        {WeekListRequest(1, "Ann", QDate(2004, 6, 9)),
         "List of Rides for Week Beginning: June 6, 2004",
         "List of Rides for Week Beginning: June 6, 2004 for Ann",
         "No rides in the week beginning June 6, 2004 for Ann", 2004060600, 2004061300},
        // a week across the year's end
        {WeekListRequest(1, "Ann", QDate(2026, 1, 1)),
         "List of Rides for Week Beginning: December 28, 2025",
         "List of Rides for Week Beginning: December 28, 2025 for Ann",
         "No rides in the week beginning December 28, 2025 for Ann", 2025122800, 2026010400},
        // a Sunday starts its own week
        {WeekListRequest(1, "Ann", QDate(2026, 1, 4)),
         "List of Rides for Week Beginning: January 4, 2026",
         "List of Rides for Week Beginning: January 4, 2026 for Ann",
         "No rides in the week beginning January 4, 2026 for Ann", 2026010400, 2026011100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        EXPECT_EQ(c.request.windowTitle, c.window);
        EXPECT_EQ(c.request.reportTitle, c.heading);
        EXPECT_EQ(c.request.noRides, c.noRides);
        EXPECT_EQ(c.request.selection, RideSelection::Period(1, {c.after, c.before}));
        // The same list follows another cyclist: his rides of the same days, named for him.
        TableReportRequest bob = c.request;
        // FollowCyclist returns false for the cyclist already shown and true for another. The
        // window title stays the same, while the name in the report title and the empty-list text
        // changes. The selection keeps its bounds for the new cyclist.
        EXPECT_FALSE(bob.FollowCyclist(1, "Ann"));
        ASSERT_TRUE(bob.FollowCyclist(2, "Bob"));
        EXPECT_EQ(bob.windowTitle, c.window);
        EXPECT_EQ(bob.reportTitle, QString(c.heading).replace("Ann", "Bob"));
        EXPECT_EQ(bob.noRides, QString(c.noRides).replace("Ann", "Bob"));
        EXPECT_EQ(bob.selection, RideSelection::Period(2, {c.after, c.before}));
    }
    // The week across the year's end lists the rides of both years.
    AddRides({{.id = RideOn(2025, 12, 27), .distance = 1.0},
              {.id = RideOn(2025, 12, 31), .distance = 2.0},
              {.id = RideOn(2026, 1, 3, 2), .distance = 3.0},
              {.id = RideOn(2026, 1, 4), .distance = 4.0}});
    // The week begins Sunday, 28 December 2025. The 27th falls before it, and the 4 January ride
    // sits above the exclusive upper bound, so only the 31st and the 3rd are listed.
    const auto rows = Rows(byTime, WeekListRequest(1, "Ann", QDate(2026, 1, 1)).selection);
    EXPECT_EQ(rows[0][0], "12/31/2025");
    EXPECT_EQ(rows[1][0], "1/03/2026");
    EXPECT_TRUE(rows[2].isEmpty());
}

// The component selection reads every cyclist's rides whose front or rear wheel field holds 7,
// from the in-use day on. Rides kept out of maintenance are left out.
TEST_F(RideList, ComponentListCoversEveryCyclistFromTheInUseDay) {
    const ComponentRides wheel{{"FrontWheelID", "RearWheelID"}, 7};
    AddRides({
        {.id = RideOn(2004, 4, 30), .distance = 1.0}, // before the in-use day
        {.id = RideOn(2004, 5, 1, 1), .distance = 2.0, .combine = true},
        {.id = RideOn(2004, 5, 1, 2), .distance = 4.0},            // no merging in this list
        {.id = RideOn(2004, 5, 2), .distance = 8.0, .cyclist = 2}, // the tandem's stoker
        {.id = RideOn(2004, 5, 3), .distance = 16.0},              // another wheel
        {.id = RideOn(2004, 5, 4), .distance = 32.0},              // kept out of maintenance
    });
    // Every ride but the May 3 one gets wheel 7 in both fields. May 3 gets front wheel 3, so it
    // doesn't match. The April 30 ride has wheel 7 but lies before the in-use day.
    Exec("UPDATE Rides SET FrontWheelID = 7, RearWheelID = 7 WHERE ID <> ?", {RideOn(2004, 5, 3)});
    Exec("UPDATE Rides SET FrontWheelID = 3 WHERE ID = ?", {RideOn(2004, 5, 3)});
    Exec("UPDATE Rides SET DisableMaintenance = 1 WHERE ID = ?", {RideOn(2004, 5, 4)});
    // The in-use day appears as a date in the report title and in the no-rides text, but not in
    // the window title.
    const TableReportRequest request =
        ComponentListRequest("Race wheels", wheel, DayNumber(2004, 5, 1));
    EXPECT_EQ(request.windowTitle, "List Of Rides For Race wheels");
    EXPECT_EQ(request.reportTitle, "List Of Rides For Race wheels since 5/01/2004");
    EXPECT_EQ(request.noRides, "No rides with Race wheels since 5/01/2004");
    // Every cyclist's rides: the list stays as it is whoever becomes current.
    TableReportRequest followed = request;
    // A component list already covers every cyclist, so FollowCyclist returns false and leaves the
    // titles as they are.
    EXPECT_FALSE(followed.FollowCyclist(2, "Bob"));
    EXPECT_EQ(followed.reportTitle, request.reportTitle);
    const auto rows = Rows(byComponent, request.selection);
    ASSERT_GE(rows.size(), 4);
    // The flagged May 1 ride is not merged here: it gives two lines of 2 and 4 miles.
    EXPECT_EQ(rows[0].mid(0, 2), QStringList({"5/01/2004", "2.00 mi"}));
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"5/01/2004", "4.00 mi"}));
    EXPECT_EQ(rows[2].mid(0, 2), QStringList({"5/02/2004", "8.00 mi"}));
    EXPECT_TRUE(rows[3].isEmpty());
}

// Worked numbers: byTime merges the first two rides into 200.8 ft, cut to 200. Its average is
// 301.2 over 2 lines, or 150.6, shown as 150. The component list has three lines of 100.4, each
// shown as 100, and an average of 301.2 / 3 = 100.4, also 100.
TEST_F(RideList, ElevationTotalsSumTheUnroundedRidesAndCutOnce) {
    // Three climbs of 100.4 ft make 301.2 ft: whole feet per ride would give 300. A merged day
    // and the rides of a tire alike.
    AddRides({{.id = RideOn(2016, 11, 1, 1), .distance = 10.0, .elevation = 100.4, .combine = true},
              {.id = RideOn(2016, 11, 1, 2), .distance = 10.0, .elevation = 100.4},
              {.id = RideOn(2016, 11, 2), .distance = 10.0, .elevation = 100.4}});
    // Every ride gets rear tire 5, which the tire's pair of fields matches through their OR.
    Exec("UPDATE Rides SET RearTireID = 5");
    const ComponentRides tire{{"FrontTireID", "RearTireID"}, 5};
    struct Case {
        CRideListTable* list;
        RideSelection selection;
        const char* firstLine;
        const char* average;
    } cases[] = {
        {&byTime, MonthListRequest(1, "Ann", 2016, 11).selection, "200 ft", "150 ft"},
        {&byComponent, ComponentListRequest("Tire", tire, DayNumber(2016, 11, 1)).selection,
         "100 ft", "100 ft"},
    };
    for (const Case& c : cases) {
        const auto rows = Rows(*c.list, c.selection);
        EXPECT_EQ(rows[0][2], c.firstLine);
        QStringList totals, averages;
        for (const QStringList& row : rows) {
            if (row.value(0) == "Totals")
                totals = row;
            if (row.value(0) == "Averages")
                averages = row;
        }
        EXPECT_EQ(totals.value(2), "301 ft");
        EXPECT_EQ(averages.value(2), c.average);
    }
}

// Runs the whole application in a temporary environment. It answers each command's dialog in code
// and checks the window the command opens.
TEST(RideListApp, CommandsAskAndOpenTheirLists) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    app.AppState().SetCurCyclistID(1);
    app.AppState().SetCurCyclistName(QStringLiteral("Ann"));
    {
        // Bikes 3 and 5 take in-use days of March 1 and May 1, 2004, built from their IDs. All
        // three rides are on bike 5, on April, May and June 2.
        CBikeSet bikes;
        ASSERT_TRUE(bikes.Open(QStringLiteral("SELECT * FROM Bikes WHERE BikeID = 0")));
        for (int id : {3, 5}) {
            ASSERT_TRUE(bikes.AddNew());
            bikes.SetLong("BikeID", id);
            bikes.SetText("BikeName", QStringLiteral("Bike %1").arg(id));
            // each bike has its own in-use day
            bikes.SetLong("BikeInUseDate", DayNumber(2004, id, 1));
            ASSERT_EQ(bikes.Update(), CRecordset::UpdateResult::Written);
        }
        CCranksheetSet rides;
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID = 0")));
        for (const int month : {4, 5, 6}) {
            ASSERT_TRUE(rides.AddNew());
            rides.SetLong("ID", static_cast<qint32>(RideOn(2004, month, 2)));
            rides.SetLong("CyclistID", 1);
            rides.SetLong("StartDate", DayNumber(2004, month, 2));
            rides.SetLong("BikeID", 5);
            rides.SetDouble("Distance", month);
            ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written);
        }
    }
    struct Case {
        int command;
        std::function<void(QDialog&)> answer;
        QString title;
        QStringList dates;
    };
    // The week command picks Saturday, June 5, so the week begins Sunday, May 30 and holds only
    // the June 2 ride. The bike command picks the list entry at index 1, which the title shows is
    // Bike 5. Its in-use day of May 1 leaves out the April ride.
    const Case cases[] = {
        {kCmdRidesForYear,
         [](QDialog& d) {
             d.findChild<QLineEdit*>(QString::number(CYearPromptDlg::kYearId))->setText("2004");
             d.accept();
         },
         "List of Rides for Year: 2004",
         {"4/02/2004", "5/02/2004", "6/02/2004"}},
        {kCmdRidesForWeek,
         [](QDialog& d) {
             d.findChild<QCalendarWidget*>(QString::number(CSelectDateDlg::kPickerId))
                 ->setSelectedDate(QDate(2004, 6, 5));
             d.accept();
         },
         "List of Rides for Week Beginning: May 30, 2004",
         {"6/02/2004"}},
        {kCmdRidesForBike,
         [](QDialog& d) {
             d.findChild<QComboBox*>(QString::number(CSelectComponentDlg::kListId))
                 ->setCurrentIndex(1);
             d.accept();
         },
         "List Of Rides For Bike 5",
         {"5/02/2004", "6/02/2004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const int open = frame.Documents().OpenWindows().size();
        // The answer is set before Execute, because the dialog opens inside that call.
        AnswerNextDialog(c.answer);
        ASSERT_TRUE(frame.Router().Execute(c.command));
        ASSERT_EQ(frame.Documents().OpenWindows().size(), open + 1);
        CChildFrame* window = frame.Documents().OpenWindows().last();
        EXPECT_EQ(window->windowTitle(), c.title);
        auto* view = dynamic_cast<CTableReportView*>(window->View());
        ASSERT_NE(view, nullptr);
        QStringList dates;
        // Ride lines end at the first blank row, so the summary after it is skipped.
        for (const QStringList& row : view->Report().Text().Rows()) {
            if (row.isEmpty())
                break;
            dates << row[0];
        }
        EXPECT_EQ(dates, c.dates);
    }
    // Cancel opens nothing.
    const int open = frame.Documents().OpenWindows().size();
    // Rejecting the dialog still lets Execute succeed, but no window opens.
    AnswerNextDialog([](QDialog& d) { d.reject(); });
    ASSERT_TRUE(frame.Router().Execute(kCmdRidesForFork));
    EXPECT_EQ(frame.Documents().OpenWindows().size(), open);
    // No message box came up during any of the commands; if one did, the streamed text lists them.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
    app.ExitInstance();
}
