// The Bike Data page: its lists in key order, what it shows of a ride and what a save writes, the
// proposals of a chosen bike or wheel, its enabling by the use items, and its prompts.
#include "tests/rides/BikeFixture.h"

#include "resources/StringTable.h"

using namespace ride;
using platform::MsgResult;

namespace {

constexpr qint64 kFirst = 2003070401;
constexpr int kAllLists[] = {kBikeList,      kForkList,      kCassetteList, kFrontWheelList,
                             kRearWheelList, kFrontTireList, kRearTireList};

class BikeDataTest : public BikeFixture {
protected:
    // The seven selections in the order of the ride columns, "-" for none.
    QString Selections() const {
        QStringList shown;
        for (int id : kAllLists) {
            const std::optional<int> item = bikeForm.SelectedData(id);
            shown << (item ? QString::number(*item) : QStringLiteral("-"));
        }
        return shown.join(u' ');
    }
    QString Stored(qint64 ride) {
        QStringList stored;
        for (const char* column : {"BikeID", "ForkID", "CassetteID", "FrontWheelID", "RearWheelID",
                                   "FrontTireID", "RearTireID"})
            stored << RideValue(ride, QLatin1String(column)).toString();
        return stored.join(u' ');
    }
    QStringList Keys(int list) const {
        QStringList keys;
        for (const ListEntry& e : bikeForm.controls.at(list).entries)
            keys << QStringLiteral("%1 %2").arg(e.data).arg(e.text);
        return keys;
    }
    // The messages shown, each by its number in the string table when it starts with one.
    QList<int> MessageNumbers() const {
        QList<int> numbers;
        for (const QString& text : prompts.Texts()) {
            int number = 0;
            for (int n : {10002, 10003, 10004, 10005, 10006, 12202, 12203})
                if (text.startsWith(LoadString(n)))
                    number = n;
            numbers << number;
        }
        return numbers;
    }
};

TEST_F(BikeDataTest, ListsInKeyOrderShowTheRideAndAnUnchangedListKeepsItsKey) {
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (5, 'Aardvark')"));
    // Fork 33 was deleted long ago; the ride still names it.
    AddRide(kFirst, 1, kJuly4,
            {{QStringLiteral("BikeID"), 1},
             {QStringLiteral("ForkID"), 33},
             {QStringLiteral("CassetteID"), 11},
             {QStringLiteral("FrontWheelID"), 7},
             {QStringLiteral("RearWheelID"), 8},
             {QStringLiteral("FrontTireID"), 9},
             {QStringLiteral("RearTireID"), 10},
             {QStringLiteral("DisableMaintenance"), 1}});
    Open();
    EXPECT_EQ(Keys(kBikeList), (QStringList{QStringLiteral("1 Bike 1"), QStringLiteral("2 Bike 2"),
                                            QStringLiteral("5 Aardvark")}));
    for (int wheels : {kFrontWheelList, kRearWheelList})
        EXPECT_EQ(Keys(wheels), (QStringList{QStringLiteral("7 Front"), QStringLiteral("8 Rear")}));
    for (int tires : {kFrontTireList, kRearTireList})
        EXPECT_EQ(Keys(tires),
                  (QStringList{QStringLiteral("9 Front Tire"), QStringLiteral("10 Rear Tire")}));
    EXPECT_EQ(Selections(), QStringLiteral("1 - 11 7 8 9 10"));
    EXPECT_TRUE(bikeForm.Checked(kTandem));

    // An OK that changes nothing stores nothing: the fork's key stays.
    editor->Edit();
    editor->OkSave();
    EXPECT_TRUE(Shown(QStringLiteral("No Changes to Save")));
    EXPECT_EQ(Stored(kFirst), QStringLiteral("1 33 11 7 8 9 10"));

    // Another bike proposes its parts; only what changed is written. The fork list shows none
    // before and after, so the deleted fork's key stays with the ride.
    editor->Edit();
    Choose(kBikeList, 2);
    editor->OkSave();
    EXPECT_EQ(Stored(kFirst), QStringLiteral("2 33 11 -1 -1 9 10"));
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("DisableMaintenance")).toInt(), 1);

    // The user's own emptying stores -1.
    editor->Edit();
    Choose(kRearTireList, std::nullopt);
    SetTandem(false);
    editor->OkSave();
    EXPECT_EQ(Stored(kFirst), QStringLiteral("2 33 11 -1 -1 9 -1"));
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("DisableMaintenance")).toInt(), 0);

    // A new ride stores -1 for every list left empty.
    editor->AddNew();
    EXPECT_EQ(Selections(), QStringLiteral("- - - - - - -"));
    EXPECT_FALSE(bikeForm.Checked(kTandem));
    Choose(kFrontTireList, 10);
    editor->OkSave();
    EXPECT_EQ(Stored(kFirst + 1), QStringLiteral("-1 -1 -1 -1 -1 10 -1"));
}

TEST_F(BikeDataTest, AChosenBikeOrWheelProposesWhatIsFittedToIt) {
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, UseForkID, UseFWheelID, "
                        "UseRWheelID) VALUES (4, 'Odd', -1, 8, 44)"));
    Open();
    editor->AddNew();
    // Each step: the list chosen in (the item, or none to empty it), and the seven selections
    // after it (bike, fork, cassette, front wheel, rear wheel, front tire, rear tire).
    const struct {
        int list;
        std::optional<int> item;
        const char* after;
    } steps[] = {
        {kBikeList, 1, "1 3 11 7 8 9 10"},
        {kFrontTireList, 10, "1 3 11 7 8 10 10"}, // a tire changes nothing else
        {kBikeList, 1, "1 3 11 7 8 10 10"},       // the same bike again proposes nothing
        {kForkList, std::nullopt, "1 - 11 7 8 10 10"},
        {kBikeList, 4, "4 - 11 8 - 10 10"},         // rear wheel 44 is no wheel: no tire rule
        {kBikeList, std::nullopt, "- - - - - - -"}, // no bike: nothing fitted to it
        {kFrontWheelList, 7, "- - - 7 - 9 -"},
        {kRearWheelList, 8, "- - 11 7 8 9 10"},
        {kFrontWheelList, std::nullopt, "- - 11 - 8 - 10"}, // the cassette is at the rear
        {kCassetteList, std::nullopt, "- - - - 8 - 10"},
        {kRearWheelList, std::nullopt, "- - - - - - -"},
        {kRearWheelList, std::nullopt, "- - - - - - -"},
    };
    for (const auto& s : steps) {
        Choose(s.list, s.item);
        EXPECT_EQ(Selections(), QLatin1String(s.after)) << s.list << " " << (s.item ? *s.item : -1);
    }
    EXPECT_TRUE(prompts.messages.isEmpty());

    // A list the settings hide is never proposed into.
    editor->CancelEdit();
    app.SetUsed(kUseWheels, false);
    app.SetUsed(kUseCassettes, false);
    editor->AddNew();
    Choose(kBikeList, 1);
    EXPECT_EQ(Selections(), QStringLiteral("1 3 - - - - -"));
    editor->OkSave();
    EXPECT_EQ(Stored(kFirst), QStringLiteral("1 3 0 0 0 -1 -1")); // hidden columns not written
}

TEST_F(BikeDataTest, EnabledByTheUseItems) {
    AddRide(kFirst, 1, kJuly4);
    const struct {
        std::initializer_list<int> off;
        const char* enabled; // the seven lists in column order, then the tandem box
    } cases[] = {
        {{}, "11111111"},
        {{kUseWheels}, "11100111"},
        {{kUseTires, kUseForks}, "10111001"},
        {{kUseBikes, kUseForks, kUseWheels, kUseCassettes}, "00000111"},
        {{kUseBikes, kUseForks, kUseWheels, kUseCassettes, kUseTires}, "00000000"},
    };
    for (const auto& c : cases) {
        for (int item = 0; item < kUseItemCount; ++item)
            app.SetUsed(item, true);
        for (int item : c.off)
            app.SetUsed(item, false);
        Open();
        QString enabled;
        for (int id : kAllLists)
            enabled += bikeForm.IsEnabled(id) ? u'1' : u'0';
        enabled += bikeForm.IsEnabled(kTandem) ? u'1' : u'0';
        EXPECT_EQ(enabled, QLatin1String(c.enabled));
    }
    PickDay(QDate(2003, 7, 5)); // a day without rides
    EXPECT_FALSE(bikeForm.IsEnabled(kBikeList));
    EXPECT_FALSE(bikeForm.IsEnabled(kTandem));
}

TEST_F(BikeDataTest, TypingIsRefusedAndOnlyViewingRefusesEveryChange) {
    AddRide(kFirst, 1, kJuly4, {{QStringLiteral("BikeID"), 2}});
    Open();
    // Only viewing: a choice, typing and the tandem box are refused and undone.
    Choose(kBikeList, 1);
    bikeForm.SetText(kForkList, QStringLiteral("R"));
    bike.OnListTyped(kForkList);
    SetTandem(true);
    EXPECT_EQ(MessageNumbers(), (QList<int>{12203, 12203, 12203}));
    EXPECT_EQ(Selections(), QStringLiteral("2 - - - - - -"));
    EXPECT_EQ(bikeForm.Text(kForkList), QString());
    EXPECT_FALSE(bikeForm.Checked(kTandem));
    // Not while the window is being built.
    prompts.messages.clear();
    RideEditState().SetCreating(true);
    SetTandem(false);
    RideEditState().SetCreating(false);
    EXPECT_TRUE(prompts.messages.isEmpty());

    // Editing: typed text goes again with a message, the list drops down; typing into a dropped
    // list says nothing.
    editor->Edit();
    prompts.messages.clear();
    bikeForm.SetText(kBikeList, QStringLiteral("Bi"));
    bike.OnListTyped(kBikeList);
    EXPECT_EQ(MessageNumbers(), QList<int>{12202});
    EXPECT_TRUE(bikeForm.IsListDropped(kBikeList));
    EXPECT_EQ(bikeForm.Text(kBikeList), QStringLiteral("Bike 2"));
    EXPECT_EQ(Selections(), QStringLiteral("2 - - - - - -"));
    bikeForm.SetText(kBikeList, QStringLiteral("Bik"));
    bike.OnListTyped(kBikeList);
    EXPECT_EQ(prompts.messages.size(), 1);
    editor->OkSave();
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("BikeID")).toInt(), 2);
}

TEST_F(BikeDataTest, ATableThatCannotBeReadShowsItsMessage) {
    Open();
    editor->AddNew();
    // A proposal that cannot read its item says so and leaves the lists as they are.
    Choose(kRearWheelList, 8);
    Exec(QStringLiteral("ALTER TABLE Bikes RENAME TO BikesAside"));
    Exec(QStringLiteral("ALTER TABLE Wheels RENAME TO WheelsAside"));
    prompts.messages.clear();
    Choose(kBikeList, 1);
    Choose(kRearWheelList, 7);
    EXPECT_EQ(MessageNumbers(), (QList<int>{10002, 10005}));
    EXPECT_EQ(Selections(), QStringLiteral("1 - 11 - 7 - 10"));
    editor->CancelEdit();

    // Filling: each table that cannot be read, in the order of filling, and its lists empty.
    for (const char* table : {"Fork", "Cassette", "Tires"})
        Exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1Aside").arg(QLatin1String(table)));
    prompts.messages.clear();
    bike.ReloadLists();
    EXPECT_EQ(MessageNumbers(), (QList<int>{10002, 10003, 10004, 10006, 10005}));
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("no such table")))
        << prompts.messages[0].text.toStdString();
    for (int id : kAllLists)
        EXPECT_TRUE(bikeForm.controls[id].entries.empty()) << id;
}

} // namespace
