// The command Synchronize DB from the frame: refused while a ride is edited, asked first, run
// under its progress window and the wait cursor, and "Synchronize Complete" only after the
// commit; a failure shows one message with its reason and changes nothing.
#include "tests/equipment/EquipFixture.h"
#include "tests/support/Screenshots.h"

#include "app/MainFrame.h"
#include "core/RideEditState.h"
#include "equipment/SyncCommand.h"
#include "resources/Commands.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

using namespace equip;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// SetUp registers the command on a new frame. It adds bike 100, in use from 7012003, and one
// 20.5-mile ride on 4 July 2003, so a run that commits sets BikeDistance to 20.5.
class SyncCommandTest : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        frame = std::make_unique<CMainFrame>(state, units);
        RegisterSyncCommand(*frame);
        AddItem(kBike, 100, QStringLiteral("Road"), {{"BikeInUseDate", 7012003}});
        AddRide(2003070401, {{"BikeID", 100}, {"Distance", 20.5}, {"RidingTime", 5400}});
    }
    void TearDown() override {
        // The frame is destroyed before the base fixture tears down.
        frame.reset();
        EquipFixture::TearDown();
    }
    // A value of 0.0 here means no synchronization took effect.
    double BikeMiles() { return Value(kBike, 100, QStringLiteral("BikeDistance")).toDouble(); }

    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(SyncCommandTest, RefusedWhileARideIsEditedAndStoppedByNo) {
    // Execute returns true even when it refuses, because the command was still handled. The
    // refusal is the first message.
    RideEditState().SetEditing(true);
    EXPECT_TRUE(frame->Router().Execute(kCmdSynchronize));
    RideEditState().Clear();
    // The confirmation prompt takes this queued No. Work stops before the wait cursor appears, so
    // the bike's miles stay 0.
    prompts.answers.push_back(MsgResult::No);
    EXPECT_TRUE(frame->Router().Execute(kCmdSynchronize));

    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Cannot Synchronize Database while Editing a ride."));
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Cranksheet"));
    // The question's text comes from string resource 12011.
    EXPECT_EQ(prompts.messages[1].text, LoadString(12011));
    EXPECT_TRUE(prompts.messages[1].text.startsWith(
        QStringLiteral("You are about to start the process for synchronizing")));
    EXPECT_EQ(prompts.messages[1].caption, QStringLiteral("Cranksheet Synchronize DB"));
    EXPECT_EQ(prompts.messages[1].icon, MsgIcon::Question);
    EXPECT_EQ(prompts.messages[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(prompts.waitCursorShown, 0);
    EXPECT_EQ(BikeMiles(), 0.0);
}

TEST_F(SyncCommandTest, YesRunsUnderTheProgressWindowAndTheWaitCursor) {
    // Looks at the screen while the synchronization paints its progress.
    QStringList seen;
    int cursorDepth = 0;
    // The single-shot, zero-delay timer fires only once the event loop runs, which happens during
    // the synchronization. It records the visible top-level window named "180" (its title, labels
    // and bar names) and the wait-cursor depth at that moment.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("180") && w->isVisible()) {
                seen << w->windowTitle();
                for (auto* label : w->findChildren<QLabel*>())
                    seen << label->text();
                for (auto* bar : w->findChildren<QProgressBar*>())
                    seen << bar->objectName();
            }
        cursorDepth = prompts.waitCursorDepth;
    });
    look.start(0);
    prompts.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(frame->Router().Execute(kCmdSynchronize));

    // The list holds the title, then the labels, then each progress bar's object name in child
    // order.
    EXPECT_EQ(seen, QStringList({"Synchronize Utility Progress Dialog", "Synchronizing", "Bikes",
                                 "Forks", "Cassettes", "Tires", "Wheels", "1252", "1249", "1253",
                                 "1254", "1255"}));
    // A depth of 1 during the run and 0 afterwards shows the cursor was pushed once and popped
    // once.
    EXPECT_EQ(cursorDepth, 1);
    EXPECT_EQ(prompts.waitCursorDepth, 0);
    // The second message, "Synchronize Complete", appears only after the commit; the new 20.5
    // miles confirm the write.
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1].text, QStringLiteral("Synchronize Complete"));
    EXPECT_EQ(prompts.messages[1].icon, MsgIcon::Information);
    EXPECT_EQ(BikeMiles(), 20.5);
}

TEST_F(SyncCommandTest, AFailureShowsItsReasonOnceAndChangesNothing) {
    // The trigger aborts every update on Bikes with its own text. The single error message must
    // carry that text, the cursor must be released and the miles must stay 0.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Bikes "
                        "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    prompts.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(frame->Router().Execute(kCmdSynchronize));
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].text.contains(QStringLiteral("the disk is full")))
        << prompts.messages[1].text.toStdString();
    EXPECT_EQ(prompts.messages[1].icon, MsgIcon::Error);
    EXPECT_EQ(prompts.waitCursorDepth, 0);
    EXPECT_EQ(BikeMiles(), 0.0);
}

TEST_F(SyncCommandTest, EachBarFollowsTheRowsOfItsType) {
    CSyncProgressDlg dialog;
    // Step sets one type's bar: here the value is 3 and the maximum is 40. The other bars keep
    // their values.
    dialog.Step(kWheel, 3, 40);
    EXPECT_EQ(dialog.Bar(kWheel)->maximum(), 40);
    EXPECT_EQ(dialog.Bar(kWheel)->value(), 3);
    EXPECT_EQ(dialog.Bar(kBike)->value(), 0);
}

// A picture of the progress window part way through, for a developer to look at: set
// CRANKSHEET_SCREENSHOT_DIR to a folder (sync-progress-180.png); skipped without it.
using SyncProgressScreenshots = ScreenshotSuite<EquipFixture>;

TEST_F(SyncProgressScreenshots, PartWayThrough) {
    // Bikes and forks are full and cassettes stand at 7 of 20. The file goes to the folder the
    // suite provides.
    CSyncProgressDlg dialog;
    dialog.Step(kBike, 20, 20);
    dialog.Step(kFork, 10, 10);
    dialog.Step(kCassette, 7, 20);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/sync-progress-180.png")));
}
