// The ride editor moves each ride's distance and riding time onto the counting slots of the
// equipment chosen on its Bike Data page, only inside the save's or the delete's transaction.
#include "rides/RideUsage.h"
#include "equipment/SyncEquipment.h"
#include "tests/rides/BikeFixture.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ride;
using platform::MsgResult;

class RideUsageTest : public BikeFixture {
protected:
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
    void AddThroughEditor(const QString& miles, std::optional<int> bikeId, int minutes = 90,
                          bool tandem = false) {
        editor->AddNew();
        Type(kDistance, miles);
        Type(kRidingHours, QString::number(minutes / 60));
        Type(kRidingMinutes, QString::number(minutes % 60));
        if (bikeId)
            Choose(kBikeList, bikeId);
        SetTandem(tandem);
        editor->OkSave();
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
                        all << r.fieldName(c) + u'=' +
                                   QString::number(r.value(c).toDouble(), 'g', 17);
                }
            }
        }
        return all.join(u' ');
    }
    // Synchronize DB finds nothing to change: the accounting kept every total right.
    void ExpectSynchronizeChangesNothing(const std::string& where) {
        const QString before = AllTotals();
        QString error;
        ASSERT_TRUE(equip::SynchronizeEquipment(QLatin1String(kConnect), {}, &error))
            << error.toStdString();
        EXPECT_EQ(AllTotals(), before) << where;
    }
};

TEST_F(RideUsageTest, ARideCountsOnTheSlotsDatedOnOrBeforeItsDay) {
    Open();
    AddThroughEditor(QStringLiteral("20.5"), 1);
    EXPECT_EQ(Bike(1, "ChainDistance"), 20.5);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "ChainTime"), 5400);
    EXPECT_EQ(Bike(1, "BikeDistance"), 20.5);
    EXPECT_EQ(Bike(1, "HeadsetDistance"), 0.0); // serviced the day after
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "HeadsetTime"), 0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 0.0);
    // The bike brought its fork, wheels, tires and cassette with it.
    EXPECT_EQ(Miles("Fork", "ForkID", 3, "ForkDistance"), 20.5);
    EXPECT_EQ(Miles("Wheels", "WheelID", 8, "WheelDistance"), 20.5);
    EXPECT_EQ(Miles("Tires", "TireID", 9, "TireDistance"), 20.5);
    EXPECT_EQ(Miles("Cassette", "CassetteID", 11, "CassetteDistance"), 20.5);

    // From 20.5 to 25 on the same bike: 4.5 more on every counting slot.
    editor->Edit();
    Type(kDistance, QStringLiteral("25"));
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 25.0);
    EXPECT_EQ(Bike(1, "BikeDistance"), 25.0);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "ChainTime"), 5400);
    EXPECT_EQ(Miles("Tires", "TireID", 10, "TireDistance"), 25.0);

    // An OK that changes nothing moves nothing.
    editor->Edit();
    editor->OkSave();
    EXPECT_TRUE(Shown(QStringLiteral("No Changes to Save")));
    EXPECT_EQ(Bike(1, "ChainDistance"), 25.0);

    // Moved to bike 2, which has no fork and no wheels: it leaves bike 1, its fork and wheels; the
    // tires and the cassette chosen stay with the ride.
    editor->Edit();
    Choose(kBikeList, 2);
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 0.0);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 1, "ChainTime"), 0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 25.0);
    EXPECT_EQ(Bike(2, "HeadsetDistance"), 25.0);
    EXPECT_EQ(Miles("Fork", "ForkID", 3, "ForkDistance"), 0.0);
    EXPECT_EQ(Miles("Wheels", "WheelID", 8, "WheelDistance"), 0.0);
    EXPECT_EQ(Miles("Cassette", "CassetteID", 11, "CassetteDistance"), 25.0);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("ForkID")).toInt(), -1);

    prompts.answers.push_back(MsgResult::Ok);
    editor->Delete();
    EXPECT_EQ(RideCount(), 0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 0.0);
    EXPECT_EQ(Seconds("Bikes", "BikeID", 2, "BikeTime"), 0);
}

TEST_F(RideUsageTest, TandemRidesNeverCount) {
    Open();
    AddThroughEditor(QStringLiteral("30"), 1, 60, true);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("BikeID")).toInt(), 1); // stored all the same
    EXPECT_EQ(Bike(1, "ChainDistance"), 0.0);
    EXPECT_EQ(Miles("Wheels", "WheelID", 7, "WheelDistance"), 0.0);
    // Marked as tandem later: its usage leaves; unmarked again: it comes back.
    AddThroughEditor(QStringLiteral("10"), 1);
    EXPECT_EQ(Bike(1, "ChainDistance"), 10.0);
    editor->Edit();
    SetTandem(true);
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 0.0);
    editor->Edit();
    SetTandem(false);
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 10.0);
    // A tandem ride edited as a tandem ride moves nothing.
    editor->FirstRide();
    editor->Edit();
    Type(kDistance, QStringLiteral("31"));
    Choose(kBikeList, 2);
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 10.0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 0.0);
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
    Open();
    editor->AddNew();
    Type(kDistance, QStringLiteral("12"));
    Choose(kFrontWheelList, 7);
    Choose(kRearWheelList, 7);
    editor->OkSave();
    EXPECT_EQ(Miles("Wheels", "WheelID", 7, "WheelDistance"), 24.0);
    EXPECT_EQ(Miles("Tires", "TireID", 9, "TireDistance"), 24.0); // wheel 7's tire, twice
    EXPECT_EQ(Miles("Cassette", "CassetteID", 11, "CassetteDistance"), 0.0);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("CassetteID")).toInt(), -1);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("BikeID")).toInt(), -1);
}

TEST_F(RideUsageTest, WritingThePagesWithoutStoringMovesNothing) {
    Open();
    AddThroughEditor(QStringLiteral("20"), 1);
    // The pages' columns written into the row by the window message, then cancelled.
    editor->Edit();
    Choose(kBikeList, 2);
    editor->SavePagesToRecord();
    editor->SavePagesToRecord();
    editor->CancelEdit();
    EXPECT_EQ(Bike(1, "ChainDistance"), 20.0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 0.0);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("BikeID")).toInt(), 1);
    // Written by the message and then saved: moved once.
    editor->Edit();
    Choose(kBikeList, 2);
    editor->SavePagesToRecord();
    editor->OkSave();
    EXPECT_EQ(Bike(1, "ChainDistance"), 0.0);
    EXPECT_EQ(Bike(2, "ChainDistance"), 20.0);
    // While only viewing the message writes nothing that a later edit would take as read.
    editor->SavePagesToRecord();
    editor->Edit();
    editor->OkSave();
    EXPECT_EQ(Bike(2, "ChainDistance"), 20.0);
}

TEST_F(RideUsageTest, ASaveOrDeleteThatFailsMovesNothing) {
    Open();
    AddThroughEditor(QStringLiteral("20"), 1);
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Rides "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    editor->Edit();
    Type(kDistance, QStringLiteral("50"));
    Choose(kBikeList, 2);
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

TEST_F(RideUsageTest, AnyMixOfAddsEditsAndDeletesLeavesNothingForSynchronizeToChange) {
    Open();
    QRandomGenerator random(14);
    const QDate days[] = {QDate(2003, 6, 30), QDate(2003, 7, 4), QDate(2003, 7, 5),
                          QDate(2003, 7, 9)};
    const int lists[] = {kBikeList,      kForkList,      kCassetteList, kFrontWheelList,
                         kRearWheelList, kFrontTireList, kRearTireList};
    // Any item of a list, or none; 12 names a tire that never existed.
    const std::vector<int> items[] = {{1, 2}, {3}, {11}, {7, 8}, {7, 8}, {9, 10, 12}, {9, 10, 12}};
    auto chooseSome = [&] {
        for (int n = random.bounded(4); n > 0; --n) {
            const int list = random.bounded(7);
            const std::vector<int>& choices = items[list];
            const int pick = random.bounded(int(choices.size()) + 1);
            Choose(lists[list],
                   pick < int(choices.size()) ? std::optional<int>(choices[pick]) : std::nullopt);
        }
        if (random.bounded(5) == 0)
            SetTandem(!bikeForm.Checked(kTandem));
    };
    for (int step = 0; step < 80; ++step) {
        PickDay(days[random.bounded(4)]);
        const int op = random.bounded(4);
        if (op == 0 || editor->DayRideCount() == 0) {
            editor->AddNew();
            Type(kDistance, QString::number(random.bounded(1, 400) / 4.0));
            Type(kRidingMinutes, QString::number(random.bounded(0, 60)));
            chooseSome();
            editor->OkSave();
        } else if (op == 1 || op == 2) {
            if (random.bounded(2))
                editor->FirstRide();
            editor->Edit();
            if (random.bounded(2))
                Type(kDistance, QString::number(random.bounded(1, 400) / 4.0));
            if (random.bounded(3) == 0)
                Type(kRidingHours, QString::number(random.bounded(0, 3)));
            chooseSome();
            if (random.bounded(4) == 0)
                editor->SavePagesToRecord();
            if (random.bounded(6) == 0)
                editor->CancelEdit();
            else
                editor->OkSave();
        } else {
            prompts.answers.push_back(MsgResult::Ok);
            editor->Delete();
        }
        ASSERT_FALSE(RideEditState().AddingOrEditing()) << step;
        if (step == 40) {
            // A tire deleted while rides still name it: they keep its key and count nowhere.
            Exec(QStringLiteral("DELETE FROM Tires WHERE TireID = 10"));
            bike.ReloadLists();
        }
        if (step % 10 == 9)
            ExpectSynchronizeChangesNothing("step " + std::to_string(step));
        if (HasFailure())
            return;
    }
    EXPECT_GT(RideCount(), 5);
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
