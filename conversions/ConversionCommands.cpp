#include "conversions/ConversionCommands.h"

#include "conversions/ConvertDlg.h"
#include "core/ProgramFrame.h"

// Registers one app command per conversion dialog; each run opens a new modal dialog over the
// shared service, which may be null.
void RegisterConversionCommands(IProgramFrame& frame, IUnitUtilsObj* service) {
    for (const conversions::SConversionDialogDef& def : conversions::ConversionDialogs())
        frame.RegisterAppCommand(def.command, [&frame, &def, service] {
            CConvertDlg dlg(def, service, frame.DialogParent());
            dlg.exec();
        });
}
