#pragma once
// A blank database with rides of cyclist 1 ("Ann") written straight into the Rides table, with the
// columns the period, distance, bike and course reports read, and a report read over them.

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "reports/tables/TableReport.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QVariant>
#include <vector>

struct TestRide {
    qint64 id = 0;
    QVariant distance = 0.0; // a null QVariant stores NULL
    double elevation = 0;
    qint32 riding = 0;
    qint32 startTime = 0, finishDate = 0, finishTime = 0;
    bool combine = false;
    qint32 bike = 0;
    qint32 course = 0;
    qint32 cyclist = 1;
    qint32 startDate = -1; // -1: the day of the ride ID
};

inline qint64 RideOn(int year, int month, int day, int n = 1) {
    return CDateTimeUtil::RideIdFromParts(CDateTimeUtil::DateKeyFromParts(year, month, day), n);
}

class TableReportFixture : public DbFixture {
protected:
    void AddRides(const std::vector<TestRide>& rides) {
        for (const TestRide& r : rides) {
            const int key = CDateTimeUtil::DateKeyFromRideId(r.id);
            const qint32 start =
                r.startDate >= 0 ? r.startDate : CDateTimeUtil::DateNumberFromDateKey(key);
            Exec(QStringLiteral(
                     "INSERT INTO Rides (ID, CyclistID, StartDate, StartTime, FinishDate, "
                     "FinishTime, Distance, ElevationGain, RidingTime, CombineDay, BikeID, Course) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {r.id, r.cyclist, start, r.startTime, r.finishDate, r.finishTime, r.distance,
                  r.elevation, r.riding, r.combine ? 1 : 0, r.bike, r.course});
        }
    }
    void AddBike(qint32 id, const QString& name) {
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (?, ?)"), {id, name});
    }

    // Reads the report over Ann's rides; the rows as texts.
    QList<QStringList> Rows(CTableReport& report, const RideSelection& selection) {
        report.SetSelection(selection);
        QString error;
        EXPECT_TRUE(report.Read({rides, state, units}, &error)) << error.toStdString();
        ExpectNothingLeftOpen();
        return report.Text().Rows();
    }

    ScriptedPrompts prompts;
    CAppState state;
    CUnitPrefs units;
    CReportRides rides; // the default data source, "Cranksheet"
};
