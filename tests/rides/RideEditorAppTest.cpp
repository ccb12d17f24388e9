// The ride editor inside the program as it starts: its document type comes with the others and
// opens the editor's view.
#include "app/ChildFrame.h"
#include "app/CranksheetApp.h"
#include "app/DocumentRegistry.h"
#include "app/FeatureWindows.h"
#include "app/MainFrame.h"
#include "rides/CranksheetView.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <gtest/gtest.h>

// Starts the whole application with the test options; InitInstance must succeed, and ExitInstance
// ends it at the close of the test.
TEST(RideEditorInTheProgram, TheApplicationsRideEditorTypeOpensTheEditor) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame* frame = app.MainFrame();
    // The ride editor's document type is looked up by its view class name and must carry resource
    // number 103.
    CDocumentTemplate* type = frame->Documents().FindType(QStringLiteral("CCranksheetView"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->ResourceId(), 103);

    CChildFrame* window = OpenRideEditor(*frame, 7042003, RideAction::None);
    ASSERT_NE(window, nullptr);
    // Queued events from opening the window are handled before its view and title are checked;
    // 7042003 is 4 July 2003.
    QApplication::processEvents();
    auto* view = dynamic_cast<CCranksheetView*>(window->View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Editor().SelectedDateNumber(), 7042003);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cranksheet Ride Editor"));
    app.ExitInstance();
}
