#pragma once
// A blank database reached through the data source "Cranksheet", as the program reaches it, and a
// cyclist "Ann" (ID 1) whose rides the reports summarise.

#include "core/AppState.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "reports/tables/RiderStatsTable.h"
#include "tests/reports/StatEngineFixture.h"

class RiderStatsFixture : public StatEngineFixture {
protected:
    void SetUp() override {
        StatEngineFixture::SetUp();
        ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Cranksheet"), path));
        state.SetCurCyclistID(1);
        state.SetCurCyclistName(QStringLiteral("Ann"));
    }

    // Three rides of Ann, one of them of distance 0, and one ride of another cyclist.
    void AddThreeRides() {
        AddRides({
            {.id = RideId(2003, 6, 1),
             .distance = 20,
             .ridingTime = 3600,
             .elevation = 1000,
             .startTime = 80000,
             .finishTime = 93000,
             .hrMax = 170,
             .hrAvg = 140,
             .hrMin = 90,
             .startTemp = 60,
             .maxTemp = 75,
             .endTemp = 70},
            {.id = RideId(2003, 6, 1, 2), .distance = 50, .ridingTime = 7200, .cyclist = 2},
            {.id = RideId(2003, 6, 2),
             .distance = 10,
             .ridingTime = 1800,
             .elevation = 200,
             .hrAvg = 150},
            {.id = RideId(2004, 1, 5), .distance = 0, .ridingTime = 2700, .hrAvg = 130},
        });
    }

    CAppState state;
};
