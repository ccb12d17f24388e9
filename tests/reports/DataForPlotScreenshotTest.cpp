// Saves pictures of the temperature plot over a generated ride log, for a developer to look at:
// set CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. The window opened through the
// Reports menu at 1024x768 is saved as plot-F.png and, in Celsius, plot-C.png, the plot alone as
// plot-view.png, and the printed plot as plot.pdf. Without the variable the test is skipped.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "reports/charts/DataForPlotView.h"
#include "reports/stats/YearPromptDlg.h"
#include "resources/Commands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <gtest/gtest.h>

using PlotScreenshots = ProgramScreenshotsOn<2024, 6, 15>; // today, from before the start

TEST_F(PlotScreenshots, YearOfTheGeneratedLogOnScreenAndOnPaper) {
    ASSERT_TRUE(FillWithGeneratedLog(app));

    CMainFrame* frame = app.MainFrame();
    frame->showNormal();
    frame->resize(1024, 768);
    frame->WindowArea().closeAllSubWindows();
    QApplication::processEvents();
    AnswerNextDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QString::number(CYearPromptDlg::kYearId))->setText("2023");
        dialog.accept();
    });
    ASSERT_TRUE(frame->Router().Execute(kCmdTemperaturePlot));
    ASSERT_EQ(frame->Documents().OpenWindows().size(), 1);
    auto* view = dynamic_cast<DataForPlotView*>(frame->Documents().OpenWindows()[0]->View());
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    frame->grab().save(folder + QStringLiteral("/plot-F.png"));
    view->viewport()->grab().save(folder + QStringLiteral("/plot-view.png"));
    EXPECT_TRUE(view->PrintToPdf(folder + QStringLiteral("/plot.pdf")));

    ASSERT_TRUE(app.Units().SetUnitCode(kUnitTemperature, 1017));
    frame->RefreshAllWindows(false, false, true);
    QApplication::processEvents();
    frame->grab().save(folder + QStringLiteral("/plot-C.png"));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}
