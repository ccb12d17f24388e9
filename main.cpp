// Cranksheet: the ride log, equipment tracker and report program.
#include "app/CommandLine.h"
#include "app/CranksheetApp.h"
#include "app/QtPrompts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    SetProgramIdentity();
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
    QApplication app(argc, argv);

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
