/*
 * Runs the Synchronize DB command and shows its progress. RunSyncCommand refuses while a ride is
 * edited and asks the user first. It then calls SynchronizeEquipment under a wait cursor, with a
 * callback that moves the matching bar of the progress dialog. Afterwards it reports the error
 * text or completion. RegisterSyncCommand binds this to the frame's command and refreshes the
 * windows only after a successful run.
 */
#include "equipment/SyncCommand.h"

#include "core/ProgramFrame.h"
#include "core/RideEditState.h"
#include "equipment/SyncEquipment.h"
#include "platform/Prompts.h"
#include "resources/Commands.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace equip {

namespace {

constexpr int kProgressDialog = 180;
constexpr int kCannotSyncWhileEditing = 10505;
constexpr int kSyncQuestion = 12011;

// The bars in the order of the passes, with their numbers and captions.
const struct {
    ItemType type;
    int id;
    const char* caption;
} kBars[] = {
    {kBike, 1252, "Bikes"}, {kFork, 1249, "Forks"},   {kCassette, 1253, "Cassettes"},
    {kTire, 1254, "Tires"}, {kWheel, 1255, "Wheels"},
};

} // namespace

CSyncProgressDlg::CSyncProgressDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kProgressDialog));
    setWindowTitle(QStringLiteral("Synchronize Utility Progress Dialog"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Synchronizing"), this), 0, 0, 1, 2);
    int row = 1;
    for (const auto& bar : kBars) {
        auto* progress = new QProgressBar(this);
        progress->setObjectName(QString::number(bar.id));
        // A range of 0..1 at 0 shows each bar empty until its type's first step.
        progress->setRange(0, 1);
        progress->setValue(0);
        progress->setMinimumWidth(260);
        auto* label = new QLabel(QLatin1String(bar.caption), this);
        label->setBuddy(progress);
        grid->addWidget(label, row, 0);
        grid->addWidget(progress, row++, 1);
        m_bars[bar.type] = progress;
    }
}

void CSyncProgressDlg::Step(ItemType type, int done, int total) {
    QProgressBar* bar = m_bars.at(type);
    // The max keeps the range from collapsing when `total` is 0.
    bar->setRange(0, std::max(total, 1));
    bar->setValue(done);
    // Paint the step; the user's input waits until the synchronization is over.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool RunSyncCommand(bool rideBeingEdited, QWidget* parent) {
    using namespace platform;
    if (rideBeingEdited) {
        ShowWarning(LoadString(kCannotSyncWhileEditing));
        return false;
    }
    if (MessageBox(LoadString(kSyncQuestion), QStringLiteral("Cranksheet Synchronize DB"),
                   MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    QString error;
    bool done = false;
    {
        CWaitCursor wait;
        CSyncProgressDlg progress(parent);
        progress.show();
        // Paints the dialog once before the long synchronization starts.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // An empty connection name is passed; each item row written calls Step for its type's bar.
        done = SynchronizeEquipment(
            QString(), [&progress](ItemType t, int n, int all) { progress.Step(t, n, all); },
            &error);
    }
    if (!done) {
        ShowError(QStringLiteral("The equipment totals could not be synchronized; none of them "
                                 "was changed.\n\n") +
                  error);
        return false;
    }
    ShowInformation(QStringLiteral("Synchronize Complete"));
    return true;
}

void RegisterSyncCommand(IProgramFrame& frame) {
    frame.RegisterAppCommand(kCmdSynchronize, [&frame] {
        // The ride edit state is read when the command fires, not when it is registered.
        if (RunSyncCommand(RideEditState().AddingOrEditing(), frame.DialogParent()))
            frame.RefreshAllWindows(false, false, true);
    });
}

} // namespace equip
