/*
 * Hooks the Service Intervals dialog into the program: a registered app command opens it for every
 * item and refreshes all windows after it saves, and EditItemIntervals opens it for one item and
 * page and returns whether it saved.
 */
#include "service/ServiceCommands.h"

#include "core/ProgramFrame.h"
#include "resources/Commands.h"
#include "service/ServiceIntervalsDlg.h"

namespace service {

void RegisterServiceCommands(IProgramFrame& frame) {
    frame.RegisterAppCommand(kCmdServiceIntervals, [&frame] {
        CServiceIntervalsDlg dialog(frame.Units(), frame.DialogParent());
        // The Service Due list and the status bar follow the intervals.
        if (dialog.Run())
            frame.RefreshAllWindows(false, false, true);
    });
}

bool EditItemIntervals(int itemType, int itemId, int page, const CUnitPrefs& units,
                       QWidget* parent) {
    CServiceIntervalsDlg dialog(units, parent, itemType, itemId, page);
    return dialog.Run();
}

} // namespace service
