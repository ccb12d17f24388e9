// What the user types and chooses in the running program's shell: the Edit menu on the focused
// text field, every year prompt, and the current cyclist named alike in every window while
// cyclists are added and renamed.
#include "app/CranksheetApp.h"
#include "app/FeatureWindows.h"
#include "rides/CranksheetPropSht.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

using namespace driver;
const QDate kToday(2026, 12, 14);
constexpr int kTodayNumber = 12142026;

class ShellInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance(TestAppOptions()));
        frame = app.MainFrame();
        frame->show();
    }
    // The main window as the active one again, as after the user clicks into it.
    void Activate() {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    void TearDown() override { app.ExitInstance(); }

    // Which of Undo, Cut, Copy and Paste the Edit menu offers now, as it shows them.
    QString EditMenu() {
        frame->UpdateCommandUI();
        QString offered;
        for (auto [id, letter] : {std::pair{kCmdUndo, 'U'}, std::pair{kCmdCut, 'X'},
                                  std::pair{kCmdCopy, 'C'}, std::pair{kCmdPaste, 'V'}})
            offered += frame->Action(id)->isEnabled() ? QChar::fromLatin1(letter) : u'-';
        return offered;
    }
    void Choose(int id) { frame->Action(id)->trigger(); }
    // Setup Cyclists, Edit on the cyclist of that name, a new name typed and OK.
    void RenameCyclist(const QString& from, const QString& to) {
        WhenShown(kSetupCyclistsDlg, [from, to](QDialog& list) {
            auto* combo = Control<QComboBox>(list, kCyclistCombo);
            combo->setCurrentIndex(combo->findText(from));
            WhenShown(kEditCyclistDlg, [to](QDialog& edit) {
                TypeInto(edit, kListName, to);
                Click(edit, kOk);
            });
            Click(list, 1039);
            Click(list, kClose);
        });
        ASSERT_TRUE(frame->Router().Execute(kCmdSetupCyclists));
    }
    // The status bar's pane that names the current cyclist.
    QString CyclistPane() {
        for (QLabel* pane : frame->statusBar()->findChildren<QLabel*>())
            if (pane->text().startsWith(QStringLiteral("Cyclist")) ||
                pane->text() == QStringLiteral("No cyclist"))
                return pane->text();
        return QStringLiteral("no pane");
    }

    TempEnvironment env;
    ScriptedPrompts prompts;
    FixedClock clock{QDateTime(kToday, QTime(9, 0))};
    CCranksheetApp app;
    CMainFrame* frame = nullptr;
};

// Presses the OK button of a year prompt (OK) or of the Select Report dialog (View Report).
void PressOk(QDialog& dialog) {
    if (auto* view = dialog.findChild<QPushButton*>(QStringLiteral("1")))
        return QTest::mouseClick(view, Qt::LeftButton);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

TEST_F(ShellInputTest, TheEditMenuActsOnTheFocusedTextField) {
    // The calendar has no text field: nothing to undo, cut, copy or paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    EXPECT_EQ(EditMenu(), QStringLiteral("----"));

    AddCyclist(*frame, QStringLiteral("Ann"));
    ChooseCyclist(*frame, QStringLiteral("Ann"));
    CChildFrame* window = OpenRideEditor(*frame, kTodayNumber, RideAction::Add);
    ASSERT_NE(window, nullptr);
    auto* editor = dynamic_cast<CCranksheetView*>(window->View());
    ASSERT_NE(editor, nullptr);
    auto* distance = editor->findChild<QLineEdit*>(QString::number(ride::kDistance));
    ASSERT_NE(distance, nullptr);
    Activate();
    distance->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), distance);
    distance->selectAll();
    QTest::keyClicks(distance, QStringLiteral("25"));
    EXPECT_EQ(EditMenu(), QStringLiteral("U--V")); // typed, nothing selected, text to paste

    // Copy, then cut the selection, paste it back and undo the paste.
    distance->selectAll();
    EXPECT_EQ(EditMenu(), QStringLiteral("UXCV"));
    Choose(kCmdCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("25"));
    QGuiApplication::clipboard()->setText(QStringLiteral("31"));
    Choose(kCmdCut);
    EXPECT_EQ(distance->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("25"));
    Choose(kCmdPaste);
    Choose(kCmdPaste);
    EXPECT_EQ(distance->text(), QStringLiteral("2525"));
    Choose(kCmdUndo);
    EXPECT_EQ(distance->text(), QStringLiteral("25"));

    // The notes are a text box of their own.
    auto* notes = editor->findChild<QPlainTextEdit*>(QString::number(ride::kNotesText));
    ASSERT_NE(notes, nullptr);
    for (int page = 0; page < editor->Sheet().count(); ++page)
        if (editor->Sheet().widget(page)->isAncestorOf(notes))
            editor->Sheet().setCurrentIndex(page);
    notes->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(notes, QStringLiteral("Headwind"));
    notes->selectAll();
    EXPECT_EQ(EditMenu(), QStringLiteral("UXCV"));
    Choose(kCmdCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Headwind"));

    // A read-only field offers Copy only.
    auto* cyclist = editor->findChild<QLineEdit*>(QString::number(ride::kCyclistName));
    ASSERT_NE(cyclist, nullptr);
    ASSERT_TRUE(cyclist->isReadOnly());
    cyclist->setFocus(Qt::MouseFocusReason);
    cyclist->selectAll();
    ASSERT_EQ(QApplication::focusWidget(), cyclist);
    EXPECT_EQ(EditMenu(), QStringLiteral("--C-"));
}

// Every year prompt takes only a whole year from 1 to 9999, with one message, and stays open on
// the year typed to be corrected.
TEST_F(ShellInputTest, EveryYearPromptTakesOnlyAWholeYear) {
    AddCyclist(*frame, QStringLiteral("Ann"));
    ChooseCyclist(*frame, QStringLiteral("Ann"));
    const struct {
        int command;
        int dialog;
        int yearField;
    } yearPrompts[] = {
        {kCmdStatsYear, 142, 1130},       {kCmdRidesForYear, 142, 1130},
        {kCmdTemperaturePlot, 142, 1130}, {kCmdBikeStatsYtd, 192, 1219},
        {kCmdMonthStatsYtd, 192, 1219},   {kCmdDistancesYtdMiles, 192, 1219},
    };
    for (const auto& p : yearPrompts) {
        SCOPED_TRACE(p.command);
        QStringList refused;
        WhenShown(p.dialog, [&](QDialog& dialog) {
            for (const char* text : {"20x6", "0", "10000", "-2026", "2026.0"}) {
                prompts.messages.clear();
                TypeInto(dialog, p.yearField, QString::fromLatin1(text));
                PressOk(dialog);
                if (dialog.isVisible() &&
                    prompts.Texts() == QStringList{"Please enter a year from 1 to 9999."})
                    refused << QString::fromLatin1(text);
            }
            TypeInto(dialog, p.yearField, QStringLiteral("2026"));
            PressOk(dialog);
        });
        const qsizetype before = frame->Documents().OpenWindows().size();
        ASSERT_TRUE(frame->Router().Execute(p.command));
        EXPECT_EQ(refused, (QStringList{"20x6", "0", "10000", "-2026", "2026.0"}));
        EXPECT_EQ(frame->Documents().OpenWindows().size(), before + 1);
    }
}

// Adding or editing a cyclist in setup leaves the current cyclist current, and every window keeps
// naming that one; renaming the current cyclist renames it everywhere.
TEST_F(ShellInputTest, EveryWindowNamesTheOneCurrentCyclist) {
    AddCyclist(*frame, QStringLiteral("Ann"));
    ChooseCyclist(*frame, QStringLiteral("Ann"));
    CCalendarView* calendar = Calendar(*frame);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->CalendarDoc().CyclistName(), QStringLiteral("Ann"));
    EXPECT_EQ(CyclistPane(), QStringLiteral("Cyclist: Ann"));

    AddCyclist(*frame, QStringLiteral("Bob"));
    EXPECT_EQ(app.AppState().CurCyclistID(), 100);
    EXPECT_EQ(app.AppState().CurCyclistName(), QStringLiteral("Ann"));
    EXPECT_EQ(calendar->CalendarDoc().CyclistName(), QStringLiteral("Ann"));
    EXPECT_EQ(CyclistPane(), QStringLiteral("Cyclist: Ann"));

    // Edit another cyclist: still Ann everywhere.
    RenameCyclist(QStringLiteral("Bob"), QStringLiteral("Robert"));
    EXPECT_EQ(calendar->CalendarDoc().CyclistName(), QStringLiteral("Ann"));
    EXPECT_EQ(CyclistPane(), QStringLiteral("Cyclist: Ann"));

    // Rename Ann herself: the new name shows at once.
    RenameCyclist(QStringLiteral("Ann"), QStringLiteral("Anna"));
    EXPECT_EQ(app.AppState().CurCyclistID(), 100);
    EXPECT_EQ(calendar->CalendarDoc().CyclistName(), QStringLiteral("Anna"));
    EXPECT_EQ(CyclistPane(), QStringLiteral("Cyclist: Anna"));
}
