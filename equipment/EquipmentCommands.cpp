/*
 * Registers one command per equipment type; each opens that type's setup list modally with
 * RunEquipmentEditor as its editor, then refreshes every window once the list closes.
 */
#include "equipment/EquipmentCommands.h"

#include "core/ProgramFrame.h"
#include "equipment/EquipEditorDlg.h"
#include "equipment/EquipSetupDefs.h"
#include "forms/SetupListDlg.h"
#include "resources/Commands.h"

using namespace equip;

void RegisterEquipmentCommands(IProgramFrame& frame) {
    const std::pair<int, ItemType> commands[] = {
        {kCmdSetupBikes, kBike},   {kCmdSetupForks, kFork}, {kCmdSetupCassettes, kCassette},
        {kCmdSetupWheels, kWheel}, {kCmdSetupTires, kTire},
    };
    for (const auto& [id, type] : commands) {
        // The frame is captured by reference and must outlive its commands; the type is captured
        // by value, one per loop pass.
        frame.RegisterAppCommand(id, [&frame, type] {
            CSetupListDlg dlg(EquipmentList(type), frame.AppState(), frame.Units(), {},
                              frame.DialogParent());
            dlg.SetEditor([&frame, type](const QStringList& listed, QWidget* parent) {
                return RunEquipmentEditor(type, frame.AppState(), frame.Units(), listed, parent);
            });
            dlg.exec();
            // The refresh runs after any way of closing the list, even with nothing changed.
            frame.RefreshAllWindows(false, true, true);
        });
    }
}
