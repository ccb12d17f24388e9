// Saves pictures of the lifetime rider statistics over a generated ride log, for a developer to
// look at: set CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. The program's window with
// the report is saved as rider-stats-screen.png and the printed report as rider-stats.pdf.
// Without the variable the test is skipped.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "bench/RideLogGenerator.h"
#include "db/CurrentCyclist.h"
#include "reports/tables/RiderStatsView.h"
#include "resources/Commands.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <gtest/gtest.h>

using RiderStatsScreenshots = ProgramScreenshots;

TEST_F(RiderStatsScreenshots, LifetimeReportOnScreenAndOnPaper) {
    ASSERT_TRUE(FillWithGeneratedLog(app));

    CMainFrame* frame = app.MainFrame();
    frame->resize(1280, 800);
    frame->WindowArea().closeAllSubWindows();
    ASSERT_TRUE(frame->Router().Execute(kCmdStatsLifetime));
    QApplication::processEvents();
    frame->grab().save(folder + QStringLiteral("/rider-stats-screen.png"));
    auto* view = dynamic_cast<CRiderStatsView*>(frame->Documents().OpenWindows().last()->View());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->PrintToPdf(folder + QStringLiteral("/rider-stats.pdf")));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}
