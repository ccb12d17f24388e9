// The edit logic of courses and cyclists on a real database: adding with the handed-over key,
// untouched values stored back exactly, the name rules, range and key checks, and database errors.
#include "tests/setup/SetupFixture.h"

#include "forms/RecordEditor.h"

namespace {

using Texts = CRecordEditor::Texts;
using Outcome = CRecordEditor::OkOutcome;

// Control ids of the course and cyclist fields, used as keys in the Texts maps and with Shown and
// Typed.
constexpr int kName = 1006, kDescr = 1207, kDistance = 1004;
constexpr int kWeight = 1347, kResting = 1349, kMaximum = 1351;

// Each Open replaces the previous editor, so a reference returned by an earlier Open must not be
// used after the next call.
class RecordEditorTest : public SetupFixture {
protected:
    // Add mode: clearing the selected key leaves only the new key, so the editor stores the row
    // under that key.
    void HandOverAdd(HandOverKind kind, qint32 key) {
        state.SetEditExisting(kind, false);
        state.SetSelectedKey(kind, std::nullopt);
        state.SetNewKey(kind, key);
    }
    // By name only, or by the entry's key as the lists hand it over.
    void HandOverEdit(HandOverKind kind, const QString& name,
                      std::optional<qint32> key = std::nullopt) {
        // With no key given, the editor has only the name to find the row by. A key picks one row
        // even when several share the name.
        state.SetEditExisting(kind, true);
        state.SetSelectedName(kind, name);
        state.SetSelectedKey(kind, key);
    }
    // The editor opened on the handed-over row, as the dialog opens it.
    CRecordEditor& Open(const setup::EditDef& def, QStringList listed = {}) {
        // The listed names are what the duplicate check compares against. The refused-name test
        // sees a duplicate of "River Road" while the Course table is still empty.
        editor = std::make_unique<CRecordEditor>(def, state, units, std::move(listed));
        // Uses EXPECT rather than ASSERT, so a failed load is reported but the test goes on with
        // the editor as it is.
        EXPECT_EQ(editor->Load(), CRecordEditor::LoadResult::Ready);
        return *editor;
    }
    // The fields as shown, with some typed over.
    Texts Typed(const Texts& changes) const {
        // Starts from every field's shown text, so untouched fields go back to Ok exactly as
        // displayed. This is what lets the unit tests check that unchanged shown values are not
        // written back.
        Texts texts;
        for (const setup::FieldDef& f : editor->Def().fields)
            texts[f.controlId] = editor->Shown(f.controlId);
        for (const auto& [id, text] : changes)
            texts[id] = text;
        return texts;
    }
    // Reads the stored column directly. The value is in miles whatever display unit is set.
    double StoredDistance(qint32 id) {
        return Scalar(QStringLiteral("SELECT [Course Distance] FROM Course WHERE CourseID = ?"),
                      {id})
            .toDouble();
    }

    std::unique_ptr<CRecordEditor> editor;
};

TEST_F(RecordEditorTest, AddsACourseUnderTheHandedOverKey) {
    HandOverAdd(HandOverKind::Course, 100);
    CRecordEditor& e = Open(setup::CourseEdit());
    EXPECT_TRUE(e.Adding());
    EXPECT_EQ(e.Shown(setup::kIdField), QStringLiteral("100"));
    EXPECT_EQ(e.Shown(kName), QStringLiteral("Default"));
    EXPECT_EQ(e.Shown(kDistance), QStringLiteral("0"));
    // With the fixture's default units, the distance field is labelled in miles.
    EXPECT_EQ(e.UnitLabel(setup::CourseEdit().fields[3]), QStringLiteral("mi"));

    const Outcome out =
        e.Ok(Typed({{kName, "Hill Loop"}, {kDescr, "Up and over"}, {kDistance, "12.5"}}));
    EXPECT_EQ(out.action, Outcome::Accept);
    EXPECT_EQ(prompts.Texts(), QStringList{"Changes Saved"});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CourseName FROM Course WHERE CourseID = 100")),
              QStringLiteral("Hill Loop"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CourseDescription FROM Course")),
              QStringLiteral("Up and over"));
    EXPECT_EQ(StoredDistance(100), 12.5);
    // After a save, the new name is handed back so the list can select it.
    EXPECT_EQ(state.SelectedName(HandOverKind::Course), QStringLiteral("Hill Loop"));
}

TEST_F(RecordEditorTest, AnUntouchedDistanceShownInKilometresStaysTheSameMiles) {
    // Has more digits than the two-decimal display keeps. Writing back the shown text would change
    // the stored value, which the exact comparison would catch.
    const double miles = 10.123456789;
    AddCourse(100, QStringLiteral("Hill Loop"), miles);
    ASSERT_TRUE(units.SetUnitCode(kUnitDistance, 1001));
    HandOverEdit(HandOverKind::Course, QStringLiteral("Hill Loop"));

    CRecordEditor& e = Open(setup::CourseEdit(), {"Hill Loop"});
    // 10.123456789 / 0.621371192 is about 16.2918, so two decimals show 16.29.
    EXPECT_EQ(e.Shown(kDistance), QStringLiteral("16.29"));
    EXPECT_EQ(e.UnitLabel(setup::CourseEdit().fields[3]), QStringLiteral("km"));
    // Typed({}) returns "16.29" unchanged. The editor treats it as untouched, reports no changes
    // and writes nothing.
    EXPECT_EQ(e.Ok(Typed({})).action, Outcome::Accept);
    EXPECT_EQ(prompts.Texts(), QStringList{"No Changes to Save"});
    EXPECT_EQ(StoredDistance(100), miles);

    // Another field changed: the distance still is not written.
    Open(setup::CourseEdit(), {"Hill Loop"}).Ok(Typed({{kDescr, "Windy"}}));
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("Changes Saved"));
    EXPECT_EQ(StoredDistance(100), miles);

    // A typed distance is converted back to miles.
    Open(setup::CourseEdit(), {"Hill Loop"}).Ok(Typed({{kDistance, "20"}}));
    // 20 km becomes 20 × 0.621371192 = 12.42742384 miles. EXPECT_DOUBLE_EQ allows for rounding in
    // the product.
    EXPECT_DOUBLE_EQ(StoredDistance(100), 20 * 0.621371192);
}

TEST_F(RecordEditorTest, CyclistColumnsLeftEmptyOrUntouchedKeepTheirStoredValues) {
    AddCyclist(100, QStringLiteral("Alice"));
    Exec(QStringLiteral("UPDATE Cyclist SET Weight = 154.3, RestHR = 48 WHERE ID = 100"));
    ASSERT_TRUE(units.SetUnitCode(kUnitWeight, 1020));
    state.SetCurCyclistID(100);
    HandOverEdit(HandOverKind::Cyclist, QStringLiteral("Alice"));

    CRecordEditor& e = Open(setup::CyclistEdit(), {"Alice"});
    // The weight is shown converted under the set weight unit. The stored 154.3 must still survive
    // the save untouched.
    EXPECT_EQ(e.Shown(kWeight), QStringLiteral("69.98"));
    EXPECT_EQ(e.Shown(kResting), QStringLiteral("48"));
    EXPECT_EQ(e.Shown(kMaximum), QString()); // NULL is shown empty
    // Only MaxHR is typed. The other columns go back as shown, and OrthoHR, never given a value,
    // stays NULL.
    EXPECT_EQ(e.Ok(Typed({{kMaximum, "185"}})).action, Outcome::Accept);

    QSqlQuery q(database);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Weight, RestHR, MaxHR, OrthoHR FROM Cyclist")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 154.3);
    EXPECT_EQ(q.value(1).toInt(), 48);
    EXPECT_EQ(q.value(2).toInt(), 185);
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Alice")); // the saved name is handed back
}

struct RefusedName {
    const char* what;
    const char* name;
    const char* message;
    const char* putBack; // null: the field keeps what was typed
};

TEST_F(RecordEditorTest, NamesThatBreakTheRulesAreRefusedOnOkAndNothingIsStored) {
    const char* duplicate = "Duplicate - Course Name Already Defined\nEnter Another Course Name";
    // The last case has both a single and a double quote. The put-back text drops both, though the
    // message names only the single quote.
    const RefusedName cases[] = {
        {"a listed name", "River Road", duplicate, nullptr},
        {"a listed name with a trailing blank", "River Road ", duplicate, nullptr},
        {"a listed name in another case", "river ROAD", duplicate, nullptr},
        {"an empty name", "", "Must have a valid Name", nullptr},
        {"only blanks", "   ", "Must have a valid Name", nullptr},
        {"quote characters", "O'Brien\"); DROP TABLE Rides; --",
         "(') Is an Invalid Character for this field.", "OBrien); DROP TABLE Rides; --"},
    };
    for (const RefusedName& c : cases) {
        prompts.messages.clear();
        // Each case reopens a fresh editor in add mode under key 100. Nothing is ever stored, so
        // the key stays free for every case.
        HandOverAdd(HandOverKind::Course, 100);
        const Outcome out = Open(setup::CourseEdit(), {"River Road"}).Ok(Typed({{kName, c.name}}));
        // Stay keeps the dialog open, and focus returns to the name field.
        EXPECT_EQ(out.action, Outcome::Stay) << c.what;
        EXPECT_EQ(out.focus, kName) << c.what;
        EXPECT_EQ(out.nameText,
                  c.putBack ? std::optional<QString>(QString::fromUtf8(c.putBack)) : std::nullopt)
            << c.what;
        EXPECT_EQ(prompts.Texts(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    }
    EXPECT_EQ(Count(QStringLiteral("Course")), 0);
    EXPECT_EQ(Count(QStringLiteral("Rides")), 0); // the table is still there
}

TEST_F(RecordEditorTest, ANameWithOtherSqlCharactersIsStoredAndFoundAgain) {
    // Holds brackets, semicolons, a comment marker and a percent sign but no quotes, so it passes
    // the character rule and is stored as typed.
    const QString name = QStringLiteral("OBrien); DROP TABLE Rides; -- 100% [x]");
    HandOverAdd(HandOverKind::Cyclist, 100);
    EXPECT_EQ(Open(setup::CyclistEdit()).Ok(Typed({{kName, name}})).action, Outcome::Accept);

    HandOverEdit(HandOverKind::Cyclist, name);
    // Found again by name alone, with no key handed over.
    EXPECT_EQ(Open(setup::CyclistEdit(), {name}).Shown(kName), name);
    EXPECT_EQ(editor->Key(), 100);
    EXPECT_EQ(Count(QStringLiteral("Rides")), 0);
}

TEST_F(RecordEditorTest, ANameIsStoredWithoutTheBlanksAroundIt) {
    HandOverAdd(HandOverKind::Course, 100);
    EXPECT_EQ(Open(setup::CourseEdit(), {"River Road"}).Ok(Typed({{kName, "  Hill Loop "}})).action,
              Outcome::Accept);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CourseName FROM Course WHERE CourseID = 100")),
              QStringLiteral("Hill Loop"));
    EXPECT_EQ(state.SelectedName(HandOverKind::Course), QStringLiteral("Hill Loop"));
    // The key of the saved row is handed back along with its name.
    EXPECT_EQ(state.SelectedKey(HandOverKind::Course), 100);
}

// Two rows of one name, as an older file may hold them: the handed-over key opens each.
TEST_F(RecordEditorTest, TheHandedOverKeyOpensEachOfTwoRowsOfOneName) {
    AddCourse(100, QStringLiteral("Road Bike"), 10.0);
    AddCourse(101, QStringLiteral("Road Bike"), 20.0);
    // Key 101 chooses the second of the two same-named rows.
    HandOverEdit(HandOverKind::Course, QStringLiteral("Road Bike"), 101);
    CRecordEditor& e = Open(setup::CourseEdit(), {"Road Bike", "Road Bike"});
    EXPECT_EQ(e.Key(), 101);
    EXPECT_EQ(e.Shown(kDistance), QStringLiteral("20"));
    // Keeping its own name is no duplicate: its other fields can be changed.
    EXPECT_EQ(e.Ok(Typed({{kDescr, "the second"}})).action, Outcome::Accept);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CourseDescription FROM Course WHERE CourseID = 101")),
              QStringLiteral("the second"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT CourseDescription FROM Course WHERE CourseID = 100"))
                    .toString()
                    .isEmpty());
}

TEST_F(RecordEditorTest, RangeAndKeyChecksStoreNothing) {
    HandOverAdd(HandOverKind::Course, 100);
    // 4000001 is one above the top of the allowed range. The check refuses it and puts focus on
    // the distance field.
    Outcome out = Open(setup::CourseEdit()).Ok(Typed({{kName, "Far"}, {kDistance, "4000001"}}));
    EXPECT_EQ(out.action, Outcome::Stay);
    EXPECT_EQ(out.focus, kDistance);
    EXPECT_EQ(prompts.Texts(), QStringList{"Please enter a number between 0 and 4000000."});

    // A key of 0 ends in Reject, which closes the dialog instead of staying open on the typed
    // values.
    HandOverAdd(HandOverKind::Course, 0);
    out = Open(setup::CourseEdit()).Ok(Typed({{kName, "Far"}}));
    EXPECT_EQ(out.action, Outcome::Reject);
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("Invalid ID of 0 - Cannot Save Record"));
    EXPECT_EQ(Count(QStringLiteral("Course")), 0);
}

TEST_F(RecordEditorTest, AMissingRowOrTableCancelsTheDialogWithItsMessage) {
    HandOverEdit(HandOverKind::Course, QStringLiteral("Nowhere"));
    // Built directly rather than through Open, because Open expects Load to return Ready.
    CRecordEditor e(setup::CourseEdit(), state, units, {});
    EXPECT_EQ(e.Load(), CRecordEditor::LoadResult::NotFound);
    EXPECT_EQ(prompts.Texts(), QStringList{"Record Not Found"});

    Exec(QStringLiteral("DROP TABLE Cyclist"));
    CRecordEditor cyclist(setup::CyclistEdit(), state, units, {});
    // With the table dropped, opening fails. The database's own error text is shown after the open
    // message.
    EXPECT_EQ(cyclist.Load(), CRecordEditor::LoadResult::OpenFailed);
    EXPECT_TRUE(MessageShown(QStringLiteral("Could NOT Open Cyclist Recordset\n")));
    EXPECT_TRUE(prompts.Texts().last().contains(QStringLiteral("no such table")));
}

TEST_F(RecordEditorTest, ADatabaseErrorIsShownAndTheDialogKeepsWhatWasTyped) {
    AddCourse(100, QStringLiteral("Hill Loop"), 12.0);
    // Key 100 is already in use, so the insert fails on the unique key.
    HandOverAdd(HandOverKind::Course, 100); // a key already taken
    const Outcome out = Open(setup::CourseEdit(), {"Hill Loop"}).Ok(Typed({{kName, "Lakeside"}}));
    EXPECT_EQ(out.action, Outcome::Stay);
    // Exactly one message: the database error. No "Changes Saved" follows it.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("UNIQUE")));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Count(QStringLiteral("Course")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CourseName FROM Course")), QStringLiteral("Hill Loop"));
    // Nothing was saved, so the list is not told to look for the name.
    EXPECT_EQ(state.SelectedName(HandOverKind::Course), QString());
}

TEST_F(RecordEditorTest, TypingAndLeavingTheNameField) {
    HandOverAdd(HandOverKind::Course, 100);
    CRecordEditor& course = Open(setup::CourseEdit(), {"Hill Loop"});
    const setup::FieldDef& name = setup::CourseEdit().fields[1];
    const setup::FieldDef& descr = setup::CourseEdit().fields[2];
    // Typed returns what the field will keep. 51 characters are cut to 50 with a warning, and a
    // quote is removed with a warning.
    EXPECT_EQ(course.Typed(name, QString(51, u'x')), QString(50, u'x'));
    EXPECT_EQ(course.Typed(name, QStringLiteral("Bob's")), QStringLiteral("Bobs"));
    // Description text of 49 and 50 characters comes back whole. Only one description warning
    // appears among the prompts.
    EXPECT_EQ(course.Typed(descr, QString(49, u'y')), QString(49, u'y'));
    EXPECT_EQ(course.Typed(descr, QString(50, u'y')), QString(50, u'y'));
    EXPECT_EQ(prompts.Texts(),
              (QStringList{"Name Field Cannot Contain More Than 50 Characters.",
                           "(') Is an Invalid Character for this field.",
                           "Description Field Cannot Contain More Than 50 Characters."}));

    prompts.messages.clear();
    // LeaveName refuses an empty name, and a listed name differing only in case and a trailing
    // blank. It accepts a new name.
    EXPECT_FALSE(course.LeaveName(QString()));
    EXPECT_FALSE(course.LeaveName(QStringLiteral("hill loop ")));
    EXPECT_TRUE(course.LeaveName(QStringLiteral("Lakeside")));

    AddCyclist(100, QStringLiteral("Alice"));
    HandOverEdit(HandOverKind::Cyclist, QStringLiteral("Alice"));
    // The cyclist editor words its empty-name message differently from the course editor.
    EXPECT_FALSE(Open(setup::CyclistEdit(), {"Alice"}).LeaveName(QString()));
    EXPECT_EQ(prompts.Texts(),
              (QStringList{"Must have a valid Name",
                           "Duplicate - Course Name Already Defined\nEnter Another Course Name",
                           "ERROR Must Enter A Valid Name"}));
}

} // namespace
