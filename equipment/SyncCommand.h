#pragma once
// The frame's command Synchronize DB (32864): refused while a ride is being added or edited
// (10505), confirmed by the user (12011), then every equipment total is set again from the rides
// in one transaction while the progress window (dialog 180, one bar per type) and the wait cursor
// show. "Synchronize Complete" comes only after the commit; a failure rolls everything back and
// shows one message with its reason.

#include "db/ItemTypes.h"

#include <QDialog>
#include <map>

class IProgramFrame;
class QProgressBar;

namespace equip {

// Dialog 180: "Synchronizing" and one bar per item type, moved one step per item row.
class CSyncProgressDlg final : public QDialog {
public:
    explicit CSyncProgressDlg(QWidget* parent = nullptr);
    void Step(ItemType type, int done, int total);
    QProgressBar* Bar(ItemType type) const { return m_bars.at(type); }

private:
    std::map<ItemType, QProgressBar*> m_bars;
};

// Runs the command; true when the totals were synchronized and committed.
bool RunSyncCommand(bool rideBeingEdited, QWidget* parent);

void RegisterSyncCommand(IProgramFrame& frame);

} // namespace equip
