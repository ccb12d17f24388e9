// The ride editor's modes, loading and showing a day, the new ride's ID, saving and deleting in
// one transaction, navigation, the actions other windows ask for and the view-only prompts.
#include "tests/rides/EditorFixture.h"

#include "resources/StringTable.h"
#include "rides/RideIds.h"

#include <QSqlRecord>

using namespace ride;
using platform::MsgResult;

namespace {

class RideEditorTest : public EditorFixture {
protected:
    // Every column of a ride as stored, NULLs included.
    QVariantList Row(qint64 id) {
        QSqlQuery q(database);
        q.prepare(QStringLiteral("SELECT * FROM Rides WHERE ID = ?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return {};
        QVariantList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i);
        return values;
    }
};

// Three rides of the current cyclist on one day, with distances 10, 20 and 30. The editor opens on
// the last one, and the Previous and Next buttons follow the position within the day.
TEST_F(RideEditorTest, ADayOfThreeRidesShowsTheLastFirstAndNavigates) {
    // A ride ID is the day as 20030704 times 100 plus the sequence, so seq 1 to 3 give 2003070401
    // to 2003070403.
    for (int seq = 1; seq <= 3; ++seq)
        AddRide(2003070400 + seq, 1, kJuly4, {{QStringLiteral("Distance"), 10 * seq}});
    Open();
    EXPECT_TRUE(RideEditState().Showing());
    EXPECT_EQ(Text(kRideOfDay), QStringLiteral("Ride 3 of 3"));
    EXPECT_EQ(Text(kRideId), QStringLiteral("2003070403"));
    EXPECT_EQ(Text(kDistance), QStringLiteral("30.00"));
    // On the last of three rides only Previous is enabled. On ride 2 both are enabled, and on ride
    // 1 only Next is.
    EXPECT_TRUE(form.IsEnabled(kPrevRide));
    EXPECT_FALSE(form.IsEnabled(kNextRide));
    EXPECT_EQ(form.Picture(kModePicture), kBitmapViewOnly);

    editor->PreviousRide();
    EXPECT_EQ(Text(kRideOfDay), QStringLiteral("Ride 2 of 3"));
    EXPECT_TRUE(form.IsEnabled(kPrevRide) && form.IsEnabled(kNextRide));
    editor->FirstRide();
    EXPECT_EQ(Text(kRideId), QStringLiteral("2003070401"));
    EXPECT_FALSE(form.IsEnabled(kPrevRide));
    editor->LastRide();
    EXPECT_EQ(Text(kRideOfDay), QStringLiteral("Ride 3 of 3"));

    // No other ride may be looked at while one is edited.
    editor->Edit();
    // FirstRide is refused with message 10500 while editing, and the form stays on ride 3 of 3.
    editor->FirstRide();
    EXPECT_TRUE(Shown(LoadString(10500)));
    EXPECT_EQ(Text(kRideOfDay), QStringLiteral("Ride 3 of 3"));
}

// Two rides of cyclist 2 on the day. They are not shown to cyclist 1, yet DayRideCount counts
// them, so the new ride's sequence is 3 rather than 1.
TEST_F(RideEditorTest, OtherCyclistsRidesCountForTheNewRidesId) {
    AddRide(2003070401, 2, kJuly4);
    AddRide(2003070402, 2, kJuly4);
    Open();
    // Nothing is shown and the distance field is disabled, because none of the day's rides belongs
    // to the current cyclist.
    EXPECT_FALSE(RideEditState().Showing());
    EXPECT_FALSE(form.IsEnabled(kDistance));
    EXPECT_EQ(editor->DayRideCount(), 2);

    editor->AddNew();
    EXPECT_TRUE(RideEditState().Adding());
    EXPECT_EQ(form.Picture(kModePicture), kBitmapAdding);
    EXPECT_EQ(Text(kRideId), QStringLiteral("2003070403"));
    EXPECT_EQ(Text(kRidingHours), QStringLiteral("4")); // the default riding time
    EXPECT_TRUE(form.IsEnabled(kOkButton) && !form.IsEnabled(kAddNewButton));
    // Only the distance is typed. The stored row holds the new ride's defaults: start 8:00:00 as
    // 80000, finish 12:00:00 as 120000, and riding time 4 × 3600 = 14400 seconds.
    form.SetText(kDistance, QStringLiteral("20"));
    editor->OkSave();

    EXPECT_TRUE(Shown(QStringLiteral("Changes Saved")));
    EXPECT_FALSE(RideEditState().Adding());
    // The saved ride belongs to the current cyclist, 1, although the day's other rows belong to
    // cyclist 2.
    EXPECT_EQ(RideValue(2003070403, QStringLiteral("CyclistID")).toInt(), 1);
    EXPECT_EQ(RideValue(2003070403, QStringLiteral("StartDate")).toInt(), kJuly4);
    EXPECT_EQ(RideValue(2003070403, QStringLiteral("StartTime")).toInt(), 80000);
    EXPECT_EQ(RideValue(2003070403, QStringLiteral("FinishTime")).toInt(), 120000);
    EXPECT_EQ(RideValue(2003070403, QStringLiteral("RidingTime")).toInt(), 4 * 3600);
    EXPECT_DOUBLE_EQ(RideValue(2003070403, QStringLiteral("Distance")).toDouble(), 20.0);
    // After the save, the day is shown again with only the current cyclist's rides, hence one of
    // one, and ridesChanged went up once for the save.
    EXPECT_EQ(Text(kRideOfDay), QStringLiteral("Ride 1 of 1"));
    EXPECT_EQ(ridesChanged, 1);
}

// Sequences 1 and 3 are taken. Count plus one is 3, which is taken, so the new ride gets 4. Later
// the day is filled to 99 rows of any cyclist, and a further ride is refused.
TEST_F(RideEditorTest, NewRideTakesTheNextFreeSequenceAndAFullDayRefusesOne) {
    AddRide(2003070401, 1, kJuly4);
    AddRide(2003070403, 1, kJuly4); // the second ride of the day was deleted
    Open();
    editor->AddNew();
    EXPECT_EQ(Text(kRideId), QStringLiteral("2003070404"));
    editor->OkSave();
    EXPECT_EQ(RideCount(), 3);

    // 95 rides of cyclist 2 (sequences 5 to 99) and sequence 2 join cyclist 1's three rows, making
    // 99 rows on the day.
    for (int seq = 5; seq <= 99; ++seq)
        AddRide(2003070400 + seq, 2, kJuly4);
    AddRide(2003070402, 2, kJuly4);
    // LoadDay rereads the day, so the editor sees the rows written straight into the table rather
    // than the count it held before.
    editor->LoadDay();
    // The messages are cleared so that the refusal is counted alone.
    prompts.messages.clear();
    editor->AddNew();
    EXPECT_FALSE(RideEditState().Adding());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("99 rides")));
    EXPECT_EQ(RideCount(), 99);
}

// NextFreeSequence takes the day's ride count and the sequences in use, and returns the new ride's
// sequence or none. The cases require count plus one when it is free. With 2 rides and 1 and 3
// taken, the result is 4. With 98 rides and 2 to 99 taken, it is the gap 1. With all of 1 to 99
// taken, it is nullopt.
TEST(RideIds, NextFreeSequence) {
    QList<int> twoToNinetyNine;
    for (int i = 2; i <= 99; ++i)
        twoToNinetyNine << i;
    // Here 1 is appended after 2 to 99, so the full day's list is not in ascending order, and the
    // expected nullopt must not depend on sorting.
    QList<int> all = twoToNinetyNine;
    all << 1;
    const struct {
        const char* name;
        int rides;
        QList<int> taken;
        std::optional<int> expected;
    } cases[] = {
        {"empty day", 0, {}, 1},
        {"count plus one", 2, {1, 2}, 3},
        {"a gap left by a deletion", 2, {1, 3}, 4},
        {"only a gap below", 98, twoToNinetyNine, 1},
        {"full day", 99, all, std::nullopt},
    };
    // Each failure carries its case name, so a broken rule shows which day shape caused it.
    for (const auto& c : cases)
        EXPECT_EQ(CRideIds::NextFreeSequence(c.rides, c.taken), c.expected) << c.name;
}

// A ride being added, with a distance typed, is dropped when another day is picked. The message is
// shown, adding ends, the editor moves to 7052003 and no row is stored.
TEST_F(RideEditorTest, ChoosingAnotherDayWhileAddingCancelsTheRide) {
    Open();
    editor->AddNew();
    form.SetText(kDistance, QStringLiteral("12"));
    PickDay(QDate(2003, 7, 5));
    EXPECT_TRUE(Shown(QStringLiteral("New Date Selected - Edit Canceled")));
    EXPECT_FALSE(RideEditState().Adding());
    // A day number is month × 1000000 + day × 10000 + year, so July 5, 2003 is 7052003.
    EXPECT_EQ(editor->SelectedDateNumber(), 7052003);
    EXPECT_EQ(RideCount(), 0);
}

TEST_F(RideEditorTest, TheSelectedDayIsTheEditorsAndTheCalendarFollowsIt) {
    AddRide(2003070501, 1, 7052003);
    Open();
    // The calendar opens on the editor's day, July 4.
    EXPECT_EQ(form.DateTime(kCalendar).date(), QDate(2003, 7, 4));

    ASSERT_TRUE(editor->SelectDay(7052003));
    EXPECT_EQ(form.DateTime(kCalendar).date(), QDate(2003, 7, 5));
    // A calendar moved by the program is no choice of the user's: the editor keeps its day.
    form.SetDateTime(kCalendar, QDateTime(QDate(2003, 7, 9), QTime(0, 0)));
    // LoadDay reloads the editor's own day, July 5, not the calendar's July 9. SelectedDateKey
    // gives the same day as year × 10000 + month × 100 + day, which is 20030705.
    ASSERT_TRUE(editor->LoadDay());
    EXPECT_EQ(editor->SelectedDateNumber(), 7052003);
    EXPECT_EQ(editor->SelectedDateKey(), 20030705);
    EXPECT_EQ(Text(kRideId), QStringLiteral("2003070501"));

    // A number that is no day of the calendar changes nothing.
    for (int notADay : {2302026, 13012003, 7041899, -1})
        EXPECT_FALSE(editor->SelectDay(notADay)) << notADay;
    EXPECT_EQ(editor->SelectedDateNumber(), 7052003);

    // Picking a day by hand does move the editor. July 4 now has no rides, so the ride counter is
    // empty.
    PickDay(QDate(2003, 7, 4));
    EXPECT_EQ(editor->SelectedDateNumber(), 7042003);
    EXPECT_EQ(Text(kRideOfDay), QString());
}

// While only viewing, OK shows no message and rereads the ride. The typed 99 is replaced by the
// stored 12.5, shown with two decimals, and the table is untouched.
TEST_F(RideEditorTest, OkWhileOnlyViewingReloadsTheDay) {
    AddRide(2003070401, 1, kJuly4, {{QStringLiteral("Distance"), 12.5}});
    Open();
    form.SetText(kDistance, QStringLiteral("99"));
    editor->OkSave();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(Text(kDistance), QStringLiteral("12.50"));
    EXPECT_DOUBLE_EQ(RideValue(2003070401, QStringLiteral("Distance")).toDouble(), 12.5);
}

// With these unit codes the form shows km, while stored values stay in miles and feet. 1200 ft
// shows as 1200 × 0.3048 = 365.76, and the rate 365.76 over about 41.04 is about 8.91 in the
// elevation-rate unit. Saving must convert only what the user changed.
TEST_F(RideEditorTest, SavingAnUntouchedRideInKilometresChangesNothing) {
    units.SetUnitCode(kUnitDistance, 1001);
    units.SetUnitCode(kUnitElevation, 1004);
    units.SetUnitCode(kUnitFluid, 1005);
    units.SetUnitCode(kUnitFood, 1010);
    units.SetUnitCode(kUnitTemperature, 1017);
    units.SetUnitCode(kUnitWindspeed, 1015);
    // Some columns NULL, as an older database may hold them.
    Exec(QStringLiteral("INSERT INTO Rides (ID, CyclistID, StartDate, StartTime, FinishDate, "
                        "FinishTime, Distance, ElevationGain, RidingTime, Water, Carbos, Fat, "
                        "Protein, StartTemp, MaxTemp, EndTemp, StartWind, EndWind, RideType, "
                        "StartWx) VALUES (2003070401, 1, 7042003, 80000, 7042003, 100000, 25.5, "
                        "1200, 5400, 20.3, 90.1, 33.3, 17.7, 20, 71.3, -9999, 7.7, 13.1, 9, 0)"));
    // The row is read right after the insert, so it holds NULL in every column the INSERT left
    // out.
    const QVariantList before = Row(2003070401);
    Open();
    EXPECT_EQ(Text(kDistance), QStringLiteral("41.03"));
    EXPECT_EQ(Text(kElevation), QStringLiteral("365.76"));
    EXPECT_EQ(Text(kElevationRate), QStringLiteral("8.91 ") + units.UnitLabel(kUnitElevationRate));
    EXPECT_EQ(Text(kDistanceUnit), QStringLiteral("km"));

    // Edit followed by OK with nothing touched reports no changes. The row still equals the
    // earlier one in every column, so showing converted values does not rewrite NULLs or stored
    // numbers.
    editor->Edit();
    EXPECT_EQ(form.Picture(kModePicture), kBitmapEditing);
    editor->OkSave();
    EXPECT_TRUE(Shown(QStringLiteral("No Changes to Save")));
    EXPECT_EQ(Row(2003070401), before);

    // A changed distance is converted back.
    editor->Edit();
    // The typed 50 km is stored as 50 × 0.621371192 ≈ 31.07 mi. The untouched elevation keeps its
    // stored 1200 rather than a value converted back from 365.76.
    form.SetText(kDistance, QStringLiteral("50"));
    editor->OkSave();
    EXPECT_DOUBLE_EQ(RideValue(2003070401, QStringLiteral("Distance")).toDouble(),
                     50 * 0.621371192);
    EXPECT_DOUBLE_EQ(RideValue(2003070401, QStringLiteral("ElevationGain")).toDouble(), 1200);
}

// With the date-and-time option off, the start-time picker is disabled and the new ride stores
// only StartDate. StartTime, FinishTime and FinishDate read back as 0.
TEST_F(RideEditorTest, WithoutDateAndTimeANewRideStoresItsStartDateOnly) {
    app.SetUsed(kUseDateTime, false);
    Open();
    editor->AddNew();
    EXPECT_FALSE(form.IsEnabled(kStartTime));
    editor->OkSave();
    const qint64 id = 2003070401;
    EXPECT_EQ(RideValue(id, QStringLiteral("StartDate")).toInt(), kJuly4);
    for (const char* column : {"StartTime", "FinishTime", "FinishDate"})
        EXPECT_EQ(RideValue(id, QLatin1String(column)).toInt(), 0) << column;
}

// Each case puts one out-of-range value into the editor form or the cyclist page and presses OK.
// The checks are: one message, focus on that field, the text as typed, adding still on, and no row
// stored.
TEST_F(RideEditorTest, ValuesOutOfTheirRangeAreRefusedOnSavingAndTheModeStays) {
    Open();
    // Each value as a user leaves it after answering the message of leaving the field.
    const QString hours = QStringLiteral("Please enter a whole number between 0 and 999.");
    const QString notNegative = QStringLiteral("Please enter a number of zero or more.");
    const struct {
        const char* name;
        MemoryForm* form;
        int id;
        const char* typed;
        const QString& message;
    } cases[] = {
        {"time on the bike", &form, kRidingHours, "1000", hours},
        {"elapsed time", &form, kElapsedHours, "1000", hours},
        {"a heart-rate zone", &cyclistForm, kAboveHours, "1000", hours},
        {"distance", &form, kDistance, "-3", notNegative},
        {"elevation", &form, kElevation, "-0.5", notNegative},
        {"overall speed", &form, kOverallSpeed, "-12", notNegative},
        {"water", &cyclistForm, kWater, "-1", notNegative},
    };
    // One AddNew serves all cases. Each case sets its field back to "0" at its end, so only one
    // value is ever out of range and each message belongs to its own case.
    editor->AddNew();
    for (const auto& c : cases) {
        prompts.messages.clear();
        c.form->SetText(c.id, QLatin1String(c.typed));
        editor->OkSave();
        ASSERT_EQ(prompts.messages.size(), 1) << c.name;
        EXPECT_EQ(prompts.messages[0].text, c.message) << c.name;
        // The focus is read from the MemoryForm the field lives on, which is the editor form or
        // the cyclist page's form.
        EXPECT_EQ(c.form->focus, c.id) << c.name;
        EXPECT_EQ(c.form->Text(c.id), QLatin1String(c.typed)) << c.name;
        EXPECT_TRUE(RideEditState().Adding()) << c.name;
        EXPECT_EQ(RideCount(), 0) << c.name;
        c.form->SetText(c.id, QStringLiteral("0"));
    }
}

// The stored ride runs from 8:00 to 10:00, and the finish is then moved to 7:15, before the start.
TEST_F(RideEditorTest, AFinishNotAfterTheStartIsRefusedOnSavingWhateverWasAnswered) {
    AddRide(2003070401, 1, kJuly4,
            {{QStringLiteral("StartTime"), 80000},
             {QStringLiteral("FinishDate"), kJuly4},
             {QStringLiteral("FinishTime"), 100000}});
    Open();
    editor->Edit();
    const QDateTime early(QDate(2003, 7, 4), QTime(7, 15));
    form.SetDateTime(kFinishTime, early);
    editor->OnFieldLeft(kFinishTime); // the order message, answered OK
    // The queued Ok answers the message that OkSave raises. So 10670 appears twice, once on
    // leaving the field and once on saving. The edit stays open with 7:15 and the focus in the
    // picker, and the table keeps 100000.
    prompts.answers.push_back(MsgResult::Ok);
    editor->OkSave();
    EXPECT_EQ(prompts.Texts(), QStringList(2, LoadString(10670)));
    EXPECT_TRUE(RideEditState().Editing());
    EXPECT_EQ(form.DateTime(kFinishTime), early);
    EXPECT_EQ(form.focus, kFinishTime);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("FinishTime")).toInt(), 100000);

    // Cancel in the message cancels the edit.
    prompts.answers.push_back(MsgResult::Cancel);
    // Cancel ends editing without storing, so the finish time in the table is still 100000.
    editor->OkSave();
    EXPECT_FALSE(RideEditState().Editing());
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("FinishTime")).toInt(), 100000);

    // Times stored earlier and left as shown are kept, even when they are not in order.
    Exec(QStringLiteral("UPDATE Rides SET FinishTime = 80000"));
    // The reload shows the changed row, with start and finish both at 8:00. Changing only the
    // distance saves with no order message, because the order check applies only to times the user
    // altered.
    ASSERT_TRUE(editor->LoadDay());
    editor->Edit();
    form.SetText(kDistance, QStringLiteral("12"));
    prompts.messages.clear();
    editor->OkSave();
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Changes Saved")});
}

// The stored 5400 seconds show as "1", "30" and "0" in the hour, minute and second fields. 20 mi
// over 1.5 h gives 13.33.
TEST_F(RideEditorTest, ShowsRidingTimeAndSpeedAndTheDayOfAnUndatedRide) {
    AddRide(2003070401, 1, kJuly4,
            {{QStringLiteral("RidingTime"), 5400}, {QStringLiteral("Distance"), 20.0}});
    Open();
    EXPECT_EQ(Text(kRidingHours) + Text(kRidingMinutes) + Text(kRidingSeconds),
              QStringLiteral("1300"));
    EXPECT_EQ(Text(kRidingSpeed), QStringLiteral("13.33"));

    // A ride without start and finish dates takes its day from its ID.
    AddRide(2003070402, 1, 0);
    // The record set is opened on this one ID and ShowRide displays it without reloading the day.
    // The ID carries the day 20030704, so all four pickers show midnight of July 4, elapsed time
    // is zero and overall speed is 0.00.
    ASSERT_TRUE(doc.Rides().Open(QStringLiteral("SELECT * FROM Rides WHERE ID = 2003070402")));
    editor->ShowRide();
    const QDateTime midnight(QDate(2003, 7, 4), QTime(0, 0));
    for (int id : {kStartDate, kStartTime, kFinishDate, kFinishTime})
        EXPECT_EQ(form.DateTime(id), midnight) << id;
    EXPECT_EQ(Text(kElapsedHours) + Text(kElapsedMinutes) + Text(kElapsedSeconds),
              QStringLiteral("000"));
    EXPECT_EQ(Text(kOverallSpeed), QStringLiteral("0.00"));
}

// Ride 1 has 10 mi and 499.5 ft, a rate of 499.5 / 10 = 49.95 ft/mi, and ride 2 has neither.
// Moving between them checks that the rate is cleared, not carried over from the other ride.
TEST_F(RideEditorTest, ARideWithoutDistanceShowsNoElevationRate) {
    AddRide(2003070401, 1, kJuly4,
            {{QStringLiteral("Distance"), 10.0}, {QStringLiteral("ElevationGain"), 499.5}});
    AddRide(2003070402, 1, kJuly4);
    Open();
    EXPECT_EQ(Text(kRideOfDay), QStringLiteral("Ride 2 of 2"));
    EXPECT_EQ(Text(kElevationRate), QString());
    editor->PreviousRide();
    EXPECT_EQ(Text(kElevationRate), QStringLiteral("49.95 ft/mi"));
    // The 0 mi, 0 ft ride keeps nothing of the ride shown before it.
    editor->NextRide();
    EXPECT_EQ(Text(kDistance), QStringLiteral("0.00"));
    EXPECT_EQ(Text(kElevationRate), QString());

    // Nor does a distance changed to 0 keep the rate of the distance before.
    editor->PreviousRide();
    editor->Edit();
    // Typing 0 as the distance while editing leaves the rate empty rather than keeping the 49.95
    // shown before.
    Type(kDistance, QStringLiteral("0"));
    EXPECT_EQ(Text(kElevationRate), QString());
}

// 0.3 / 0.1 in doubles is 2.9999999999999996. Cutting off the fraction of its seconds would give
// 2:59:59, so the expected 3:0:0 shows that the seconds are rounded. The minute and second fields
// are shown without leading zeros.
TEST_F(RideEditorTest, ARateOrSpeedGivesTheWholeSecondsItWorksOutTo) {
    Open();
    editor->AddNew();
    // 0.3 mi at 0.1 mph is three hours, though 0.3 / 0.1 x 3600 comes out a hair below.
    Type(kDistance, QStringLiteral("0.3"));
    Type(kRidingSpeed, QStringLiteral("0.1"));
    EXPECT_EQ(Text(kRidingHours) + ":" + Text(kRidingMinutes) + ":" + Text(kRidingSeconds),
              QStringLiteral("3:0:0"));
}

// In each case a bad value is typed and left, giving one string-table message and focus kept on
// the field. Elapsed minutes 75 is reset to 0, "12,5" keeps only the part before the comma as
// 12.00, and -3 stays as typed.
TEST_F(RideEditorTest, LeavingAFieldChecksItAndRecalculates) {
    Open();
    editor->AddNew();
    const struct {
        const char* name;
        int id;
        const char* typed;
        int message;
        const char* left;
    } cases[] = {
        {"elapsed minutes too large", kElapsedMinutes, "75", 10701, "0"},
        {"distance with a comma", kDistance, "12,5", 10703, "12.00"},
        {"negative distance", kDistance, "-3", 10676, "-3"},
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        Type(c.id, QString::fromLatin1(c.typed));
        ASSERT_EQ(prompts.messages.size(), 1) << c.name;
        EXPECT_EQ(prompts.messages[0].text, LoadString(c.message)) << c.name;
        EXPECT_EQ(Text(c.id), QString::fromLatin1(c.left)) << c.name;
        EXPECT_EQ(form.focus, c.id) << c.name;
    }

    // A good distance recomputes the elapsed time from the pickers, both speeds and the rate.
    prompts.messages.clear();
    // Elevation 1200 and distance 20, with the new ride's defaults of 8:00 to 12:00 and 4 h on the
    // bike. Overall speed is 20 / 4 = 5.00, riding speed is 20 / 4 = 5.00, and the rate is 1200 /
    // 20 = 60.00 ft/mi.
    Type(kElevation, QStringLiteral("1200"));
    Type(kDistance, QStringLiteral("20"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(Text(kElapsedHours), QStringLiteral("4")); // 8:00:00 to 12:00:00
    EXPECT_EQ(Text(kOverallSpeed), QStringLiteral("5.00"));
    EXPECT_EQ(Text(kRidingSpeed), QStringLiteral("5.00"));
    EXPECT_EQ(Text(kElevationRate), QStringLiteral("60.00 ft/mi"));
    // Riding time 26:10:00 passes its check.
    Type(kRidingHours, QStringLiteral("26"));
    // 26 h 10 min is about 26.17 h, so the riding speed becomes 20 / 26.17 ≈ 0.76. 26 lies inside
    // the hours field's 0 to 999.
    Type(kRidingMinutes, QStringLiteral("10"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(Text(kRidingSpeed), QStringLiteral("0.76"));
}

TEST_F(RideEditorTest, StartNotBeforeFinishHoldsTheFocusUntilFixedOrCancels) {
    Open();
    editor->AddNew();
    // The finish is set equal to the start. Equal times are refused just as a finish before the
    // start is.
    form.SetDateTime(kFinishTime, form.DateTime(kStartTime));
    editor->OnFieldLeft(kFinishTime);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, LoadString(10670));
    EXPECT_EQ(prompts.messages[0].buttons, platform::MsgButtons::OkCancel);
    // With no answer queued the editor stays adding, and FocusClaim names the finish picker as the
    // field that holds the focus.
    EXPECT_EQ(editor->Recalc().FocusClaim(), kFinishTime);

    // Entering another field sends the focus back to the finish picker while the claim stands.
    editor->OnFieldEntered(kDistance);
    EXPECT_EQ(form.focus, kFinishTime);
    editor->OnFieldLeft(kStartTime); // the other pickers are not checked meanwhile
    EXPECT_EQ(prompts.messages.size(), 1);

    // A finish of 10:30 after the 8:00 start clears the claim (0) and gives elapsed 2:30, shown as
    // "2" and "30".
    form.SetDateTime(kFinishTime, QDateTime(QDate(2003, 7, 4), QTime(10, 30)));
    editor->OnFieldLeft(kFinishTime);
    EXPECT_EQ(editor->Recalc().FocusClaim(), 0);
    EXPECT_EQ(Text(kElapsedHours) + Text(kElapsedMinutes), QStringLiteral("230"));

    // Cancel in the message cancels the ride.
    form.SetDateTime(kFinishTime, QDateTime(QDate(2003, 7, 4), QTime(7, 0)));
    prompts.answers.push_back(MsgResult::Cancel);
    // The queued Cancel answers the order message for the 7:00 finish and cancels the whole ride,
    // so nothing is stored.
    editor->OnFieldLeft(kFinishTime);
    EXPECT_FALSE(RideEditState().Adding());
    EXPECT_EQ(RideCount(), 0);
}

TEST_F(RideEditorTest, WithRecalcOffFieldsAreCheckedButOnlyRButtonsCompute) {
    // With recalculation off, leaving a field still checks it, but no other field is computed
    // until an R button is clicked.
    app.Defaults().enableRecalc = false;
    Open();
    editor->AddNew();
    Type(kDistance, QStringLiteral("20"));
    Type(kRidingMinutes, QStringLiteral("30"));
    Type(kRidingHours, QStringLiteral("1"));
    // Distance and time were typed, yet the riding speed still reads "0" because nothing
    // recomputed on leaving.
    EXPECT_EQ(Text(kRidingSpeed), QStringLiteral("0"));
    Type(kRidingSeconds, QStringLiteral("75"));
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(10701)});
    // 13.33 = 20 / 1.5, so the refused 75 seconds did not enter the riding time.
    editor->OnClicked(kRidingR);
    EXPECT_EQ(Text(kRidingSpeed), QStringLiteral("13.33"));
    form.SetText(kRidingSpeed, QStringLiteral("10"));
    editor->OnClicked(kTimeOnBikeR);
    // 20 mi at 10 mph is 2 h, shown as hours "2" and minutes "0".
    EXPECT_EQ(Text(kRidingHours) + Text(kRidingMinutes), QStringLiteral("20"));
}

TEST_F(RideEditorTest, AddingWithoutACyclistOpensTheCyclistSetup) {
    // With no current cyclist, AddNew shows 12012 and opens the cyclist setup once instead of
    // starting a ride.
    app.SetCurCyclistName(QString());
    Open();
    editor->AddNew();
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12012)});
    EXPECT_EQ(cyclistSetupOpened, 1);
    EXPECT_FALSE(RideEditState().Adding());
}

TEST_F(RideEditorTest, DeleteAsks) {
    AddRide(2003070401, 1, kJuly4);
    AddRide(2003070402, 1, kJuly4);
    Open();

    // Delete asks first, and the queued Cancel keeps both rides.
    prompts.answers.push_back(MsgResult::Cancel);
    editor->Delete();
    EXPECT_EQ(RideCount(), 2);

    // With no answer queued, the shown ride 2 is deleted, 12006 is shown and ride 1 of 1 remains.
    // The next delete empties the day, and ridesChanged counts both deletions.
    editor->Delete();
    EXPECT_TRUE(Shown(LoadString(12006)));
    EXPECT_EQ(Text(kRideOfDay), QStringLiteral("Ride 1 of 1"));
    editor->Delete();
    EXPECT_EQ(RideCount(), 0);
    EXPECT_EQ(ridesChanged, 2);
    // A delete on an empty day only shows a message.
    editor->Delete();
    EXPECT_TRUE(Shown(QStringLiteral("No Rides Selected To Delete")));
}

// A page whose write also changes another table through the shared connection.
class TableWritingPage final : public IRidePage {
public:
    TableWritingPage(QSqlDatabase db, bool fail) : m_db(db), m_fail(fail) {}
    void Clear() override {}
    void Fill(const CCranksheetSet&) override {}
    void Enable(bool) override {}
    bool CheckForSave() override { return true; }
    // The page writes the cyclist's weight through the shared connection and then sets its error
    // text. It returns false only when m_fail is set. The text is also set on success, and the
    // save test expects it shown only on failure.
    bool WriteToRecord(CCranksheetSet&, QString* error) override {
        if (!platform::ExecSql(m_db, QStringLiteral("UPDATE Cyclist SET Weight = 150"), error))
            return false;
        *error = QStringLiteral("The equipment could not be updated");
        return !m_fail;
    }

private:
    QSqlDatabase m_db;
    bool m_fail;
};

TEST_F(RideEditorTest, ASaveCommitsTheRideAndThePagesWritesTogether) {
    // The test runs twice. When the page fails, neither the ride nor the weight 150 is committed
    // and the page's error is shown. When it succeeds, both are committed. Each round resets the
    // weight to 0 and reopens the editor.
    for (const bool fail : {true, false}) {
        Exec(QStringLiteral("UPDATE Cyclist SET Weight = 0"));
        Open();
        TableWritingPage page(database, fail);
        editor->AttachPages({&page});
        editor->AddNew();
        prompts.messages.clear();
        editor->OkSave();
        const double weight =
            Scalar(QStringLiteral("SELECT Weight FROM Cyclist WHERE ID = 1")).toDouble();
        if (fail) {
            EXPECT_EQ(prompts.Texts(),
                      QStringList{QStringLiteral("The equipment could not be updated")});
            EXPECT_EQ(RideCount(), 0);
            EXPECT_EQ(weight, 0.0);
            // The ride stays in the form, still being added.
            EXPECT_TRUE(RideEditState().Adding());
            // CancelEdit leaves adding, so the check after the branch holds in both rounds.
            editor->CancelEdit();
        } else {
            EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Changes Saved")});
            EXPECT_EQ(RideCount(), 1);
            EXPECT_EQ(weight, 150.0);
        }
        EXPECT_FALSE(RideEditState().Adding());
        // The pages are detached before the page on the stack goes out of scope at the end of the
        // round.
        editor->DetachPages();
    }
}

TEST_F(RideEditorTest, AStoreTheDatabaseRefusesKeepsTheRideAsTypedForAnotherOk) {
    // A SQLite trigger aborts every update of Rides with its own text. That text reaches the
    // prompt, the edit stays open with 31.25 typed, and the table keeps 12.5. After the trigger is
    // dropped, the same OK stores 31.25.
    AddRide(2003070401, 1, kJuly4, {{QStringLiteral("Distance"), 12.5}});
    Open();
    editor->Edit();
    Type(kDistance, QStringLiteral("31.25"));
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Rides "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    prompts.messages.clear();
    editor->OkSave();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("the disk is full")));
    EXPECT_TRUE(RideEditState().Editing());
    EXPECT_EQ(Text(kDistance), QStringLiteral("31.25"));
    EXPECT_DOUBLE_EQ(RideValue(2003070401, QStringLiteral("Distance")).toDouble(), 12.5);

    // Once the database takes it, the same OK stores what was typed.
    Exec(QStringLiteral("DROP TRIGGER refuse"));
    prompts.messages.clear();
    editor->OkSave();
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Changes Saved")});
    EXPECT_FALSE(RideEditState().Editing());
    EXPECT_DOUBLE_EQ(RideValue(2003070401, QStringLiteral("Distance")).toDouble(), 31.25);
}

TEST_F(RideEditorTest, ActionsFromOtherWindows) {
    // July 5 has one ride, July 6 has two and July 4 none. Each case selects a day and runs an
    // action as another window would. Only July 5's single ride can be edited or deleted, and the
    // delete takes the count from 3 to 2.
    AddRide(2003070501, 1, 7052003);
    AddRide(2003070601, 1, 7062003);
    AddRide(2003070602, 1, 7062003);
    Open();
    const struct {
        QDate day;
        RideAction action;
        const char* message;
        bool editing;
        int rides;
    } cases[] = {
        {QDate(2003, 7, 4), RideAction::Edit, "No Rides exist on this day to Edit!", false, 3},
        {QDate(2003, 7, 4), RideAction::Delete, "No Rides exist on this day to Delete!", false, 3},
        {QDate(2003, 7, 6), RideAction::Edit,
         "Multiple Rides exist on this day. You must select which ride to edit.", false, 3},
        {QDate(2003, 7, 6), RideAction::Delete,
         "Multiple Rides exist on this day. You must select which ride to delte.", false, 3},
        {QDate(2003, 7, 5), RideAction::Edit, nullptr, true, 3},
        {QDate(2003, 7, 5), RideAction::Delete, "Ride Deleted", false, 2},
    };
    for (const auto& c : cases) {
        // RideEditState is cleared so that the edit begun by one case does not carry into the
        // next.
        RideEditState().Clear();
        prompts.messages.clear();
        // July 6, 2003 gives 7 × 1000000 + 6 × 10000 + 2003 = 7062003.
        editor->SelectDay(c.day.month() * 1000000 + c.day.day() * 10000 + c.day.year());
        editor->RunAction(c.action);
        if (c.message) {
            EXPECT_TRUE(Shown(QString::fromLatin1(c.message))) << c.message;
        }
        EXPECT_EQ(RideEditState().Editing(), c.editing);
        EXPECT_EQ(RideCount(), c.rides);
    }
}

TEST_F(RideEditorTest, ChangesWhileOnlyViewingAskToEditOrAdd) {
    AddRide(2003070401, 1, kJuly4, {{QStringLiteral("Distance"), 12.5}});
    Open();
    // A change while only viewing asks with 12200. The queued No keeps viewing and puts the stored
    // 12.50 back.
    form.SetText(kDistance, QStringLiteral("5"));
    prompts.answers.push_back(MsgResult::No);
    editor->OnUserChange(kDistance);
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12200)});
    EXPECT_FALSE(RideEditState().Editing());
    EXPECT_EQ(Text(kDistance), QStringLiteral("12.50"));

    // A change of the course, with no answer queued, starts editing.
    editor->OnUserChange(kCourse);
    EXPECT_TRUE(RideEditState().Editing());

    // While editing, typing into a list is refused and the list drops down.
    prompts.messages.clear();
    // While editing, text typed into the ride-type list gives 12202, drops the list down and
    // empties its text.
    form.SetText(kRideType, QStringLiteral("x"));
    editor->OnListTyped(kRideType);
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12202)});
    EXPECT_TRUE(form.IsListDropped(kRideType));
    EXPECT_EQ(Text(kRideType), QString());
    editor->CancelEdit();

    // On an empty day an R button's value asks to add a ride.
    PickDay(QDate(2003, 7, 9));
    prompts.messages.clear();
    // July 9 has no rides, so an R button leads to 12201 and to adding a ride with ID 2003070901.
    editor->OnClicked(kOverallR);
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12201)});
    EXPECT_TRUE(RideEditState().Adding());
    EXPECT_EQ(Text(kRideId), QStringLiteral("2003070901"));
}

TEST_F(RideEditorTest, ListsHoldTheirRowsInRankAndNameOrder) {
    // The course inserted with ID 2 as Hills is listed first, with its ID as item data. The
    // ride-type list holds two entries, Road first.
    Exec(QStringLiteral("INSERT INTO Course (CourseID, CourseName) VALUES (2, 'Hills')"));
    Open();
    const auto& types = form.controls[kRideType].entries;
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].text, QStringLiteral("Road"));
    const auto& courses = form.controls[kCourse].entries;
    ASSERT_EQ(courses.size(), 2u);
    EXPECT_EQ(courses[0].text, QStringLiteral("Hills"));
    EXPECT_EQ(courses[0].data, 2);

    // The default ride type is set to the second entry's data, so a new ride shows Commute.
    app.Defaults().rideType = types[1].data;
    editor->AddNew();
    EXPECT_EQ(Text(kRideType), QStringLiteral("Commute"));
    // Course 5, chosen by item data, is stored as 5, and the difficulty left unset is stored as 0.
    form.SelectData(kCourse, 5);
    editor->OkSave();
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("RideType")).toInt(), types[1].data);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("Course")).toInt(), 5);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("DifficultyRating")).toInt(), 0);
}

} // namespace
