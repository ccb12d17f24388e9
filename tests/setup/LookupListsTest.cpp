// The three lookup lists (ride types, difficulty ratings, weather types) driven through their
// dialogs: two columns in rank order, adding, editing by double click and deleting, the duplicate
// test's rules (case and blanks aside), a refused name kept as typed, Edit and Delete with nothing
// chosen, and the windows told to reload their lists.
#include "tests/setup/DialogDriver.h"
#include "tests/setup/SetupFixture.h"

#include "forms/SetupListDlg.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

constexpr int kSortOrder = 1158;

struct LookupCase {
    const setup::ListDef& (*list)();
    const char* table;
    const char* nameColumn;
    int listId;
    int editId;
    int nameField;
    const char* heading;
    const char* newName;
    const char* duplicate;
};

const LookupCase kLookups[] = {
    {setup::RideTypeList, "RideTypes", "RideType", 1161, 205, 1082, "Name of Ride Type",
     "New Ride Type", "Duplicate - Ride Type Already Defined\nEnter Another Ride Type Name"},
    {setup::DifficultyList, "RideDifficulty", "RatingName", 1160, 204, 1081,
     "Name of Difficulty Type", "New Rating Type",
     "Duplicate - Difficulty Type Already Defined\nEnter Another Difficulty Type Name"},
    {setup::WeatherList, "WeatherTypes", "Weather", 1159, 160, 1048, "Name of Weather Type",
     "New Weather Type",
     "Duplicate - Weather Type Already Defined\nEnter Another Weather Type Name"},
};

class LookupListsTest : public SetupFixture {
protected:
    std::unique_ptr<CSetupListDlg> ShowList(const setup::ListDef& def) {
        auto dlg = std::make_unique<CSetupListDlg>(def, state, units, [this] { ++refreshes; });
        dlg->List().SetPause([](int) {});
        dlg->show();
        return dlg;
    }
    static QStringList Rows(QWidget& dlg, int listId) {
        QStringList rows;
        auto* list = Control<QTreeWidget>(dlg, listId);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1);
        return rows;
    }
    static QTreeWidgetItem* Row(QWidget& dlg, int listId, const QString& name) {
        auto* list = Control<QTreeWidget>(dlg, listId);
        const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    void FillList(const LookupCase& c) {
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2, Rank) VALUES (?, ?)")
                .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.nameColumn));
        Exec(sql, {QStringLiteral("Hilly"), 2});
        Exec(sql, {QStringLiteral("Flat"), 1});
    }
    // Adds an entry through Add New, typing the name and the sort order.
    void AddThroughDialog(CSetupListDlg& dlg, const LookupCase& c, const QString& name, int rank) {
        WhenShown(c.editId, [&](QDialog& edit) {
            EXPECT_EQ(Control<QLineEdit>(edit, c.nameField)->text(), QString::fromUtf8(c.newName));
            EXPECT_EQ(Control<QLineEdit>(edit, kSortOrder)->text(), QStringLiteral("0"));
            TypeInto(edit, c.nameField, name);
            TypeInto(edit, kSortOrder, QString::number(rank));
            Click(edit, setup::kOkButton);
        });
        Click(dlg, setup::kAddNewButton);
    }

    int refreshes = 0;
};

TEST_F(LookupListsTest, EntriesAreListedInRankOrderAddedEditedAndDeleted) {
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.table);
        FillList(c);
        prompts.messages.clear();
        refreshes = 0;
        auto dlg = ShowList(c.list());
        auto* list = Control<QTreeWidget>(*dlg, c.listId);
        EXPECT_EQ(list->headerItem()->text(0), QString::fromUtf8(c.heading));
        EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Sort Order"));
        EXPECT_EQ(Rows(*dlg, c.listId), (QStringList{"Flat|1", "Hilly|2"}));
        Screenshot(*dlg, QStringLiteral("lookup-%1").arg(c.list().dialogId));

        // A sort order of 0 comes before every entry; a name is stored without blanks around it.
        AddThroughDialog(*dlg, c, QStringLiteral("tempo work"), 0);
        AddThroughDialog(*dlg, c, QStringLiteral(" Tempo Run "), 3);
        EXPECT_EQ(Rows(*dlg, c.listId),
                  (QStringList{"tempo work|0", "Flat|1", "Hilly|2", "Tempo Run|3"}));
        EXPECT_EQ(prompts.Texts(), (QStringList{"Changes Saved", "Changes Saved"}));
        EXPECT_EQ(refreshes, 2);

        // A double click edits; renaming an entry to its own name in another case is allowed,
        // and a name with a quote is stored as typed.
        list->setCurrentItem(Row(*dlg, c.listId, QStringLiteral("Hilly")));
        WhenShown(c.editId, [&](QDialog& edit) {
            EXPECT_EQ(Control<QLineEdit>(edit, c.nameField)->text(), QStringLiteral("Hilly"));
            EXPECT_TRUE(Control<QLineEdit>(edit, setup::kIdField)->isReadOnly());
            TypeInto(edit, c.nameField, QStringLiteral("HILLY 'n windy"));
            TypeInto(edit, kSortOrder, QStringLiteral("9"));
            Screenshot(edit, QStringLiteral("lookup-edit-%1").arg(c.editId));
            Click(edit, setup::kOkButton);
        });
        emit list->itemDoubleClicked(list->currentItem(), 0);
        EXPECT_EQ(Rows(*dlg, c.listId).last(), QStringLiteral("HILLY 'n windy|9"));
        EXPECT_EQ(refreshes, 3);

        // Delete asks string 10503; No keeps the entry, Yes deletes it and Exit refreshes.
        list->setCurrentItem(Row(*dlg, c.listId, QStringLiteral("Flat")));
        prompts.answers = {platform::MsgResult::No};
        Click(*dlg, setup::kDeleteButton);
        EXPECT_TRUE(prompts.messages.last().text.startsWith(
            QStringLiteral("Warning: Any rides that are using this Defined Type")));
        EXPECT_EQ(Count(QString::fromLatin1(c.table)), 4);
        prompts.answers = {platform::MsgResult::Yes};
        Click(*dlg, setup::kDeleteButton);
        EXPECT_EQ(Count(QString::fromLatin1(c.table)), 3);
        EXPECT_EQ(Row(*dlg, c.listId, QStringLiteral("Flat")), nullptr);
        Click(*dlg, setup::kCancelButton);
        EXPECT_EQ(refreshes, 4);
    }
}

// A duplicate (in any case, with blanks around it) or an empty name keeps the dialog open on
// what was typed; the corrected name is stored.
TEST_F(LookupListsTest, ARefusedNameKeepsTheDialogOpenOnWhatWasTyped) {
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.table);
        FillList(c);
        prompts.messages.clear();
        auto dlg = ShowList(c.list());
        WhenShown(c.editId, [&](QDialog& edit) {
            for (const QString& typed : {QStringLiteral("Flat"), QStringLiteral("flat ")}) {
                TypeInto(edit, c.nameField, typed);
                Click(edit, setup::kOkButton);
                EXPECT_TRUE(edit.isVisible());
                EXPECT_EQ(prompts.Texts().last(), QString::fromUtf8(c.duplicate));
                EXPECT_EQ(Control<QLineEdit>(edit, c.nameField)->text(), typed);
            }
            TypeInto(edit, c.nameField, QString());
            Click(edit, setup::kOkButton);
            EXPECT_TRUE(edit.isVisible());
            EXPECT_EQ(prompts.Texts().last(), QStringLiteral("Must have a valid Name"));
            EXPECT_EQ(Control<QLineEdit>(edit, c.nameField)->text(), QString());
            TypeInto(edit, c.nameField, QStringLiteral("Windy"));
            Click(edit, setup::kOkButton);
        });
        Click(*dlg, setup::kAddNewButton);
        EXPECT_EQ(Rows(*dlg, c.listId), (QStringList{"Windy|0", "Flat|1", "Hilly|2"}));
        Click(*dlg, setup::kCancelButton);
    }
}

// Edit and Delete with no row chosen say why nothing happens.
TEST_F(LookupListsTest, EditAndDeleteWithNoRowChosenSayWhy) {
    const LookupCase& c = kLookups[0];
    Exec(QStringLiteral("DELETE FROM RideTypes"));
    auto dlg = ShowList(c.list());
    EXPECT_TRUE(dlg->findChild<QLabel*>(QStringLiteral("emptyHint"))->isVisible());
    Click(*dlg, setup::kEditButton);
    Click(*dlg, setup::kDeleteButton);
    FillList(c);
    auto filled = ShowList(c.list());
    EXPECT_FALSE(filled->findChild<QLabel*>(QStringLiteral("emptyHint"))->isVisible());
    Control<QTreeWidget>(*filled, c.listId)->clearSelection();
    Click(*filled, setup::kEditButton);
    Click(*filled, setup::kDeleteButton);
    EXPECT_EQ(prompts.Texts(),
              (QStringList{"The list is empty, so there is nothing to edit. Click Add New to add "
                           "an entry.",
                           "The list is empty, so there is nothing to delete. Click Add New to "
                           "add an entry.",
                           "No entry is selected. Select one in the list, then click Edit.",
                           "No entry is selected. Select one in the list, then click Delete."}));
    EXPECT_EQ(Count(QStringLiteral("RideTypes")), 2);
}

} // namespace
