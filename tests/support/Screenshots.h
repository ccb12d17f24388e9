#pragma once
// What the screenshot tests share: the folder they save their pictures in, and a program whose
// database holds the generated ride log (only for test programs that link the log generator).

#include "app/CranksheetApp.h"
#include "app/MainFrame.h"
#include "bench/RideLogGenerator.h"
#include "db/CurrentCyclist.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

// The folder named by CRANKSHEET_SCREENSHOT_DIR, made when missing; empty when the variable is not
// set (the test is then skipped).
inline QString ScreenshotFolder() {
    const QString folder = qEnvironmentVariable("CRANKSHEET_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

// Fills the started program's database with the generated ride log and makes its first cyclist
// the current one, as the frame then shows.
inline ::testing::AssertionResult FillWithGeneratedLog(CCranksheetApp& app,
                                                       const RideLogParams& params = {}) {
    CRideLogGenerator generator(params);
    QString error;
    if (!generator.Fill(QStringLiteral("ODBC;DSN=Cranksheet"), &error))
        return ::testing::AssertionFailure() << error.toStdString();
    app.AppState().SetCurCyclistID(1);
    if (!LookupCurCyclist(app.AppState()))
        return ::testing::AssertionFailure() << "the generated cyclist was not found";
    // The frame shows the new cyclist in its status bar, as after a change of cyclist.
    if (CMainFrame* frame = app.MainFrame())
        frame->RefreshAllWindows(true, true, true);
    return ::testing::AssertionSuccess();
}
