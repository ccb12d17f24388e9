// The Page SetUp dialog: margins shown and typed in the page-margin unit, stored in inches,
// untouched margins kept exactly, and texts that are not numbers refused.
#include "reports/page/PageSetupDlg.h"
#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "tests/support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PageSetupDlgTest : public ::testing::Test {
protected:
    // Looks up the edit whose object name is the numeric control id; when none exists the failure
    // is recorded with the id, but null is still returned to the caller.
    QLineEdit* Field(CPageSetupDlg& dlg, int id) {
        auto* edit = dlg.findChild<QLineEdit*>(QString::number(id));
        EXPECT_NE(edit, nullptr) << id;
        return edit;
    }
    // Clearing first and then sending key clicks makes the text arrive as typed input, the way a
    // user enters it.
    void Type(CPageSetupDlg& dlg, int id, const QString& text) {
        QLineEdit* edit = Field(dlg, id);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    ScriptedPrompts prompts;
    CAppState state;
    CUnitPrefs units;
};

TEST_F(PageSetupDlgTest, MillimetresAreShownAndStoredAsInches) {
    ASSERT_TRUE(units.SetUnitCode(kUnitPageMargins, 1035));
    // Shown in millimetres as inches times 25.4: 0.5 gives 12.7, 0.75 gives 19.05 and 2.0 gives
    // 50.8.
    state.PageMargins() = {0.5, 0.75, 0.5, 2.0};
    CPageSetupDlg dlg(state, units);
    EXPECT_EQ(dlg.objectName(), QStringLiteral("143"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Page SetUp"));
    // The ids 1132 to 1135 hold top, bottom, left and right, in the order the margin aggregate is
    // filled above.
    const std::pair<int, const char*> shown[] = {
        {1132, "12.7"}, {1133, "19.05"}, {1134, "12.7"}, {1135, "50.8"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(Field(dlg, id)->text(), QString::fromLatin1(text)) << id;
    // The four fields after the margins are read-only unit labels, and each shows the unit chosen
    // for page margins.
    for (int id = 1136; id <= 1139; ++id) {
        EXPECT_EQ(Field(dlg, id)->text(), QStringLiteral("mm")) << id;
        EXPECT_TRUE(Field(dlg, id)->isReadOnly()) << id;
    }

    Type(dlg, 1134, QStringLiteral("25.4"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Typed millimetres are multiplied by 0.039370078 rather than divided by 25.4, so 25.4 mm is
    // stored as 0.99999998 inches and not as exactly 1.
    EXPECT_DOUBLE_EQ(state.PageMargins().left, 25.4 * 0.039370078); // just under one inch
    EXPECT_LT(state.PageMargins().left, 1.0);
    // Margins not typed into keep their stored inches exactly.
    EXPECT_EQ(state.PageMargins().top, 0.5);
    EXPECT_EQ(state.PageMargins().right, 2.0);
}

TEST_F(PageSetupDlgTest, InchesAndUntouchedMarginsKeepTheirStoredValue) {
    // This top margin shows as "25.4" in millimetres, so re-reading the shown text on accept would
    // store exactly 1.0 inch instead of this value.
    const double underOneInch = 25.4 * 0.039370078;
    state.PageMargins() = {underOneInch, 0.5, 0.5, 0.5};
    {
        ASSERT_TRUE(units.SetUnitCode(kUnitPageMargins, 1035));
        CPageSetupDlg dlg(state, units);
        EXPECT_EQ(Field(dlg, 1132)->text(), QStringLiteral("25.4"));
        dlg.accept();
        EXPECT_EQ(state.PageMargins().top, underOneInch); // not rounded through the display
    }
    // With this unit code the labels read "in", and inches are shown and stored without
    // conversion.
    ASSERT_TRUE(units.SetUnitCode(kUnitPageMargins, 1034));
    CPageSetupDlg dlg(state, units);
    EXPECT_EQ(Field(dlg, 1136)->text(), QStringLiteral("in"));
    EXPECT_EQ(Field(dlg, 1133)->text(), QStringLiteral("0.5"));
    // Blanks around the number are accepted, and 1.25 is stored as given.
    Type(dlg, 1133, QStringLiteral(" 1.25 "));
    dlg.accept();
    EXPECT_EQ(state.PageMargins().bottom, 1.25);
    EXPECT_EQ(state.PageMargins().top, underOneInch);
}

TEST_F(PageSetupDlgTest, TextThatIsNotANumberIsRefusedAndTheDialogStaysOpen) {
    // The list covers an empty text, a second decimal point, a comma as the decimal sign, nan, inf
    // and 1e999, which is too large for a double.
    const char* refused[] = {"abc", "", "1.2.3", "12,7", "nan", "inf", "1e999"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        prompts.messages.clear();
        // The margins are reset on each pass so a value kept by an earlier pass cannot make this
        // one look right.
        state.PageMargins() = {};
        CPageSetupDlg dlg(state, units);
        // The dialog is shown so that its visibility after accept can be checked.
        dlg.show();
        Type(dlg, 1132, QStringLiteral("2")); // a good value before the bad one is not kept
        Type(dlg, 1133, QString::fromLatin1(text));
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // Each refused text gives exactly one message.
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Please enter a number."));
        // The refused text is left selected in its field.
        EXPECT_EQ(Field(dlg, 1133)->selectedText(), QString::fromLatin1(text));
        EXPECT_EQ(state.PageMargins().top, 0.5);
        EXPECT_EQ(state.PageMargins().bottom, 0.5);
    }
}

TEST_F(PageSetupDlgTest, CancelChangesNothing) {
    CPageSetupDlg dlg(state, units);
    Type(dlg, 1135, QStringLiteral("3"));
    // Rejecting drops the typed 3, so the right margin keeps its default.
    dlg.reject();
    EXPECT_EQ(state.PageMargins().right, 0.5);
}

} // namespace
