// Saves pictures of the main window with several document windows over a generated ride log, for
// a developer to look at: set CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. At the main
// window's first size and at 1024x768 it saves a report opened over a maximized calendar
// (maximized-<size>.png), the calendar, report and ride editor cascaded (cascaded-<size>.png) and
// tiled (tiled-<size>.png). Without the variable the test is skipped.
#include "app/CranksheetApp.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "bench/RideLogGenerator.h"
#include "db/CurrentCyclist.h"
#include "resources/Commands.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using WindowScreenshots = ProgramScreenshotsOn<2024, 6, 15>; // today, from before the start

TEST_F(WindowScreenshots, MaximizedCascadedAndTiled) {
    ASSERT_TRUE(FillWithGeneratedLog(app));

    CMainFrame* frame = app.MainFrame();
    auto save = [&](const QString& name, const QSize& size) {
        QApplication::processEvents();
        frame->grab().save(
            folder +
            QStringLiteral("/%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
    };
    for (const QSize& size : {frame->size(), QSize(1024, 768)}) {
        frame->resize(size);
        frame->WindowArea().closeAllSubWindows();
        ASSERT_NE(frame->OpenDocument(QStringLiteral("CCalendarView")), nullptr);
        frame->WindowArea().currentSubWindow()->showMaximized();
        ASSERT_TRUE(frame->Router().Execute(kCmdStatsLifetime));
        save(QStringLiteral("maximized"), size);
        frame->OpenRideEditor(6152024, RideAction::None);
        ASSERT_TRUE(frame->Router().Execute(kCmdWindowCascade));
        save(QStringLiteral("cascaded"), size);
        ASSERT_TRUE(frame->Router().Execute(kCmdWindowTile));
        save(QStringLiteral("tiled"), size);
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
    CAppState::SetLastBackup(99999999);
}
