// Cranksheet: the ride log, equipment tracker and report program.
#include "core/AppState.h"
#include "core/MainFrame.h"
#include "core/QtPrompts.h"
#include "core/RideEditState.h"
#include "core/UnitPrefs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cranksheet"));
    QApplication::setOrganizationName(QStringLiteral("Tallwyn"));

    CQtPrompts prompts;
    platform::SetPrompts(&prompts);

    CAppState appState;
    CUnitPrefs units;
    appState.LoadAllSettings(units);
    RideEditState().Clear();

    int code = 0;
    {
        CMainFrame frame(appState, units);
        frame.showMaximized();
        code = QApplication::exec();
    }
    appState.SaveAllSettings(units);
    platform::SetPrompts(nullptr);
    return code;
}
