// Saves pictures of the program as a user sees it, for a developer to look at: set
// CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. Without it the test is skipped.
#include "app/CranksheetApp.h"
#include "app/MainFrame.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using Screenshots = ProgramScreenshots;

TEST_F(Screenshots, MainWindowAndMenus) {
    CMainFrame* frame = app.MainFrame();
    frame->resize(1280, 800);
    QApplication::processEvents();
    frame->grab().save(folder + QStringLiteral("/main-window.png"));
    int index = 0;
    for (QMenu* menu : frame->TopLevelMenus(frame->CurrentMenuId())) {
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        menu->grab().save(folder + QStringLiteral("/menu-%1.png").arg(index++));
        menu->hide();
    }
}
