// The five equipment setup lists driven like a user would, by control number, with an editor
// stand-in that records what it was handed and stores what it is told: captions and controls, the
// key of a new item (above every key of its type still held anywhere), Edit, Delete and typing
// into the list, and a table that cannot be read.
#include "tests/equipment/EquipFixture.h"
#include "tests/setup/DialogDriver.h"

#include "equipment/EquipSetupDefs.h"
#include "forms/SetupListDlg.h"
#include "resources/StringTable.h"

#include <QComboBox>
#include <functional>

using namespace equip;

namespace {

// Edit, Add New and Exit use these numbers in all five lists; Delete differs by type, so it is
// given in each case below.
constexpr int kEdit = 1039, kAddNew = 1040, kExit = 2;

class EquipSetupDialogsTest : public EquipFixture {
protected:
    // What the editor was handed when it ran.
    struct EditorRun {
        // False means the dialog started the editor for Add New rather than for Edit.
        bool editExisting;
        // This is the key the dialog chose for a new item; the key tests compare it with the
        // expected key.
        qint32 newKey;
        QString selected;
        // These are the names the dialog passed to the editor, meaning the items of the type as
        // listed when it ran.
        QStringList listed;
    };

    // The list on screen, with an editor stand-in that stores `saveAs` (adding a row with the
    // handed key, or renaming the handed item) and answers OK; an empty `saveAs` cancels.
    std::unique_ptr<CSetupListDlg> Show(ItemType type) {
        // Each time the dialog calls the refresh callback, `refreshes` goes up by one.
        auto dlg = std::make_unique<CSetupListDlg>(EquipmentList(type), state, units,
                                                   [this] { ++refreshes; });
        // This pause returns at once and ignores its argument.
        dlg->List().SetPause([](int) {});
        dlg->SetEditor([this, type](const QStringList& listed, QWidget*) {
            const ItemTypeDef& def = ItemTypeOf(type);
            runs.push_back({state.EditExisting(def.handOver), state.NewKey(def.handOver),
                            state.SelectedName(def.handOver), listed});
            // An empty `saveAs` acts as Cancel: nothing is stored and the editor answers false.
            if (saveAs.isEmpty())
                return false;
            // Renaming matches by name, so every row whose name equals the handed name gets
            // `saveAs`.
            if (state.EditExisting(def.handOver))
                Exec(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%2] = ?")
                         .arg(db::Table(def.table).name, QString::fromLatin1(def.nameColumn)),
                     {saveAs, state.SelectedName(def.handOver)});
            else
                AddItem(type, state.NewKey(def.handOver), saveAs);
            // The saved name goes back through the hand-over state; the tests expect the list to
            // show it as current afterwards.
            state.SetSelectedName(def.handOver, saveAs);
            return true;
        });
        dlg->show();
        return dlg;
    }
    // If no combo box has this number, the null pointer ends the loop and an empty list is
    // returned.
    static QStringList Items(QWidget& dlg, int listId) {
        QStringList items;
        auto* combo = Control<QComboBox>(dlg, listId);
        for (int i = 0; combo && i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    QString saveAs;
    std::vector<EditorRun> runs;
    int refreshes = 0;
};

// Each case stores "zephyr" under key 100 and "Alpha" under key 101, so the expected order Alpha,
// zephyr shows the list is sorted by name and not by key.
TEST_F(EquipSetupDialogsTest, EachTypeHasItsDialogCaptionListAndButtons) {
    struct Case {
        ItemType type;
        int dialogId;
        const char* caption;
        int listId;
        int deleteId;
    };
    const Case cases[] = {
        {kBike, 133, "Select Bike or Add a New Bike", 1142, 1041},
        {kFork, 137, "Select Fork or Add a New Fork", 1036, 1041},
        {kCassette, 112, "Select Cassette or Add a New Cassette", 1035, 1041},
        {kWheel, 134, "Select Wheel or Add a New Wheel", 1002, 1004},
        {kTire, 135, "Select Tire or Add a New Tire", 1037, 1041},
    };
    for (const Case& c : cases) {
        AddItem(c.type, 100, QStringLiteral("zephyr"));
        AddItem(c.type, 101, QStringLiteral("Alpha"));
        auto dlg = Show(c.type);
        // The dialog's object name holds its dialog number as text.
        EXPECT_EQ(dlg->objectName(), QString::number(c.dialogId));
        EXPECT_EQ(dlg->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(Items(*dlg, c.listId), (QStringList{"Alpha", "zephyr"})) << c.caption;
        // The list cannot be edited; typing into it raises a prompt instead (see the typing test).
        EXPECT_FALSE(Control<QComboBox>(*dlg, c.listId)->isEditable());
        const std::pair<int, const char*> buttons[] = {
            {kEdit, "Edit"}, {c.deleteId, "Delete"}, {kAddNew, "Add New"}, {kExit, "Exit"}};
        for (const auto& [id, text] : buttons)
            EXPECT_EQ(Control<QAbstractButton>(*dlg, id)->text(), QString::fromLatin1(text));
        Screenshot(*dlg, QStringLiteral("equip-setup-%1").arg(c.dialogId));
    }
    // None of the five dialogs showed a prompt.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Each type numbers its own items from 100, above every key of the type still held: in its
// table, in the rides, in the other items' Use*ID columns and in the maintenance log.
TEST_F(EquipSetupDialogsTest, ANewItemsKeyIsAboveEveryKeyOfItsTypeStillHeld) {
    struct Case {
        const char* what;
        ItemType type;
        std::function<void()> store;
        qint32 key;
    };
    // The cases are traced as follows. An empty table gives 100. Keys 100 and 105 give 106, so the
    // gap is not reused. A bike at 300 leaves forks at 100. Keys held only by a ride, a bike's
    // UseRWheelID or a wheel's UseTireID or UseCassetteID still count, each giving one above. In
    // the log, only the row with ItemType 2053 counts for tires, so 170 gives 171 and the 500 row
    // is ignored.
    const Case cases[] = {
        {"an empty table", kBike, [] {}, 100},
        {"bikes 100 and 105", kBike,
         [this] {
             AddItem(kBike, 100, QStringLiteral("a"));
             AddItem(kBike, 105, QStringLiteral("b"));
         },
         106},
        {"forks beside bikes", kFork, [this] { AddItem(kBike, 300, QStringLiteral("a")); }, 100},
        {"a ride's bike", kBike,
         [this] {
             AddRide(2003070401, {{"BikeID", 130}});
         },
         131},
        {"a ride's rear wheel", kWheel,
         [this] {
             AddRide(2003070401, {{"RearWheelID", 150}});
         },
         151},
        {"a bike's usual rear wheel", kWheel,
         [this] {
             AddItem(kBike, 100, QStringLiteral("a"), {{"UseRWheelID", 140}});
         },
         141},
        {"a wheel's usual tire", kTire,
         [this] {
             AddItem(kWheel, 100, QStringLiteral("a"), {{"UseTireID", 160}});
         },
         161},
        {"a wheel's usual cassette", kCassette,
         [this] {
             AddItem(kWheel, 100, QStringLiteral("a"), {{"UseCassetteID", 180}});
         },
         181},
        {"the log's tires only", kTire,
         [this] {
             Exec(QStringLiteral("INSERT INTO MaintenanceLog (ItemType, ItemID) VALUES (2053, "
                                 "170), (2050, 500)"));
         },
         171},
    };
    saveAs = QStringLiteral("New One");
    for (const Case& c : cases) {
        // Every item table, the rides and the log are emptied, so each case starts with only what
        // its `store` adds.
        for (const ItemTypeDef& t : AllItemTypes())
            Exec(QStringLiteral("DELETE FROM [%1]").arg(db::Table(t.table).name));
        Exec(QStringLiteral("DELETE FROM Rides"));
        Exec(QStringLiteral("DELETE FROM MaintenanceLog"));
        c.store();
        runs.clear();
        auto dlg = Show(c.type);
        Click(*dlg, kAddNew);
        ASSERT_EQ(runs.size(), 1u) << c.what;
        EXPECT_FALSE(runs[0].editExisting) << c.what;
        EXPECT_EQ(runs[0].newKey, c.key) << c.what;
        // After the save, the new item is the current entry of the list.
        EXPECT_EQ(Control<QComboBox>(*dlg, EquipmentList(c.type).listId)->currentText(),
                  QStringLiteral("New One"))
            << c.what;
    }
}

TEST_F(EquipSetupDialogsTest, DeletingTheHighestBikeThatRidesNameFreesNoKey) {
    AddItem(kBike, 100, QStringLiteral("Red"));
    AddItem(kBike, 101, QStringLiteral("Blue"));
    AddRide(2003070401, {{"BikeID", 101}});
    auto dlg = Show(kBike);
    auto* list = Control<QComboBox>(*dlg, 1142);
    list->setCurrentIndex(list->findText(QStringLiteral("Blue")));

    // Each prompt takes its answer from `answers`; here No keeps both bikes.
    prompts.answers = {platform::MsgResult::No};
    Click(*dlg, 1041);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, LoadString(10502));
    EXPECT_EQ(prompts.messages[0].buttons, platform::MsgButtons::YesNo);
    // Answering No deleted nothing.
    EXPECT_EQ(Count(QStringLiteral("Bikes")), 2);

    prompts.answers = {platform::MsgResult::Yes};
    Click(*dlg, 1041);
    EXPECT_EQ(Items(*dlg, 1142), QStringList{"Red"});
    // No row with key 101 is left, so the name lookup gives an empty value.
    EXPECT_EQ(Value(kBike, 101, QStringLiteral("BikeName")), QVariant());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BikeID FROM Rides")).toInt(), 101); // rides untouched

    saveAs = QStringLiteral("Green");
    Click(*dlg, kAddNew);
    ASSERT_EQ(runs.size(), 1u);
    // The ride still holds 101, so the next key is 102 even though bike 101 is gone.
    EXPECT_EQ(runs[0].newKey, 102);
    // The editor is handed only the names still listed.
    EXPECT_EQ(runs[0].listed, QStringList{"Red"});
}

// Two tires share the name Spare; the item is chosen by the key stored as the entry's data, not by
// its text.
TEST_F(EquipSetupDialogsTest, DeleteRemovesTheChosenItemOfTwoOfOneName) {
    AddItem(kTire, 100, QStringLiteral("Spare"));
    AddItem(kTire, 101, QStringLiteral("Front"));
    AddItem(kTire, 102, QStringLiteral("Spare"));
    auto dlg = Show(kTire);
    auto* list = Control<QComboBox>(*dlg, 1037);
    list->setCurrentIndex(list->findData(100));
    prompts.answers = {platform::MsgResult::Yes};
    Click(*dlg, 1041);
    // Only key 100 is removed; its namesake 102 stays.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(TireID) FROM Tires")),
              QStringLiteral("101,102"));
    // One Spare entry is still listed, for key 102.
    EXPECT_EQ(Items(*dlg, 1037), (QStringList{"Front", "Spare"}));
}

TEST_F(EquipSetupDialogsTest, EditHandsTheChosenNameOverAndShowsTheSavedOne) {
    auto dlg = Show(kFork);
    // With no forks stored, the dialog explains why there is nothing to edit and does not start
    // the editor.
    Click(*dlg, kEdit); // nothing to choose: no editor, and a word why
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(prompts.Texts(),
              QStringList{"The list is empty, so there is nothing to edit. Click Add New to add "
                          "an entry."});
    // Messages are cleared so the check at the end covers only the later steps.
    prompts.messages.clear();

    AddItem(kFork, 100, QStringLiteral("Rigid"));
    AddItem(kFork, 101, QStringLiteral("Suspension"));
    // The dialog is shown again so the list loads the two forks just stored.
    dlg = Show(kFork);
    auto* list = Control<QComboBox>(*dlg, 1036);
    list->setCurrentIndex(list->findText(QStringLiteral("Suspension")));
    saveAs = QStringLiteral("Air Fork");
    Click(*dlg, kEdit);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].editExisting);
    EXPECT_EQ(runs[0].selected, QStringLiteral("Suspension"));
    EXPECT_EQ(runs[0].listed, (QStringList{"Rigid", "Suspension"}));
    // The renamed fork sorts first, ahead of Rigid.
    EXPECT_EQ(Items(*dlg, 1036), (QStringList{"Air Fork", "Rigid"}));
    EXPECT_EQ(list->currentText(), QStringLiteral("Air Fork"));

    // An editor that ends with Cancel changes nothing.
    saveAs.clear();
    // The editor still runs, but it cancels, so the list is unchanged.
    Click(*dlg, kEdit);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(Items(*dlg, 1036), (QStringList{"Air Fork", "Rigid"}));
    Click(*dlg, kExit);
    // Exit closes the dialog as Rejected.
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(EquipSetupDialogsTest, TypingIntoTheListOffersToAddANewItem) {
    AddItem(kWheel, 100, QStringLiteral("Front Disc"));
    auto dlg = Show(kWheel);
    auto* list = Control<QComboBox>(*dlg, 1002);
    prompts.answers = {platform::MsgResult::No};
    // A key typed into the list asks whether to add a new item; answering No starts no editor.
    QTest::keyClick(list, Qt::Key_R);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, LoadString(10010));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Question);
    EXPECT_TRUE(runs.empty());
    // The popup is closed, if open, before the second key press.
    list->hidePopup();

    prompts.answers = {platform::MsgResult::Yes};
    saveAs = QStringLiteral("Rear Disc");
    QTest::keyClick(list, Qt::Key_R);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].editExisting);
    // The new wheel gets 101, one above the stored 100.
    EXPECT_EQ(runs[0].newKey, 101);
    EXPECT_EQ(Items(*dlg, 1002), (QStringList{"Front Disc", "Rear Disc"}));
}

TEST_F(EquipSetupDialogsTest, ATableThatCannotBeOpenedIsReported) {
    // Both tables are dropped before either dialog is shown.
    Exec(QStringLiteral("DROP TABLE Bikes"));
    Exec(QStringLiteral("DROP TABLE Fork"));
    // The bike list still opens but reports the table with an Error icon.
    auto bikes = Show(kBike);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].startsWith(
        QStringLiteral("ERROR\nCould not open Bike Table in Cranksheet.mdb Database\n")));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    auto forks = Show(kFork);
    // The fork list's report is worded differently and is the last message.
    EXPECT_TRUE(prompts.Texts().last().startsWith(QStringLiteral("Could Not Open Fork Recordset")));
    // Add New cannot choose a key either: no editor runs.
    Click(*forks, kAddNew);
    // With the fork table unreadable, Add New starts no editor.
    EXPECT_TRUE(runs.empty());
}

} // namespace
