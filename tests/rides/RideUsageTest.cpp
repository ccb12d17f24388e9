// The ride editor moves each ride's distance and riding time onto the counting slots of the
// equipment it names, only inside the save's or the delete's transaction.
#include "equipment/RideUsage.h"
#include "equipment/SyncEquipment.h"
#include "rides/RidePage.h"
#include "tests/rides/EditorFixture.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

using namespace ride;
using platform::MsgResult;

namespace {

// Stands in for the Bike Data page: writes the chosen equipment columns into the ride.
class EquipmentChoice final : public IRidePage {
public:
    void Clear() override {}
    void Fill(const CCranksheetSet&) override {}
    void Enable(bool) override {}
    bool CheckForSave() override { return true; }
    bool WriteToRecord(CCranksheetSet& ride, QString*) override {
        for (const auto& [column, value] : columns)
            ride.SetLong(column, value);
        return true;
    }
    std::map<QString, qint32> columns;
};

} // namespace

class RideUsageTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        for (int item = 0; item < kUseItemCount; ++item)
            app.SetUsed(item, true);
        // Bike 1: frame in use since 1 July, chain replaced on 4 July, headset serviced on 5 July,
        // a custom slot without a date. Bike 2 in use since 1 June. Wheel 7 and tire 9 since 1
        // July.
        AddBike(1, 7012003, 7042003, 7052003);
        AddBike(2, 6012003, 6012003, 6012003);
        Exec(QStringLiteral("INSERT INTO Wheels (WheelID, WheelInUseDate) "
                            "VALUES (7, 7012003)"));
        Exec(QStringLiteral("INSERT INTO Tires (TireID, TireInUseDate) "
                            "VALUES (9, 7012003)"));
    }
    void AddBike(int id, int inUse, int chain, int headset) {
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeInUseDate, ChainReplace, "
                            "HeadsetRepacked) VALUES (?, ?, ?, ?)"),
             {id, inUse, chain, headset});
    }
    void OpenWithChoice() {
        Open();
        editor->AttachPages({&cyclist, &weather, &notes, &choice});
    }
    double Miles(const QString& table, const QString& key, int id, const QString& column) {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key),
                      {id})
            .toDouble();
    }
    qint64 Seconds(const QString& table, const QString& key, int id, const QString& column) {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key),
                      {id})
            .toLongLong();
    }
    double Bike(int id, const char* column) {
        return Miles(QStringLiteral("Bikes"), QStringLiteral("BikeID"), id, QLatin1String(column));
    }
    // Adds a ride on the editor's day as the user does.
    void AddThroughEditor(const QString& miles, int bike, int minutes = 90, bool tandem = false) {
        editor->AddNew();
        Type(kDistance, miles);
        Type(kRidingHours, QString::number(minutes / 60));
        Type(kRidingMinutes, QString::number(minutes % 60));
        choice.columns = {{QStringLiteral("BikeID"), bike},
                          {QStringLiteral("DisableMaintenance"), tandem ? 1 : 0}};
        editor->OkSave();
        choice.columns.clear();
    }
    // The totals every slot should hold: the sum over the rides that name the item, are no
    // tandem rides and fall on or after the slot's date.
    double Expected(int bike, const char* dateColumn) {
        return Scalar(QStringLiteral("SELECT TOTAL(r.Distance) FROM Rides r, Bikes b "
                                     "WHERE b.BikeID = ? AND r.BikeID = b.BikeID "
                                     "AND COALESCE(r.DisableMaintenance, 0) = 0 "
                                     "AND r.ID >= ((b.%1 % 10000) * 10000 + "
                                     "(b.%1 / 1000000) * 100 + (b.%1 / 10000 % 100)) * 100")
                          .arg(QLatin1String(dateColumn)),
                      {bike})
            .toDouble();
    }

    // Every distance and time of every item, as one text.
    QString AllTotals() {
        QStringList all;
        for (const char* table : {"Bikes", "Fork", "Cassette", "Wheels", "Tires"}) {
            QSqlQuery q(database);
            q.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            while (q.next()) {
                const QSqlRecord r = q.record();
                for (int c = 0; c < r.count(); ++c) {
                    if (r.fieldName(c).endsWith(QStringLiteral("Distance")) ||
                        r.fieldName(c).endsWith(QStringLiteral("Time")))
                        all << QString::number(r.value(c).toDouble(), 'g', 17);
                }
            }
        }
        return all.join(u' ');
    }

    EquipmentChoice choice;
};

TEST_F(RideUsageTest, ARideCountsOnTheSlotsDatedOnOrBeforeItsDay) {
    OpenWithChoice();
    AddThroughEditor(QStringLiteral("20.5"), 1);
    EXPECT_EQ(Bike(1, "ChainDistance"), 20.5);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "ChainTime"), 5400);
    EXPECT_EQ(Bike(1, "BikeDistance"), 20.5);
    EXPECT_EQ(Bike(1, "HeadsetDistance"), 0.0);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "HeadsetTime"), 0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 0.0);

    // From 20.5 to 25 on the same bike: 4.5 more on every counting slot.
    editor->Edit();
    Type(kDistance, QStringLiteral("25"));
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 25.0);
    EXPECT_EQ(Bike(1, "BikeDistance"), 25.0);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "ChainTime"), 5400);

    // An OK that changes nothing moves nothing.
    editor->Edit();
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 25.0);

    // Moved to bike 2: all of it leaves bike 1.
    editor->Edit();
    choice.columns = {{QStringLiteral("BikeID"), 2}};
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 0.0);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "ChainTime"), 0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 25.0);
    EXPECT_EQ(Bike(2, "HeadsetDistance"), 25.0);

    prompts.answers.push_back(MsgResult::Ok);
    editor->Delete();
    EXPECT_EQ(RideCount(), 0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 0.0);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 2, "BikeTime"), 0);
}

TEST_F(RideUsageTest, TandemRidesNeverCount) {
    OpenWithChoice();
    AddThroughEditor(QStringLiteral("30"), 1, 60, true);
    EXPECT_EQ(Bike(1, "ChainDistance"), 0.0);
    // Marked as tandem later: its usage leaves; unmarked again: it comes back.
    AddThroughEditor(QStringLiteral("10"), 1);
    EXPECT_EQ(Bike(1, "ChainDistance"), 10.0);
    editor->Edit();
    choice.columns = {{QStringLiteral("DisableMaintenance"), 1}};
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 0.0);
    editor->Edit();
    choice.columns = {{QStringLiteral("DisableMaintenance"), 0}};
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 10.0);
    choice.columns.clear();
    // Deleting both: the tandem ride takes nothing with it.
    editor->FirstRide();
    prompts.answers.push_back(MsgResult::Ok);
    editor->Delete();
    EXPECT_EQ(Bike(1, "ChainDistance"), 10.0);
    prompts.answers.push_back(MsgResult::Ok);
    editor->Delete();
    EXPECT_EQ(Bike(1, "ChainDistance"), 0.0);
    EXPECT_EQ(RideCount(), 0);
}

TEST_F(RideUsageTest, FrontAndRearOfOneItemBothCount) {
    OpenWithChoice();
    editor->AddNew();
    Type(kDistance, QStringLiteral("12"));
    choice.columns = {{QStringLiteral("FrontWheelID"), 7},
                      {QStringLiteral("RearWheelID"), 7},
                      {QStringLiteral("FrontTireID"), 9},
                      {QStringLiteral("RearTireID"), -1}};
    editor->OkSave();
    EXPECT_EQ(Miles("Wheels", "WheelID", 7, "WheelDistance"), 24.0);
    EXPECT_EQ(Miles("Tires", "TireID", 9, "TireDistance"), 12.0);
}

TEST_F(RideUsageTest, ASaveOrDeleteThatFailsMovesNothing) {
    OpenWithChoice();
    AddThroughEditor(QStringLiteral("20"), 1);
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Rides "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    editor->Edit();
    Type(kDistance, QStringLiteral("50"));
    choice.columns = {{QStringLiteral("BikeID"), 2}};
    editor->OkSave();
    EXPECT_TRUE(RideEditState().Editing());
    EXPECT_EQ(Bike(1, "ChainDistance"), 20.0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 0.0);
    editor->CancelEdit();
    Exec(QStringLiteral("DROP TRIGGER refuse"));

    Exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Rides "
                        "BEGIN SELECT RAISE(ABORT, 'the ride is locked'); END"));
    prompts.answers.push_back(MsgResult::Ok);
    editor->Delete();
    EXPECT_EQ(RideCount(), 1);
    EXPECT_EQ(Bike(1, "ChainDistance"), 20.0);
    Exec(QStringLiteral("DROP TRIGGER keep"));

    // A time total that does not fit its column stops the save; nothing is clamped.
    Exec(QStringLiteral("UPDATE Bikes SET ChainTime = 2147483000 WHERE BikeID = 1"));
    prompts.messages.clear();
    AddThroughEditor(QStringLiteral("5"), 1);
    EXPECT_EQ(RideCount(), 1);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "ChainTime"), 2147483000);
    EXPECT_EQ(Bike(1, "BikeDistance"), 20.0);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("does not fit")));
}

TEST_F(RideUsageTest, CountersFollowAnyMixOfAddsEditsAndDeletes) {
    OpenWithChoice();
    QRandomGenerator random(14);
    const QDate days[] = {QDate(2003, 6, 30), QDate(2003, 7, 4), QDate(2003, 7, 5),
                          QDate(2003, 7, 9)};
    for (int step = 0; step < 60; ++step) {
        PickDay(days[random.bounded(4)]);
        const int op = random.bounded(3);
        if (op == 0 || editor->DayRideCount() == 0) {
            AddThroughEditor(QString::number(random.bounded(1, 400) / 4.0), random.bounded(1, 3),
                             random.bounded(10, 200), random.bounded(5) == 0);
        } else if (op == 1) {
            editor->Edit();
            if (random.bounded(2))
                Type(kDistance, QString::number(random.bounded(1, 400) / 4.0));
            if (random.bounded(2))
                choice.columns = {
                    {QStringLiteral("BikeID"), int(random.bounded(0, 3))},
                    {QStringLiteral("DisableMaintenance"), random.bounded(4) == 0 ? 1 : 0}};
            editor->OkSave();
            choice.columns.clear();
        } else {
            prompts.answers.push_back(MsgResult::Ok);
            editor->Delete();
        }
        ASSERT_FALSE(RideEditState().AddingOrEditing()) << step;
        for (int bike : {1, 2}) {
            EXPECT_NEAR(Bike(bike, "ChainDistance"), Expected(bike, "ChainReplace"), 1e-9)
                << "step " << step << " bike " << bike;
            EXPECT_NEAR(Bike(bike, "HeadsetDistance"), Expected(bike, "HeadsetRepacked"), 1e-9)
                << "step " << step << " bike " << bike;
            EXPECT_NEAR(Bike(bike, "BikeDistance"), Expected(bike, "BikeInUseDate"), 1e-9)
                << "step " << step << " bike " << bike;
        }
        if (HasFailure())
            return;
    }
    // Synchronize DB agrees with the accounting: it changes no total.
    const QString before = AllTotals();
    QString error;
    ASSERT_TRUE(equip::SynchronizeEquipment(QLatin1String(kConnect), {}, &error))
        << error.toStdString();
    EXPECT_EQ(AllTotals(), before);
}

TEST_F(RideUsageTest, SynchronizeSetsEverySlotFromTheRides) {
    // Bike 1: chain typed by hand, a custom slot without a date holding old totals. Wheel 7: a
    // component slot without a date keeps its totals. Tire 9: front on two rides, rear on one.
    Exec(QStringLiteral("UPDATE Bikes SET ChainUserMod = 1, ChainDistance = 999, "
                        "C1Distance = 50, C1Time = 60 WHERE BikeID = 1"));
    Exec(QStringLiteral("UPDATE Wheels SET BearingsDistance = 33 WHERE WheelID = 7"));
    AddRide(2003063001, 1, 6302003,
            {{QStringLiteral("BikeID"), 1}, {QStringLiteral("Distance"), 100}});
    AddRide(2003070401, 1, kJuly4,
            {{QStringLiteral("BikeID"), 1},
             {QStringLiteral("Distance"), 20.5},
             {QStringLiteral("RidingTime"), 5400},
             {QStringLiteral("FrontTireID"), 9},
             {QStringLiteral("FrontWheelID"), 7},
             {QStringLiteral("RearWheelID"), 7}});
    AddRide(2003070501, 2, 7052003,
            {{QStringLiteral("BikeID"), 1},
             {QStringLiteral("Distance"), 10},
             {QStringLiteral("FrontTireID"), 9},
             {QStringLiteral("RearTireID"), 9}});
    AddRide(2003070601, 1, 7062003,
            {{QStringLiteral("BikeID"), 1},
             {QStringLiteral("Distance"), 7},
             {QStringLiteral("DisableMaintenance"), 1},
             {QStringLiteral("FrontTireID"), 9}});
    QString error;
    ASSERT_TRUE(equip::SynchronizeEquipment(QLatin1String(kConnect), {}, &error))
        << error.toStdString();
    EXPECT_EQ(Bike(1, "BikeDistance"), 30.5);    // from 1 July, every cyclist, no tandem ride
    EXPECT_EQ(Bike(1, "HeadsetDistance"), 10.0); // from 5 July
    EXPECT_EQ(Bike(1, "ChainDistance"), 999.0);  // typed by hand
    EXPECT_EQ(Bike(1, "C1Distance"), 0.0);       // undated bike slot
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "BikeTime"), 5400);
    EXPECT_EQ(Miles("Wheels", "WheelID", 7, "WheelDistance"), 41.0);
    EXPECT_EQ(Miles("Wheels", "WheelID", 7, "BearingsDistance"), 33.0); // undated wheel slot
    EXPECT_EQ(Miles("Tires", "TireID", 9, "TireDistance"), 40.5);

    // A service date far in the future counts no ride.
    Exec(QStringLiteral("UPDATE Bikes SET HeadsetRepacked = 1012202 WHERE BikeID = 1"));
    ASSERT_TRUE(equip::SynchronizeEquipment(QLatin1String(kConnect), {}, &error))
        << error.toStdString();
    EXPECT_EQ(Bike(1, "HeadsetDistance"), 0.0);
}

TEST_F(RideUsageTest, ASynchronizeThatFailsMidwayChangesNothing) {
    AddRide(2003070401, 1, kJuly4,
            {{QStringLiteral("BikeID"), 1},
             {QStringLiteral("Distance"), 20.5},
             {QStringLiteral("FrontWheelID"), 7}});
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Wheels "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    QString error;
    EXPECT_FALSE(equip::SynchronizeEquipment(QLatin1String(kConnect), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("the disk is full"))) << error.toStdString();
    EXPECT_EQ(Bike(1, "BikeDistance"), 0.0); // the bikes' pass ran first and was rolled back
}
