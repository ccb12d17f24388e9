// The setup list logic on a real database: new keys from 100, add and edit through the edit logic
// with the re-read after them, its bound when the saved name never shows or the table cannot be
// read, delete, and the current cyclist's name.
#include "tests/setup/SetupFixture.h"

#include "forms/RecordEditor.h"
#include "forms/SetupList.h"

namespace {

constexpr int kName = 1006;

class SetupListTest : public SetupFixture {
protected:
    // The list under test, pausing without sleeping between re-reads.
    CSetupList& List(const setup::ListDef& def) {
        list = std::make_unique<CSetupList>(def, state);
        list->SetPause([this](int ms) { pauses.push_back(ms); });
        return *list;
    }
    // An edit dialog run that types a name over the one shown and presses OK.
    CSetupList::EditRunner SaveAs(const QString& name) {
        return [this, name] {
            CRecordEditor editor(*list->Def().edit, state, units, list->Names());
            if (editor.Load() != CRecordEditor::LoadResult::Ready)
                return false;
            CRecordEditor::Texts typed;
            for (const setup::FieldDef& f : editor.Def().fields)
                typed[f.controlId] = editor.Shown(f.controlId);
            typed[kName] = name;
            return editor.Ok(typed).action == CRecordEditor::OkOutcome::Accept;
        };
    }
    QStringList Sorted() const {
        QStringList names;
        for (const SetupEntry& e : list->SortedByName())
            names << e.name;
        return names;
    }

    std::unique_ptr<CSetupList> list;
    std::vector<int> pauses;
};

TEST_F(SetupListTest, NewCoursesGetKeysFrom100AndAFreedHighestKeyIsReused) {
    CSetupList& courses = List(setup::CourseList());
    ASSERT_TRUE(courses.Open());
    courses.AddNew(SaveAs(QStringLiteral("River Road")));
    courses.AddNew(SaveAs(QStringLiteral("hill loop")));
    courses.AddNew(SaveAs(QStringLiteral("Lakeside")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(CourseID) FROM "
                                    "(SELECT CourseID FROM Course ORDER BY CourseID)")),
              QStringLiteral("100,101,102"));
    EXPECT_EQ(Sorted(), (QStringList{"hill loop", "Lakeside", "River Road"}));
    EXPECT_TRUE(pauses.empty()); // each saved name showed at the first re-read

    courses.Delete(courses.Find(QStringLiteral("Lakeside")));
    EXPECT_EQ(courses.NextKey(), 102);
    EXPECT_TRUE(courses.DeletedAny());
}

// A key that rides still hold is never given again, so a new course or cyclist never inherits
// the rides of a deleted one.
TEST_F(SetupListTest, ANewKeyIsAboveEveryKeyTheRidesStillHold) {
    AddCourse(100, QStringLiteral("Hill Loop"), 12.0);
    AddCyclist(100, QStringLiteral("Alice"));
    Exec(QStringLiteral("INSERT INTO Rides (ID, CyclistID, Course) VALUES (2003070401, 104, "
                        "107)"));
    EXPECT_EQ(List(setup::CourseList()).NextKey(), 108);
    EXPECT_EQ(List(setup::CyclistList()).NextKey(), 105);
    Exec(QStringLiteral("DELETE FROM Rides"));
    EXPECT_EQ(List(setup::CourseList()).NextKey(), 101);
}

TEST_F(SetupListTest, EditHandsTheSelectedEntryOverAndFindsTheNewName) {
    AddCourse(100, QStringLiteral("Hill Loop"), 12.0);
    CSetupList& courses = List(setup::CourseList());
    ASSERT_TRUE(courses.Open());
    EXPECT_TRUE(courses.Edit(courses.Find(QStringLiteral("Hill Loop")),
                             SaveAs(QStringLiteral("Hill Loop 2"))));
    EXPECT_EQ(courses.Names(), QStringList{"Hill Loop 2"});
    EXPECT_EQ(courses.Find(QStringLiteral("Hill Loop 2"))->key, 100);
    EXPECT_EQ(state.SelectedKey(HandOverKind::Course), 100);
    EXPECT_EQ(prompts.Texts(), QStringList{"Changes Saved"});
}

// Edit and Delete with no entry chosen say why nothing happens, and what to do instead.
TEST_F(SetupListTest, NothingChosenSaysWhyNothingHappens) {
    CSetupList& courses = List(setup::CourseList());
    ASSERT_TRUE(courses.Open());
    EXPECT_FALSE(courses.Edit(nullptr, SaveAs(QStringLiteral("never"))));
    EXPECT_FALSE(courses.Delete(nullptr));
    AddCourse(100, QStringLiteral("Hill Loop"), 12.0);
    ASSERT_TRUE(courses.Open());
    EXPECT_FALSE(courses.Edit(nullptr, SaveAs(QStringLiteral("never"))));
    EXPECT_EQ(prompts.Texts(),
              (QStringList{"The list is empty, so there is nothing to edit. Click Add New to add "
                           "an entry.",
                           "The list is empty, so there is nothing to delete. Click Add New to "
                           "add an entry.",
                           "No entry is selected. Select one in the list, then click Edit."}));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(Count(QStringLiteral("Course")), 1);
}

TEST_F(SetupListTest, ASavedNameThatNeverShowsEndsAfter100ReReadsWithoutAMessage) {
    CSetupList& courses = List(setup::CourseList());
    ASSERT_TRUE(courses.Open());
    state.SetSelectedName(HandOverKind::Course, QStringLiteral("Ghost"));
    courses.AddNew([] { return true; }); // OK, yet nothing was stored
    EXPECT_EQ(courses.LastReReadAttempts(), CSetupList::kMaxReReads);
    EXPECT_EQ(pauses, std::vector<int>(CSetupList::kMaxReReads - 1, CSetupList::kReReadPauseMs));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(SetupListTest, ATableThatCannotBeReadIsReportedOnceAndDoesNotHoldTheList) {
    AddCourse(100, QStringLiteral("Hill Loop"), 12.0);
    CSetupList& courses = List(setup::CourseList());
    ASSERT_TRUE(courses.Open());
    state.SetSelectedName(HandOverKind::Course, QStringLiteral("Hill Loop"));
    courses.Edit(courses.Find(QStringLiteral("Hill Loop")), [this] {
        Exec(QStringLiteral("DROP TABLE Course"));
        return true;
    });
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.Texts()[0].startsWith(
        QStringLiteral("Could Not Re-Open Course Recordset after adding record\n")));
    EXPECT_TRUE(prompts.Texts()[0].contains(QStringLiteral("no such table")));
    // The first failure is tried again uncounted; every later one counts.
    EXPECT_EQ(courses.LastReReadAttempts(), CSetupList::kMaxReReads + 1);
    EXPECT_TRUE(courses.Entries().empty());

    EXPECT_FALSE(List(setup::CourseList()).Open());
    EXPECT_TRUE(
        prompts.Texts().last().startsWith(QStringLiteral("Could Not Open Course Recordset")));
    EXPECT_EQ(list->NextKey(), std::nullopt);
}

// Two entries of one name, as an older file may hold them: each is opened, edited and deleted by
// its own key.
TEST_F(SetupListTest, EntriesOfOneNameAreEachEditedAndDeletedByTheirKey) {
    AddCyclist(100, QStringLiteral("Alice"));
    AddCyclist(101, QStringLiteral("Bob"));
    AddCyclist(102, QStringLiteral("Bob "));
    CSetupList& cyclists = List(setup::CyclistList());
    ASSERT_TRUE(cyclists.Open());

    EXPECT_TRUE(cyclists.Edit(cyclists.FindKey(102), SaveAs(QStringLiteral("Robert"))));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Cyclist FROM Cyclist WHERE ID = 101")),
              QStringLiteral("Bob"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Cyclist FROM Cyclist WHERE ID = 102")),
              QStringLiteral("Robert"));

    Exec(QStringLiteral("UPDATE Cyclist SET Cyclist = 'Bob' WHERE ID = 102"));
    ASSERT_TRUE(cyclists.Open());
    prompts.messages.clear();
    prompts.answers = {platform::MsgResult::No};
    EXPECT_FALSE(cyclists.Delete(cyclists.FindKey(102)));
    EXPECT_EQ(prompts.messages[0].text, setup::Message{10501}.Text());
    EXPECT_EQ(prompts.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(Count(QStringLiteral("Cyclist")), 3);

    EXPECT_TRUE(cyclists.Delete(cyclists.FindKey(102)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(ID) FROM Cyclist")),
              QStringLiteral("100,101"));
    EXPECT_EQ(cyclists.Names(), (QStringList{"Alice", "Bob"}));
}

TEST_F(SetupListTest, TheCurrentCyclistKeepsTheNameOfItsOwnRow) {
    AddCyclist(100, QStringLiteral("Alice"));
    AddCyclist(101, QStringLiteral("Bob"));
    state.SetCurCyclistID(100);
    state.SetCurCyclistName(QStringLiteral("Alice"));
    CSetupList& cyclists = List(setup::CyclistList());
    ASSERT_TRUE(cyclists.Open());

    // Editing or adding another cyclist leaves the current one and its name alone.
    cyclists.Edit(cyclists.Find(QStringLiteral("Bob")), SaveAs(QStringLiteral("Robert")));
    EXPECT_EQ(cyclists.Names(), (QStringList{"Alice", "Robert"}));
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Alice"));
    cyclists.AddNew(SaveAs(QStringLiteral("Carol")));
    EXPECT_EQ(cyclists.Find(QStringLiteral("Carol"))->key, 102);
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Alice"));

    // Renaming the current cyclist renames it everywhere.
    cyclists.Edit(cyclists.Find(QStringLiteral("Alice")), SaveAs(QStringLiteral("Alicia")));
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Alicia"));
    EXPECT_EQ(state.CurCyclistID(), 100);

    cyclists.SelectCurrent(QStringLiteral("Carol"), 102);
    EXPECT_EQ(state.CurCyclistID(), 102);
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Carol"));
}

} // namespace
