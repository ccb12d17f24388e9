// Cranksheet: the ride log, equipment tracker and report program.
#include "app/CranksheetApp.h"
#include "app/QtPrompts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cranksheet"));
    QApplication::setOrganizationName(QStringLiteral("Tallwyn"));

    CQtPrompts prompts;
    platform::SetPrompts(&prompts);

    int code = 1;
    {
        CCranksheetApp cranksheet;
        if (cranksheet.InitInstance({})) {
            QApplication::exec();
            code = cranksheet.ExitInstance();
        }
    }
    platform::SetPrompts(nullptr);
    return code;
}
