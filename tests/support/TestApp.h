#pragma once
// The options of the program started inside a test: the servers and upgrade scripts of the build,
// no pauses and no backup offered on the way out.

#include "app/CranksheetApp.h"

inline CCranksheetApp::Options TestAppOptions() {
    CCranksheetApp::Options options;
    options.programFolder = QStringLiteral(CRANKSHEET_BIN_DIR);
    options.splashPauseMs = 0;
    options.upgradePauseMs = 0;
    options.backupReminder = false;
    return options;
}
