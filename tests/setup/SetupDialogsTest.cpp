// The course and cyclist dialogs driven like a user would, by control number: adding, editing and
// deleting through the lists and their edit dialogs, the name field's rules while typing,
// selecting the current cyclist, typing into a list, and a table that cannot be read.
#include "tests/setup/DialogDriver.h"
#include "tests/setup/SetupFixture.h"

#include "forms/NameCombo.h"
#include "forms/SetupEditDlg.h"
#include "forms/SetupListDlg.h"
#include "setup/CurCyclistDlg.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>

namespace {

// Control numbers of edit-dialog fields; the two unit fields show unit text, "mi" for courses and
// "lbs" for cyclists in these tests.
constexpr int kName = 1006, kDescr = 1207, kDistance = 1004, kDistanceUnit = 1010;
constexpr int kWeightUnit = 1348;

// Each test opens real dialogs on the fixture's blank database and checks both what the controls
// show and what the tables hold afterwards.
class SetupDialogsTest : public SetupFixture {
protected:
    // A setup list on screen, pausing without sleeping between re-reads.
    std::unique_ptr<CSetupListDlg> ShowList(const setup::ListDef& def) {
        // The callback stands for refreshing the open windows; refreshes counts its calls, so a
        // test can tell whether a save, delete or select asked for one.
        auto dlg = std::make_unique<CSetupListDlg>(def, state, units, [this] { ++refreshes; });
        dlg->List().SetPause([](int) {});
        // Shown so that visibility checks and the simulated clicks and keys act on a live window.
        dlg->show();
        return dlg;
    }
    // Item texts in combo order, so an equality check on the result also checks the sort order.
    QStringList Items(QWidget& dlg, int listId) {
        QStringList items;
        auto* combo = Control<QComboBox>(dlg, listId);
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    QString Selected(QWidget& dlg, int listId) {
        return Control<QComboBox>(dlg, listId)->currentText();
    }
    void Choose(QWidget& dlg, int listId, const QString& name) {
        auto* combo = Control<QComboBox>(dlg, listId);
        // A name that is not listed gives index -1, which leaves nothing selected.
        combo->setCurrentIndex(combo->findText(name));
    }

    int refreshes = 0;
};

TEST_F(SetupDialogsTest, CoursesAreAddedEditedAndDeletedThroughTheDialogs) {
    auto dlg = ShowList(setup::CourseList());
    EXPECT_EQ(dlg->objectName(), QStringLiteral("161"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Select Course or Add a New Course"));
    Screenshot(*dlg, QStringLiteral("setup-161"));

    // Registered before the click so it is in place when that click opens the edit dialog; the
    // first new course gets key 100 in a read-only field and the name "Default" until it is typed
    // over.
    WhenShown(162, [](QDialog& edit) {
        EXPECT_EQ(edit.windowTitle(), QStringLiteral("Edit Course"));
        EXPECT_EQ(Control<QLineEdit>(edit, setup::kIdField)->text(), QStringLiteral("100"));
        EXPECT_TRUE(Control<QLineEdit>(edit, setup::kIdField)->isReadOnly());
        EXPECT_EQ(Control<QLineEdit>(edit, kName)->text(), QStringLiteral("Default"));
        EXPECT_EQ(Control<QLineEdit>(edit, kDistanceUnit)->text(), QStringLiteral("mi"));
        TypeInto(edit, kName, QStringLiteral("Hill Loop"));
        TypeInto(edit, kDescr, QStringLiteral("Up the hill and round"));
        TypeInto(edit, kDistance, QStringLiteral("12.5"));
        Screenshot(edit, QStringLiteral("setup-162"));
        Click(edit, setup::kOkButton);
    });
    Click(*dlg, setup::kAddNewButton);
    WhenShown(162, [](QDialog& edit) {
        // The second new course gets the next key, one above 100.
        EXPECT_EQ(Control<QLineEdit>(edit, setup::kIdField)->text(), QStringLiteral("101"));
        TypeInto(edit, kName, QStringLiteral("Alpine"));
        Click(edit, setup::kOkButton);
    });
    Click(*dlg, setup::kAddNewButton);
    // Sorted by name rather than by key: key 101 "Alpine" lists before key 100 "Hill Loop", and
    // the course just added stays selected.
    EXPECT_EQ(Items(*dlg, 1206), (QStringList{"Alpine", "Hill Loop"}));
    EXPECT_EQ(Selected(*dlg, 1206), QStringLiteral("Alpine"));
    // Each saved add shows one confirmation, and the distance typed as the text "12.5" is stored
    // as the number 12.5.
    EXPECT_EQ(prompts.Texts(), (QStringList{"Changes Saved", "Changes Saved"}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [Course Distance] FROM Course WHERE CourseID = 100"))
                  .toDouble(),
              12.5);
    // One refresh per saved add.
    EXPECT_EQ(refreshes, 2);

    // Edit shows the selected course; OK with nothing changed saves nothing.
    Choose(*dlg, 1206, QStringLiteral("Hill Loop"));
    // The stored distance comes back as the text "12.5", so pressing OK finds nothing changed.
    WhenShown(162, [](QDialog& edit) {
        EXPECT_EQ(Control<QLineEdit>(edit, kName)->text(), QStringLiteral("Hill Loop"));
        EXPECT_EQ(Control<QLineEdit>(edit, kDistance)->text(), QStringLiteral("12.5"));
        Click(edit, setup::kOkButton);
    });
    Click(*dlg, setup::kEditButton);
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("No Changes to Save"));
    // The entry just edited stays selected after the re-read.
    EXPECT_EQ(Selected(*dlg, 1206), QStringLiteral("Hill Loop"));

    // Delete asks first; Cancel keeps the course.
    Choose(*dlg, 1206, QStringLiteral("Alpine"));
    // The first confirmation is answered Cancel; the scripted answers then run out, and the second
    // Delete below goes through.
    prompts.answers = {platform::MsgResult::Cancel};
    Click(*dlg, setup::kDeleteButton);
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("Delete Current Selection - Are You Sure?"));
    EXPECT_EQ(prompts.messages.last().buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(Count(QStringLiteral("Course")), 2);
    Click(*dlg, setup::kDeleteButton);
    EXPECT_EQ(Items(*dlg, 1206), QStringList{"Hill Loop"});
    EXPECT_EQ(Count(QStringLiteral("Course")), 1);

    // Leaving after a delete makes the open windows reload their lists.
    refreshes = 0;
    // Counting restarted above, so the single refresh comes from closing, even though the dialog
    // is rejected.
    Click(*dlg, setup::kCancelButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SetupDialogsTest, TheNameFieldRefusesQuotesAndMoreThan50Characters) {
    // Sets the hand-over a list makes for Add New: not an existing entry, new key 100.
    state.SetEditExisting(HandOverKind::Cyclist, false);
    state.SetNewKey(HandOverKind::Cyclist, 100);
    CSetupEditDlg dlg(setup::CyclistEdit(), state, units, {}, [this] { ++refreshes; });
    // The dialog is loaded before it is shown, and the test stops if loading fails.
    ASSERT_TRUE(dlg.Load());
    dlg.show();
    EXPECT_EQ(dlg.objectName(), QStringLiteral("172"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Edit Cyclist"));
    EXPECT_EQ(Control<QLineEdit>(dlg, kName)->text(), QStringLiteral("New Cyclist Name"));
    EXPECT_EQ(Control<QLineEdit>(dlg, kWeightUnit)->text(), QStringLiteral("lbs"));
    ASSERT_NE(dlg.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(dlg.findChild<QGroupBox*>()->title(), QStringLiteral("Heart Rate (BPM)"));
    // Each of these five fields sits directly inside the heart-rate group box.
    for (int id : {1349, 1350, 1351, 1353, 1355})
        EXPECT_EQ(Control<QLineEdit>(dlg, id)->parentWidget(), dlg.findChild<QGroupBox*>()) << id;
    Screenshot(dlg, QStringLiteral("setup-172"));

    // Typed key by key, each quote is dropped as it arrives and reported once, the single quote
    // first in typing order; every other character, semicolons and dashes included, stays.
    TypeInto(dlg, kName, QStringLiteral("O'Brien\"); DROP TABLE Rides; --"));
    EXPECT_EQ(Control<QLineEdit>(dlg, kName)->text(),
              QStringLiteral("OBrien); DROP TABLE Rides; --"));
    EXPECT_EQ(prompts.Texts(), (QStringList{"(') Is an Invalid Character for this field.",
                                            "(\") Is an Invalid Character for this field."}));

    prompts.messages.clear();
    // Fifty-one characters: the field keeps the first 50 and reports the limit once.
    const QString longName(51, u'n');
    TypeInto(dlg, kName, longName);
    EXPECT_EQ(Control<QLineEdit>(dlg, kName)->text(), longName.left(50));
    EXPECT_EQ(prompts.Texts(), QStringList{"Name Field Cannot Contain More Than 50 Characters."});

    // Leaving the field empty says so and leaves it empty, to be typed again.
    prompts.messages.clear();
    TypeInto(dlg, kName, QString());
    // A focus-out event sent straight to the field runs the check made on leaving it.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Control<QLineEdit>(dlg, kName), &leave);
    EXPECT_EQ(prompts.Texts(), QStringList{"ERROR Must Enter A Valid Name"});
    EXPECT_EQ(Control<QLineEdit>(dlg, kName)->text(), QString());

    // Typed again, the 51st character is cut at once, so OK accepts, exactly 50 characters are
    // stored and one refresh follows.
    TypeInto(dlg, kName, longName);
    Click(dlg, setup::kOkButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Cyclist FROM Cyclist WHERE ID = 100")),
              longName.left(50));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SetupDialogsTest, CyclistsAreListedByNameAndSelectMakesOneCurrent) {
    AddCyclist(100, QStringLiteral("Bob"));
    AddCyclist(101, QStringLiteral("alice"));
    state.SetCurCyclistID(100);
    state.SetCurCyclistName(QStringLiteral("Bob"));
    auto dlg = ShowList(setup::CyclistList());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Select Cyclist, Edit, or Add a New Cyclist"));
    // Sorting ignores case: "alice" comes before "Bob", where comparing character codes would put
    // the capital B first; the first item is selected, not the current cyclist, and its item data
    // is its key 101.
    EXPECT_EQ(Items(*dlg, 1239), (QStringList{"alice", "Bob"}));
    EXPECT_EQ(Control<QComboBox>(*dlg, 1239)->currentData().toInt(), 101);
    Screenshot(*dlg, QStringLiteral("setup-171"));

    // Adding a cyclist leaves the current one as it was.
    WhenShown(172, [](QDialog& edit) {
        // The new key is one above the highest existing key 101.
        EXPECT_EQ(Control<QLineEdit>(edit, setup::kIdField)->text(), QStringLiteral("102"));
        TypeInto(edit, kName, QStringLiteral("Carol"));
        // The value typed into control 1347 is stored in the Weight column, as the query below
        // shows.
        TypeInto(edit, 1347, QStringLiteral("130"));
        Click(edit, setup::kOkButton);
    });
    Click(*dlg, setup::kAddNewButton);
    EXPECT_EQ(Items(*dlg, 1239), (QStringList{"alice", "Bob", "Carol"}));
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Bob"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Weight FROM Cyclist WHERE ID = 102")).toDouble(),
              130.0);

    // Counting restarts so that only Select's refresh is counted.
    refreshes = 0;
    Choose(*dlg, 1239, QStringLiteral("alice"));
    // Select closes the list as accepted and makes the chosen entry the current cyclist, key and
    // name together.
    Click(*dlg, setup::kSelectButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(state.CurCyclistID(), 101);
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("alice"));
    EXPECT_EQ(refreshes, 1);
}

// A duplicate name, in another case or with a blank after it, or an empty one is refused when the
// field is left and on OK; the field keeps what was typed (never a "Default" put in its place), and
// the corrected name is stored without the blanks around it.
TEST_F(SetupDialogsTest, ARefusedNameStaysAsTypedUntilCorrected) {
    // One course already holds key 100, so the name finally accepted gets key 101.
    AddCourse(100, QStringLiteral("Hill Loop"), 12.0);
    auto dlg = ShowList(setup::CourseList());
    const QString duplicate =
        QStringLiteral("Duplicate - Course Name Already Defined\nEnter Another Course Name");
    WhenShown(162, [&](QDialog& edit) {
        auto* name = Control<QLineEdit>(edit, kName);
        TypeInto(edit, kName, QStringLiteral("hill loop "));
        QTest::keyClick(name, Qt::Key_Tab); // on to the description
        EXPECT_EQ(prompts.Texts(), QStringList{duplicate});
        EXPECT_EQ(name->text(), QStringLiteral("hill loop "));
        Click(edit, setup::kOkButton);
        EXPECT_TRUE(edit.isVisible());
        EXPECT_EQ(prompts.Texts().last(), duplicate);
        EXPECT_EQ(name->text(), QStringLiteral("hill loop "));

        TypeInto(edit, kName, QString());
        Click(edit, setup::kOkButton);
        EXPECT_TRUE(edit.isVisible());
        // An empty name on OK is reported as "Must have a valid Name", a different text from the
        // one given on leaving an empty field.
        EXPECT_EQ(prompts.Texts().last(), QStringLiteral("Must have a valid Name"));
        EXPECT_EQ(name->text(), QString());

        TypeInto(edit, kName, QStringLiteral("Hill Loop North "));
        Click(edit, setup::kOkButton);
    });
    Click(*dlg, setup::kAddNewButton);
    EXPECT_EQ(Items(*dlg, 1206), (QStringList{"Hill Loop", "Hill Loop North"}));
    EXPECT_EQ(Selected(*dlg, 1206), QStringLiteral("Hill Loop North"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CourseName FROM Course WHERE CourseID = 101")),
              QStringLiteral("Hill Loop North"));
    // The refused attempts stored nothing: only the one accepted add is in the table.
    EXPECT_EQ(Count(QStringLiteral("Course")), 2);
}

// Two cyclists of one name, as an older file may hold them: each list item opens its own.
TEST_F(SetupDialogsTest, EachOfTwoEntriesOfOneNameOpensItself) {
    AddCyclist(100, QStringLiteral("Bob"));
    AddCyclist(101, QStringLiteral("Bob"));
    auto dlg = ShowList(setup::CyclistList());
    auto* combo = Control<QComboBox>(*dlg, 1239);
    ASSERT_EQ(combo->count(), 2);
    for (int index : {0, 1}) {
        combo->setCurrentIndex(index);
        // The item's data holds the row key, read as text to compare with the read-only key field.
        const QString key = combo->currentData().toString();
        QString opened;
        WhenShown(172, [&](QDialog& edit) {
            opened = Control<QLineEdit>(edit, setup::kIdField)->text();
            // Index 0 gets 180 and index 1 gets 181; the query below, ordered by key, reads
            // "180,181", so index 0 opened key 100 and index 1 opened key 101.
            TypeInto(edit, 1351, QStringLiteral("18%1").arg(index));
            Click(edit, setup::kOkButton);
        });
        Click(*dlg, setup::kEditButton);
        EXPECT_EQ(opened, key);
        EXPECT_EQ(combo->currentData().toString(), key); // the edited one stays chosen
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(MaxHR) FROM (SELECT MaxHR FROM "
                                    "Cyclist ORDER BY ID)")),
              QStringLiteral("180,181"));

    // Delete removes the chosen one.
    combo->setCurrentIndex(combo->findData(101));
    // Answered Yes, so the row with key 101 goes and key 100 stays.
    prompts.answers = {platform::MsgResult::Yes};
    Click(*dlg, setup::kDeleteButton);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(ID) FROM Cyclist")),
              QStringLiteral("100"));
}

// With no cyclist yet, both cyclist lists say how to add one.
TEST_F(SetupDialogsTest, AnEmptyCyclistListSaysHowToAddOne) {
    auto list = ShowList(setup::CyclistList());
    auto* hint = list->findChild<QLabel*>(QStringLiteral("emptyHint"));
    ASSERT_NE(hint, nullptr);
    // Visible while the table has no cyclist; the add below hides it.
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("No cyclists yet: click Add New to add one, then "
                                           "Select to make that cyclist the current one."));
    Screenshot(*list, QStringLiteral("setup-171-empty"));
    WhenShown(172, [](QDialog& edit) {
        TypeInto(edit, kName, QStringLiteral("Ann"));
        Click(edit, setup::kOkButton);
    });
    Click(*list, setup::kAddNewButton);
    EXPECT_FALSE(hint->isVisible());

    // Emptied straight in the table, so the current-cyclist dialog opens on no rows.
    Exec(QStringLiteral("DELETE FROM Cyclist"));
    CCurCyclistDlg current(state, {});
    current.show();
    auto* currentHint = current.findChild<QLabel*>(QStringLiteral("emptyHint"));
    ASSERT_NE(currentHint, nullptr);
    EXPECT_TRUE(currentHint->isVisible());
    EXPECT_EQ(currentHint->text(), QStringLiteral("No cyclists yet: add one with Setup, Setup "
                                                  "Cyclists, then choose that cyclist here."));
    Screenshot(current, QStringLiteral("setup-173-empty"));
}

TEST_F(SetupDialogsTest, TypingIntoAClosedListOffersToAddOrOpensTheList) {
    AddCourse(100, QStringLiteral("Hill Loop"), 12.0);
    auto dlg = ShowList(setup::CourseList());
    auto* combo = Control<CNameCombo>(*dlg, 1206);

    // Answered No: the key opens the dropdown instead of Add New, and the selection stays as it
    // was.
    prompts.answers = {platform::MsgResult::No};
    // A letter typed while the dropdown is closed asks once, with Yes and No buttons.
    QTest::keyClick(combo, Qt::Key_H);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, setup::Message{10010}.Text());
    EXPECT_EQ(prompts.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(combo->view()->isVisible());
    // Closed again so that the next key also arrives with the dropdown closed.
    combo->hidePopup();
    EXPECT_EQ(Selected(*dlg, 1206), QStringLiteral("Hill Loop"));

    WhenShown(162, [](QDialog& edit) { Click(edit, setup::kCancelButton); });
    QTest::keyClick(combo, Qt::Key_X); // answered Yes: Add New
    // The edit dialog was cancelled, so nothing was added, yet the hand-over for a new entry with
    // key 101 stays in state.
    EXPECT_EQ(Count(QStringLiteral("Course")), 1);
    EXPECT_EQ(state.EditExisting(HandOverKind::Course), false);
    EXPECT_EQ(state.NewKey(HandOverKind::Course), 101);
}

TEST_F(SetupDialogsTest, TheCurrentCyclistDialogSetsTheChoiceAndRefreshes) {
    AddCyclist(100, QStringLiteral("Bob"));
    AddCyclist(101, QStringLiteral("alice"));
    CCurCyclistDlg dlg(state, [this] { ++refreshes; });
    dlg.show();
    EXPECT_EQ(dlg.objectName(), QStringLiteral("173"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select the current Cyclist"));
    // Opens with the first item by name selected.
    EXPECT_EQ(Items(dlg, 1239), (QStringList{"alice", "Bob"}));
    EXPECT_EQ(Selected(dlg, 1239), QStringLiteral("alice"));
    Screenshot(dlg, QStringLiteral("setup-173"));

    // In this dialog a letter typed into the closed list brings a different message number from
    // the course list's question; the dropdown is closed afterwards.
    QTest::keyClick(Control<CNameCombo>(dlg, 1239), Qt::Key_B);
    EXPECT_EQ(prompts.Texts(), QStringList{setup::Message{10000}.Text()});
    Control<CNameCombo>(dlg, 1239)->hidePopup();

    Choose(dlg, 1239, QStringLiteral("Bob"));
    // OK accepts, makes key 100 and its name current and refreshes once.
    Click(dlg, setup::kOkButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(state.CurCyclistID(), 100);
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Bob"));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(SetupDialogsTest, ATableThatCannotBeReadIsReportedAndTheListStaysUsable) {
    // Dropped before the list opens, so the list's first read fails.
    Exec(QStringLiteral("DROP TABLE Course"));
    auto dlg = ShowList(setup::CourseList());
    // The failed read is reported once and leaves an empty list that still takes clicks.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].startsWith(QStringLiteral("Could Not Open Course Recordset\n")));
    EXPECT_TRUE(Items(*dlg, 1206).isEmpty());

    Click(*dlg, setup::kAddNewButton); // the new key cannot be read: no edit dialog
    Click(*dlg, setup::kEditButton);   // nothing listed: says so
    Click(*dlg, setup::kDeleteButton);
    // Four messages in all: the failed open, then one for each of the three buttons; the text of
    // the Delete message is not checked.
    EXPECT_EQ(prompts.messages.size(), 4);
    EXPECT_TRUE(prompts.Texts()[1].startsWith(QStringLiteral("Could Not Open Course Recordset\n")));
    EXPECT_TRUE(prompts.Texts()[2].startsWith(QStringLiteral("The list is empty")));
    Click(*dlg, setup::kCancelButton);
    // Nothing was saved or deleted, so closing asks for no refresh.
    EXPECT_EQ(refreshes, 0);
}

} // namespace
