#pragma once
// A blank database in a temporary folder with rides added through the Rides record class, and the
// engine's unit preferences. Rides default to "nothing recorded": zero values, no times and the
// no-value marker in every temperature and wind column.

#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "reports/stats/StatEngine.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <utility>
#include <vector>

struct RideRow {
    qint64 id = 0;
    double distance = 0;
    qint32 ridingTime = 0; // seconds
    double elevation = 0;
    qint32 startTime = 0, finishTime = 0; // time numbers; 0 leaves the times unset
    int finishDays = 0;                   // the finish date, in days after the start date
    qint32 hrMax = 0, hrAvg = 0, hrMin = 0;
    double startTemp = kStatNoValue, maxTemp = kStatNoValue, endTemp = kStatNoValue;
    double startWind = kStatNoValue, maxWind = kStatNoValue, endWind = kStatNoValue;
    double water = 0, carbos = 0, fat = 0, protein = 0;
    qint32 calories = 0, caloriesBurned = 0;
    qint32 cyclist = 1;
};

// The ride ID of the n-th ride (1-based) of a day given as year, month, day.
inline qint64 RideId(int year, int month, int day, int n = 1) {
    return CDateTimeUtil::RideIdFromParts(CDateTimeUtil::DateKeyFromParts(year, month, day), n);
}

class StatEngineFixture : public DbFixture {
protected:
    static constexpr std::pair<const char*, double RideRow::*> kDoubles[] = {
        {"Distance", &RideRow::distance},
        {"ElevationGain", &RideRow::elevation},
        {"StartTemp", &RideRow::startTemp},
        {"MaxTemp", &RideRow::maxTemp},
        {"EndTemp", &RideRow::endTemp},
        {"StartWind", &RideRow::startWind},
        {"MaxWind", &RideRow::maxWind},
        {"EndWind", &RideRow::endWind},
        {"Water", &RideRow::water},
        {"Carbos", &RideRow::carbos},
        {"Fat", &RideRow::fat},
        {"Protein", &RideRow::protein},
    };
    static constexpr std::pair<const char*, qint32 RideRow::*> kLongs[] = {
        {"RidingTime", &RideRow::ridingTime}, {"HeartRateMax", &RideRow::hrMax},
        {"HeartRateAvg", &RideRow::hrAvg},    {"HeartRateMin", &RideRow::hrMin},
        {"Calories", &RideRow::calories},     {"CaloriesBurned", &RideRow::caloriesBurned},
    };

    // Adds the rides in one transaction.
    void AddRides(const std::vector<RideRow>& rows) {
        ASSERT_TRUE(database.transaction());
        CCranksheetSet rides(connect);
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID = 0")));
        for (const RideRow& r : rows) {
            const int dateKey = CDateTimeUtil::DateKeyFromRideId(r.id);
            const QDate start(dateKey / 10000, dateKey / 100 % 100, dateKey % 100);
            const QDate finish = start.addDays(r.finishDays);
            ASSERT_TRUE(rides.AddNew());
            rides.SetLong("ID", static_cast<qint32>(r.id));
            rides.SetLong("CyclistID", r.cyclist);
            rides.SetLong("StartDate", CDateTimeUtil::DateNumberFromParts(
                                           start.year(), start.month(), start.day()));
            rides.SetLong("StartTime", r.startTime);
            rides.SetLong("FinishDate", r.finishTime
                                            ? CDateTimeUtil::DateNumberFromParts(
                                                  finish.year(), finish.month(), finish.day())
                                            : 0);
            rides.SetLong("FinishTime", r.finishTime);
            for (const auto& [column, member] : kDoubles)
                rides.SetDouble(column, r.*member);
            for (const auto& [column, member] : kLongs)
                rides.SetLong(column, r.*member);
            ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written)
                << rides.LastError().toStdString();
        }
        ASSERT_TRUE(database.commit());
    }

    // Opens the record object the way the calendar and the reports do.
    void OpenRange(CCranksheetSet& rides, qint64 fromId, qint64 toId) {
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID >= ? AND ID < ? "
                                              "ORDER BY ID"),
                               {fromId, toId}))
            << rides.LastError().toStdString();
    }
    void OpenAll(CCranksheetSet& rides) {
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides ORDER BY ID")))
            << rides.LastError().toStdString();
    }

    ScriptedPrompts prompts;
    CUnitPrefs units;
};
