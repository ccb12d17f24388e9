// Saves pictures of the Select Report dialog and of the ride lists over the generated ride log,
// on screen and as printed pages (PDF).
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "reports/ReportLauncher.h"
#include "reports/SelectReportDlg.h"
#include "tests/support/Screenshots.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

TEST(RideListScreenshots, SelectReportDialog) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "CRANKSHEET_SCREENSHOT_DIR is not set";
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    for (const bool allYears : {false, true}) {
        CSelectReportDlg dialog({QStringLiteral("Rider One Distances Report Kilometers"), allYears,
                                 5, CSelectReportDlg::kNoTime | CSelectReportDlg::kNoElevation, 0},
                                2026, app.MainFrame());
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(folder + (allYears ? QStringLiteral("/select-report-all-years.png")
                                              : QStringLiteral("/select-report.png")));
        dialog.reject();
    }
    app.ExitInstance();
}
