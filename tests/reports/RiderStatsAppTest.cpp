// The rider statistics in the running program: the application registers both document types
// and the three commands, and a report opened from the Reports menu reads the program's database.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "core/DateTimeUtil.h"
#include "db/Tables.h"
#include "reports/tables/RiderStatsDoc.h"
#include "reports/tables/RiderStatsView.h"
#include "resources/Commands.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

TEST(RiderStatsApp, ReportsMenuOpensTheLifetimeReportOverTheProgramsDatabase) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    // Both stats view types must be found among the frame's document types and be registered.
    for (const char* view : {"CStatsLifetimeView", "CStatsYearView"}) {
        CDocumentTemplate* type = frame.Documents().FindType(QString::fromLatin1(view));
        ASSERT_NE(type, nullptr) << view;
        EXPECT_TRUE(frame.Documents().IsRegistered(*type)) << view;
    }
    // All three stats commands are enabled as soon as the application has started.
    for (int command : {kCmdStatsLifetime, kCmdStatsYear, kCmdStatsMonth})
        EXPECT_TRUE(frame.Router().IsEnabled(command)) << command;

    {
        // One ride is written straight into the program's database through a recordset scoped to
        // this block, before any report reads it.
        CCranksheetSet rides;
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID = 0")));
        ASSERT_TRUE(rides.AddNew());
        rides.SetLong("ID", static_cast<qint32>(CDateTimeUtil::RideIdFromParts(20040502, 1)));
        rides.SetLong("CyclistID", 1);
        rides.SetLong("StartDate", 5022004);
        rides.SetDouble("Distance", 12.5);
        ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written)
            << rides.LastError().toStdString();
    }
    // The current cyclist is set before the command runs; it gives the window title its name and
    // the report its rides.
    app.AppState().SetCurCyclistID(1);
    app.AppState().SetCurCyclistName(QStringLiteral("Ann"));
    ASSERT_TRUE(frame.Router().Execute(kCmdStatsLifetime));
    CChildFrame* window = frame.Documents().OpenWindows().last();
    EXPECT_EQ(window->windowTitle(), "Lifetime Rider Statistics for Ann");
    auto* view = dynamic_cast<CRiderStatsView*>(window->View());
    ASSERT_NE(view, nullptr);
    // The first result is the total distance: 12.5 miles, written as 12.50.
    EXPECT_EQ(view->StatsDocument().Results()[0].valueText, "12.50");
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
    app.ExitInstance();
}
