// Message boxes as a user meets them in the running program, each with the icon of its kind:
// what was done is information, a refused entry or command a warning, a choice a question and a
// failure an error.
#include "app/CranksheetApp.h"
#include "app/FeatureWindows.h"
#include "platform/RegistryKey.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace driver;
using namespace ride;
using platform::MsgButtons;
using platform::MsgIcon;

// A cyclist added through the setup list with a quote typed at the end of the name.
void AddCyclistTypingAQuote(CMainFrame& frame) {
    WhenShown(kSetupCyclistsDlg, [](QDialog& list) {
        WhenShown(kEditCyclistDlg, [](QDialog& edit) {
            TypeInto(edit, kListName, QStringLiteral("Ann'"));
            Click(edit, kOk);
        });
        Click(list, kListAdd);
        Click(list, kClose);
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdSetupCyclists));
}

} // namespace

TEST(MessageKinds, EachMessageShowsTheIconOfItsKind) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    {
        CCranksheetApp app;
        CCranksheetApp::Options options = TestAppOptions();
        options.backupReminder = true;
        ASSERT_TRUE(app.InitInstance(options));
        CMainFrame& frame = *app.MainFrame();
        AddCyclistTypingAQuote(frame);
        ChooseCyclist(frame, QStringLiteral("Ann"));
        // The calendar's Edit Ride on a day without rides.
        CChildFrame* window = OpenRideEditor(frame, 12142026, RideAction::Edit);
        ASSERT_NE(window, nullptr);
        auto* editor = dynamic_cast<CCranksheetView*>(window->View());
        ASSERT_NE(editor, nullptr);
        ClickButton(*editor, kAddNewButton);
        EXPECT_FALSE(frame.Router().Execute(kCmdSetupCyclists)); // refused while adding
        TypeDistanceAndSave(*editor, QStringLiteral("25"));
        prompts.answers.push_back(platform::MsgResult::No); // no backup now
        app.ExitInstance();
    }
    QString folder;
    ASSERT_TRUE(CRegistryKey().InstallFolder(folder));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Cranksheet.mdb")));
    {
        CCranksheetApp app;
        ASSERT_TRUE(app.InitInstance(TestAppOptions()));
        CAppState::SetLastBackup(99999999);
        app.ExitInstance();
    }

    const struct {
        const char* start; // of the message's text
        MsgIcon icon;
        MsgButtons buttons;
    } expected[] = {
        {"(') Is an Invalid Character", MsgIcon::Warning, MsgButtons::Ok},
        {"Changes Saved", MsgIcon::Information, MsgButtons::Ok},
        {"No Rides exist on this day to Edit!", MsgIcon::Warning, MsgButtons::Ok},
        {"Cannot Configure System", MsgIcon::Warning, MsgButtons::Ok},
        {"The Cranksheet Database has not been backed up", MsgIcon::Question, MsgButtons::YesNo},
        {"Cranksheet.mdb File Is Missing", MsgIcon::Error, MsgButtons::Ok},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.start);
        const auto shown =
            std::find_if(prompts.messages.begin(), prompts.messages.end(),
                         [&](const auto& m) { return m.text.startsWith(QLatin1String(e.start)); });
        ASSERT_NE(shown, prompts.messages.end()) << prompts.Texts().join(" | ").toStdString();
        EXPECT_EQ(shown->icon, e.icon);
        EXPECT_EQ(shown->buttons, e.buttons);
    }
}
