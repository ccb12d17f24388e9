// The period tables, the distance distribution, the bike and the course statistics over small
// ride logs: the texts of every line, as screen and paper show them.
#include "reports/tables/BikeCourseTables.h"
#include "reports/tables/DistanceTable.h"
#include "reports/tables/PeriodTables.h"
#include "tests/reports/TableReportFixture.h"

#include <memory>
#include <typeinfo>

namespace {

// The eight value cells of a month without rides, as the fixture's default units show them.
const QStringList kEmptyMonth{"0.00 mi",     "0.0 mi", "0 ft", "0:00:00 hrs",
                              "0:00:00 hrs", "0",      "0",    "0"};

// Both helpers default to cyclist 1, Ann.
RideSelection Year(int year, qint32 cyclist = 1) {
    return RideSelection::Year(cyclist, year);
}
RideSelection AllYears(qint32 cyclist = 1) {
    return RideSelection::AllYears(cyclist);
}

} // namespace

using TableReports = TableReportFixture;

TEST_F(TableReports, MonthsOfAYearWithRidesOnlyInMarch) {
    // A merged day of two rides, a zero-distance ride, a NULL-distance ride, a ride of cyclist 2
    // and a ride in 2004. Only Ann's March 2003 rides may count.
    AddRides({
        // A merged day: two rides count as one.
        {.id = RideOn(2003, 3, 3, 1),
         .distance = 10.0,
         .elevation = 100.6,
         .riding = 3600,
         .startTime = 80000,
         .finishDate = 3032003,
         .finishTime = 93000,
         .combine = true},
        {.id = RideOn(2003, 3, 3, 2), .distance = 5.0, .elevation = 200.6, .riding = 1800},
        {.id = RideOn(2003, 3, 10), .distance = 0.0},
        {.id = RideOn(2003, 3, 12), .distance = QVariant()}, // NULL distance
        {.id = RideOn(2003, 3, 14), .distance = 50.0, .cyclist = 2},
        {.id = RideOn(2004, 1, 2), .distance = 50.0},
    });
    CMonthsInYearTable report;
    const QList<QStringList> rows = Rows(report, Year(2003));
    // Twelve months, an empty line and the totals.
    ASSERT_EQ(rows.size(), 14);
    // Distance is 10 + 5 = 15; elevation 100.6 + 200.6 = 301.2 shows as 301 ft. Elapsed time is
    // 8:00:00 to 9:30:00. Riding time is 3600 + 1800 = 5400 s, also 1:30:00.
    const QStringList march{"15.00 mi",    "15.00 mi", "301 ft", "1:30:00 hrs",
                            "1:30:00 hrs", "3",        "1",      "2"};
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(rows[m],
                  QStringList{CAppState::MonthName(m + 1)} + (m == 2 ? march : kEmptyMonth))
            << m;
    // The empty line between the months and the totals.
    EXPECT_TRUE(rows[12].isEmpty());
    EXPECT_EQ(rows[13], QStringList{"Totals"} + march);
    EXPECT_EQ(report.Text().heading.size(), 9);
}

// The ride's elapsed time is 8:00:00 to 9:00:00, one hour, and its riding time 3000 s is 0:50:00.
// Turning a switch off leaves that column at zero.
TEST_F(TableReports, TimeSwitchesLeaveTheirColumnsAtZero) {
    AddRides({{.id = RideOn(2003, 5, 1),
               .distance = 10.0,
               .riding = 3000,
               .startTime = 80000,
               .finishDate = 5012003,
               .finishTime = 90000}});
    struct Case {
        bool elapsed, riding;
        const char *total, *ride;
    };
    const Case cases[] = {{true, true, "1:00:00 hrs", "0:50:00 hrs"},
                          {false, true, "0:00:00 hrs", "0:50:00 hrs"},
                          {true, false, "1:00:00 hrs", "0:00:00 hrs"}};
    for (const Case& c : cases) {
        // The state belongs to the fixture and keeps its switches between cases, so every case
        // sets both.
        state.SetUsed(kUseDateTime, c.elapsed);
        state.SetUsed(kUseRidingTime, c.riding);
        CMonthsInYearTable report;
        const QStringList may = Rows(report, Year(2003))[4];
        EXPECT_EQ(may[4], c.total) << c.elapsed << c.riding;
        EXPECT_EQ(may[5], c.ride) << c.elapsed << c.riding;
    }
}

// Each 1,000,000,000 s is about 277,778 hours. 2002's two rides sum to 2e9 s, 555555:33:20. All
// three make 3e9 s, 833333:20:00, above the 2,147,483,647 a signed 32-bit value holds.
TEST_F(TableReports, AllYearsListEmptyYearsAndSumTimesPastAThousandHours) {
    // Three rides of 277,777 hours each: the sum is past what 32-bit seconds hold.
    AddRides({
        {.id = RideOn(1999, 4, 1), .distance = 10.0, .riding = 1000000000},
        {.id = RideOn(2002, 7, 1), .distance = 20.0, .riding = 1000000000},
        {.id = RideOn(2002, 7, 2), .distance = 0.0, .riding = 1000000000},
    });
    CAllYearsTable report;
    const QList<QStringList> rows = Rows(report, AllYears());
    ASSERT_EQ(rows.size(), 6);
    // 2000 and 2001 have no rides but still get their own lines between the first and last year.
    const QStringList years{rows[0][0], rows[1][0], rows[2][0], rows[3][0]};
    EXPECT_EQ(years, (QStringList{"1999", "2000", "2001", "2002"}));
    EXPECT_EQ(rows[1], (QStringList{"2000", "0.00 mi", "0 mi", "0 ft", "0:00:00 hrs", "0:00:00 hrs",
                                    "0", "0", "0"}));
    EXPECT_EQ(rows[3][5], "555555:33:20 hrs");
    EXPECT_EQ(rows[5], (QStringList{"Totals", "30.00 mi", "15.00 mi", "0 ft", "0:00:00 hrs",
                                    "833333:20:00 hrs", "3", "2", "1"}));
}

// Rows are 1999 to 2002 and columns the year plus twelve months, so column 3 is March and column
// 12 December. 10 mi converts to 16.09 km and 5 mi to 8.05.
TEST_F(TableReports, MonthlyAllYearsGridInBothUnits) {
    AddRides({{.id = RideOn(1999, 3, 1), .distance = 10.0},
              {.id = RideOn(2002, 12, 31), .distance = 5.0}});
    for (int code : {1000, 1001}) {
        units.SetUnitCode(kUnitDistance, code);
        CMonthlyAllYearsTable report;
        const QList<QStringList> rows = Rows(report, AllYears());
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0].size(), 13);
        EXPECT_EQ(rows[0][3], code == 1000 ? "10.00 " : "16.09 ");
        EXPECT_EQ(rows[1][3], "0.00 ");
        EXPECT_EQ(rows[3][12], code == 1000 ? "5.00 " : "8.05 ");
    }
}

// Each case writes one ride for a new cyclist, 10, 11 and on, so earlier cases' rides stay out of
// its report. Exactly one band line must count it.
TEST_F(TableReports, DistancesGoIntoTheBandOfTheLimitTheyReach) {
    struct Case {
        QVariant miles;
        int kind;
        const char* band;
    };
    const Case cases[] = {
        {0.0, CDistanceTable::kMiles, "0 mi"},
        {QVariant(), CDistanceTable::kMiles, "0 mi"},
        {0.005, CDistanceTable::kMiles, "0 mi"},
        {0.01, CDistanceTable::kMiles, "< 20 mi"},
        {20.0, CDistanceTable::kMiles, "20 mi"},
        {1200.0, CDistanceTable::kMiles, "700 mi"},
        {18.64, CDistanceTable::kKilometres, "30 km"},
        {18.63, CDistanceTable::kKilometres, "< 30 km"},
        {932.06, CDistanceTable::kKilometres, "1000 km"},
    };
    qint32 cyclist = 10;
    for (const Case& c : cases) {
        AddRides(
            {{.id = RideOn(2003, 1, 1, cyclist - 9), .distance = c.miles, .cyclist = cyclist}});
        CDistanceTable report;
        report.SetKind(c.kind);
        const QList<QStringList> rows = Rows(report, AllYears(cyclist++));
        int counted = 0;
        for (const QStringList& row : rows)
            if (row.size() > 1 && row[0] != "Totals" && row[1] == "1") {
                EXPECT_EQ(row[0], c.band) << c.miles.toDouble();
                ++counted;
            }
        EXPECT_EQ(counted, 1) << c.miles.toDouble();
    }
}

TEST_F(TableReports, DistanceBandsBeginAtTheLimitsOfTheSettings) {
    // The limit of band "40 mi" is where the "50 mi" band begins; the last band's own limit is
    // never reached.
    state.SetMileBand(4, 45.0);
    state.SetMileBand(16, 800.0);
    state.SetKmBand(14, 500.0);
    AddRides({{.id = RideOn(2003, 1, 1), .distance = 47.0},
              {.id = RideOn(2003, 1, 2), .distance = 900.0},
              {.id = RideOn(2003, 1, 3), .distance = 550.0}});
    auto bandsOf = [&](int kind) {
        CDistanceTable report;
        report.SetKind(kind);
        QStringList counted;
        for (const QStringList& row : Rows(report, AllYears()))
            if (row.size() > 1 && row[0] != "Totals" && row[1] != "0")
                counted << row[0] + "=" + row[1];
        return counted;
    };
    EXPECT_EQ(bandsOf(CDistanceTable::kMiles), (QStringList{"50 mi=1", "500 mi=1", "700 mi=1"}));
    // In kilometres 47 mi is 75.64 km, 550 mi is 885.14 km and 900 mi is 1448.41 km.
    EXPECT_EQ(bandsOf(CDistanceTable::kKilometres), (QStringList{"70 km=1", "1000 km=2"}));
}

TEST_F(TableReports, DistancesMergeDaysAndConvertWithTheMileFactor) {
    // The merged day counts as one 20-mile ride, 1 of 2 rides (50.0%) and 20 of 10,000 mi (0.2%).
    // Totals are 10,000 mi over 2 rides, an average of 5000.
    AddRides({{.id = RideOn(2003, 6, 1, 1), .distance = 10.0, .combine = true},
              {.id = RideOn(2003, 6, 1, 2), .distance = 10.0},
              {.id = RideOn(2003, 6, 2), .distance = 9980.0}});
    CDistanceTable miles;
    QList<QStringList> rows = Rows(miles, Year(2003));
    ASSERT_EQ(rows.size(), 19);
    EXPECT_EQ(rows[2], (QStringList{"20 mi", "1", "50.0%", "20.0 mi", "0.2%", "20.0 mi"}));
    EXPECT_EQ(rows[18], (QStringList{"Totals", "2", "", "10000.00 mi", "", "5000.00 mi"}));

    CDistanceTable km;
    km.SetKind(CDistanceTable::kKilometres);
    rows = Rows(km, Year(2003));
    // The kilometre table has one line fewer. 10,000 mi times 1.609344 gives 16093.44 km, and half
    // of it is the average.
    ASSERT_EQ(rows.size(), 18);
    EXPECT_EQ(rows[17], (QStringList{"Totals", "2", "", "16093.44 km", "", "8046.72 km"}));
}

// A year without rides still lists every band, with zero counts and 0.0% shares.
TEST_F(TableReports, AnEmptyYearShowsZeroesEverywhere) {
    CDistanceTable report;
    const QList<QStringList> rows = Rows(report, Year(2010));
    ASSERT_EQ(rows.size(), 19);
    EXPECT_EQ(rows[5], (QStringList{"50 mi", "0", "0.0%", "0.0 mi", "0.0%", "0.0 mi"}));
    EXPECT_EQ(rows[18], (QStringList{"Totals", "0", "", "0.00 mi", "", "0.00 mi"}));
}

// Lines follow bike IDs: 1 Road, 2 with no Bikes row and so an empty name, 3 Gravel, then the
// empty line and Totals. The ride on bike 0 counts in no line and not in the totals.
TEST_F(TableReports, BikeLinesByBikeIdWithADeletedBike) {
    AddBike(1, "Road");
    AddBike(3, "Gravel"); // bike 2 was deleted
    AddRides({{.id = RideOn(2003, 6, 1), .distance = 10.0, .elevation = 0.6, .bike = 1},
              {.id = RideOn(2003, 6, 2), .distance = 0.0, .bike = 3},
              {.id = RideOn(2003, 6, 3), .distance = 20.0, .elevation = 0.6, .bike = 1},
              {.id = RideOn(2003, 6, 4), .distance = 5.0, .bike = 2},
              {.id = RideOn(2003, 6, 5), .distance = 7.0, .bike = 0}});
    CBikeStatsTable report;
    const QList<QStringList> rows = Rows(report, AllYears());
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], (QStringList{"Road", "30.00 mi", "15.00 mi", "1 ft", "0:00:00 hrs",
                                    "0:00:00 hrs", "2 rides"}));
    EXPECT_EQ(rows[1][0], "");
    EXPECT_EQ(rows[1][6], "1 rides");
    EXPECT_EQ(rows[2], (QStringList{"Gravel", "0.00 mi", "0.00 mi", "0 ft", "0:00:00 hrs",
                                    "0:00:00 hrs", "1 rides"}));
    // 10 + 0 + 20 + 5 = 35 mi; 35 / 3 rides with distance is 11.666 and shows as 11.66. Elevation
    // 0.6 + 0.6 shows as 1 ft.
    EXPECT_EQ(rows[4], (QStringList{"Totals", "35.00 mi", "11.66 mi", "1 ft", "0:00:00 hrs",
                                    "0:00:00 hrs", "4 rides"}));
}

TEST_F(TableReports, BikeTotalsCountADayMergedAcrossBikesOnceAsTheAllYearsTableDoes) {
    AddBike(1, "Road");
    AddBike(2, "Gravel");
    // A day merged from the road bike's ride, finished on the gravel bike; then a gravel ride
    // alone and a merged day of two zero-distance trainer rides on both bikes.
    AddRides({{.id = RideOn(2000, 6, 1, 1), .distance = 10.0, .combine = true, .bike = 1},
              {.id = RideOn(2000, 6, 1, 2), .distance = 15.0, .bike = 2},
              {.id = RideOn(2000, 6, 2), .distance = 6.0, .bike = 2},
              {.id = RideOn(2000, 6, 3, 1), .distance = 0.0, .combine = true, .bike = 2},
              {.id = RideOn(2000, 6, 3, 2), .distance = 0.0, .bike = 1}});
    // The road bike's line takes only its 10 mi and the gravel line its own rides. The totals
    // count each merged day once: 31 mi over two days with distance gives 15.50, and three rides
    // in all.
    CBikeStatsTable bikes;
    const QList<QStringList> rows = Rows(bikes, AllYears());
    ASSERT_EQ(rows.size(), 4);
    // Each bike's line counts the rides it carried.
    EXPECT_EQ(rows[0].mid(1, 2), QStringList({"10.00 mi", "10.00 mi"}));
    EXPECT_EQ(rows[0][6], "2 rides");
    EXPECT_EQ(rows[1][6], "3 rides");
    EXPECT_EQ(rows[3], (QStringList{"Totals", "31.00 mi", "15.50 mi", "0 ft", "0:00:00 hrs",
                                    "0:00:00 hrs", "3 rides"}));

    // The all-years totals read the same rides and must agree on distance, average and count.
    CAllYearsTable years;
    const QStringList reference = Rows(years, AllYears()).last();
    EXPECT_EQ(reference[0], "Totals");
    EXPECT_EQ(reference.mid(1, 2), rows[3].mid(1, 2)); // distance and average distance
    EXPECT_EQ(reference[6] + " rides", rows[3][6]);
}

TEST_F(TableReports, CourseLinesFromTheChosenDay) {
    AddBike(1, "Road");
    AddRides({
        {.id = RideOn(2003, 5, 31), .distance = 9.0, .course = 7},
        {.id = RideOn(2003, 6, 1),
         .distance = 10.0,
         .riding = 2400,
         .startTime = 80000,
         .finishDate = 6012003,
         .finishTime = 90000,
         .bike = 1,
         .course = 7},
        // No start date and no finish: its day comes from the ride ID and it has no time.
        {.id = RideOn(2003, 6, 2), .distance = 12.0, .bike = 9, .course = 7, .startDate = 0},
        {.id = RideOn(2003, 6, 3), .distance = 14.0, .course = 8},
    });
    // The May ride comes before the chosen day and the June 3 ride is on course 8, so two lines
    // remain.
    const QDate fromJune(2003, 6, 1);
    CCourseStatsTable report;
    QList<QStringList> rows = Rows(report, RideSelection::Course(1, 7, fromJune));
    ASSERT_EQ(rows.size(), 2);
    // Elapsed 8:00:00 to 9:00:00 over 10 mi gives 10.00 mph. Riding 2400 s is 0:40:00, giving
    // 15.00 mph.
    EXPECT_EQ(rows[0], (QStringList{"6/01/2003", "1:00:00 hrs", "10.00 mph", "0:40:00 hrs",
                                    "15.00 mph", "10.00 mi", "Road"}));
    // Without times both speeds show 0, and bike 9 has no Bikes row, so its name is empty.
    EXPECT_EQ(rows[1], (QStringList{"6/02/2003", "0:00:00 hrs", "0 mph", "0:00:00 hrs", "0 mph",
                                    "12.00 mi", ""}));

    // No course ride on or after 1 July, and a year selection chooses no course, so both tables
    // are empty.
    EXPECT_TRUE(Rows(report, RideSelection::Course(1, 7, QDate(2003, 7, 1))).isEmpty());
    EXPECT_TRUE(Rows(report, Year(2003)).isEmpty()); // no course chosen
}

TEST_F(TableReports, AReadFailureKeepsTheHeadingAndGivesTheMessage) {
    // With the table gone the read must fail with a message, close what it opened and keep the
    // column headings.
    Exec(QStringLiteral("DROP TABLE Rides"));
    CAllYearsTable report;
    report.SetSelection(AllYears());
    QString error;
    EXPECT_FALSE(report.Read({rides, state, units}, &error));
    EXPECT_FALSE(error.isEmpty());
    ExpectNothingLeftOpen();
    EXPECT_EQ(report.Text().heading.first(), "Year");
}

// A selection without a ride gives the report its no-rides line above its usual lines (the zeroes
// of the period tables stay); one ride takes it away. Another cyclist's rides and rides outside the
// period do not count.
TEST_F(TableReports, AnEmptySelectionSaysSoAboveTheTable) {
    // Ann's ride is in 2025 and the 2026 ride is cyclist 2's, so 2026 is empty for Ann.
    AddRides({{.id = RideOn(2025, 12, 31), .distance = 5.0, .course = 3},
              {.id = RideOn(2026, 3, 1), .distance = 7.0, .course = 3, .cyclist = 2}});
    const QString none = QStringLiteral("No rides in 2026 for Ann");
    std::unique_ptr<CTableReport> reports[] = {
        std::make_unique<CMonthsInYearTable>(),    std::make_unique<CAllYearsTable>(),
        std::make_unique<CMonthlyAllYearsTable>(), std::make_unique<CDistanceTable>(),
        std::make_unique<CBikeStatsTable>(),       std::make_unique<CCourseStatsTable>()};
    for (auto& report : reports) {
        SCOPED_TRACE(typeid(*report).name());
        const bool course = dynamic_cast<CCourseStatsTable*>(report.get()) != nullptr;
        RideSelection in2026 = Year(2026);
        if (course)
            in2026 = RideSelection::Course(1, 3, QDate(2026, 1, 1));
        Rows(*report, in2026);
        // Before any text is set the note reads just "No rides".
        EXPECT_EQ(report->Note(), "No rides"); // until a text is given
        report->SetNoRidesText(none);
        Rows(*report, in2026);
        EXPECT_EQ(report->Note(), none);
        // One ride of Ann in 2026 on course 3 removes the note. It is deleted afterwards, so the
        // next report starts from an empty 2026 again.
        AddRides({{.id = RideOn(2026, 6, 1), .distance = 1.0, .course = 3}});
        Rows(*report, in2026);
        EXPECT_TRUE(report->Note().isEmpty());
        Exec(QStringLiteral("DELETE FROM Rides WHERE ID = ?"), {RideOn(2026, 6, 1)});
    }
}
