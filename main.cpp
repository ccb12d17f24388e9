// Cranksheet: the ride log, equipment tracker and report program.
#include "app/CommandLine.h"
#include "app/CranksheetApp.h"
#include "app/QtPrompts.h"
#include "core/StartupTiming.h"

#include <QApplication>

// The command line is answered before any QApplication exists, and a choice carrying an exit code
// ends the program there.
int main(int argc, char* argv[]) {
    SetProgramIdentity();
    const CommandLineChoice choice = AnswerCommandLine(argc, argv);
    if (choice.exitCode)
        return *choice.exitCode;
    CStartupTiming timing(choice.timing);
    QApplication app(argc, argv);
    timing.Mark("application object");

    CQtPrompts prompts;
    platform::SetPrompts(&prompts);

    // The code stays 1 when InitInstance fails, in which case the event loop never runs.
    int code = 1;
    {
        // Scoped so that the application object is destroyed before the prompts are unregistered,
        // while prompts is still alive.
        CCranksheetApp cranksheet;
        CCranksheetApp::Options options;
        options.timing = &timing;
        if (cranksheet.InitInstance(options)) {
            QApplication::exec();
            code = cranksheet.ExitInstance();
        }
    }
    platform::SetPrompts(nullptr);
    return code;
}
