#pragma once
// What the screenshot suites share: the folder they save their pictures in, the fixture that skips
// them without one and starts the program, and a program whose database holds the generated ride
// log (only for test programs that link the log generator).

#include "app/CranksheetApp.h"
#include "app/MainFrame.h"
#include "bench/RideLogGenerator.h"
#include "db/CurrentCyclist.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QDateTime>
#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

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

// A screenshot suite over the fixture `Base`: a case runs only when CRANKSHEET_SCREENSHOT_DIR names
// a folder, `folder`, and the base is set up (and torn down) only for a case that runs.
template <typename Base = ::testing::Test> class ScreenshotSuite : public Base {
protected:
    using Base::Base;
    void SetUp() override {
        folder = ScreenshotFolder();
        if (folder.isEmpty())
            GTEST_SKIP() << "CRANKSHEET_SCREENSHOT_DIR is not set";
        Base::SetUp();
    }
    void TearDown() override {
        if (!folder.isEmpty())
            Base::TearDown();
    }

    QString folder;
};

// The whole program in a temporary environment with scripted prompts, started before the case and
// ended after it; a valid `now` fixes its clock from before the start.
class StartedProgram : public ::testing::Test {
protected:
    explicit StartedProgram(const QDateTime& now = {})
        : clock(now.isValid() ? std::make_unique<FixedClock>(now) : nullptr) {}
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance(TestAppOptions()));
        started = true;
    }
    void TearDown() override {
        if (started)
            app.ExitInstance();
    }

    TempEnvironment env;
    ScriptedPrompts prompts;
    std::unique_ptr<FixedClock> clock;
    CCranksheetApp app;
    bool started = false;
};

using ProgramScreenshots = ScreenshotSuite<StartedProgram>;

// The same with the program's today fixed at 9:00 on that day.
template <int year, int month, int day> class ProgramScreenshotsOn : public ProgramScreenshots {
protected:
    ProgramScreenshotsOn() : ProgramScreenshots(QDateTime(QDate(year, month, day), QTime(9, 0))) {}
};
