/*
 * Registers the frame's setup commands, each of which runs a modal dialog. Five of them share
 * showList, which opens the setup-list dialog for one list definition; one opens the
 * current-cyclist dialog and one opens the configuration sheet. Every dialog gets a refresh
 * callback that repaints all windows, and the sheet's own callback passes its retitle flag as the
 * first argument.
 */
#include "setup/SetupCommands.h"

#include "core/ProgramFrame.h"
#include "forms/SetupListDlg.h"
#include "resources/Commands.h"
#include "setup/ConfigurePropSheet.h"
#include "setup/CurCyclistDlg.h"
#include "setup/SetupLists.h"

void RegisterSetupCommands(IProgramFrame& frame) {
    // Captures the frame by reference, as every command here does, so the frame must outlive the
    // registered commands.
    auto refresh = [&frame] { frame.RefreshAllWindows(false, true, true); };
    auto showList = [&frame, refresh](const setup::ListDef& def) {
        CSetupListDlg dlg(def, frame.AppState(), frame.Units(), refresh, frame.DialogParent());
        dlg.exec();
    };
    frame.RegisterAppCommand(kCmdSetupCourses, [showList] { showList(setup::CourseList()); });
    frame.RegisterAppCommand(kCmdSetupCyclists, [showList] { showList(setup::CyclistList()); });
    frame.RegisterAppCommand(kCmdSetupRideTypes, [showList] { showList(setup::RideTypeList()); });
    frame.RegisterAppCommand(kCmdSetupDifficultyTypes,
                             [showList] { showList(setup::DifficultyList()); });
    frame.RegisterAppCommand(kCmdSetupWeatherTypes, [showList] { showList(setup::WeatherList()); });
    frame.RegisterAppCommand(kCmdChangeCyclist, [&frame, refresh] {
        CCurCyclistDlg dlg(frame.AppState(), refresh, frame.DialogParent());
        dlg.exec();
    });
    frame.RegisterAppCommand(kCmdSystemSetup, [&frame] {
        CConfigurePropSheet sheet(
            frame.AppState(), frame.Units(),
            [&frame](bool retitle) { frame.RefreshAllWindows(retitle, true, true); },
            frame.DialogParent());
        sheet.exec();
    });
}
