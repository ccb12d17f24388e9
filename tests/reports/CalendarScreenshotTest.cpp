// Saves pictures of the ride calendar over a generated ride log with weather, for a developer to
// look at: set CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. The program's window is
// saved in miles and Fahrenheit (calendar-mi-F.png) and in kilometres and Celsius
// (calendar-km-C.png), the calendar alone as calendar-view-*.png, the window as a new calendar
// opens in it at the default size and at 1024x768 (calendar-open-<size>.png), and the printed
// calendar as calendar.pdf. Without the variable the test is skipped.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "bench/RideLogGenerator.h"
#include "db/CurrentCyclist.h"
#include "platform/Clock.h"
#include "reports/calendar/CalendarView.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <gtest/gtest.h>

using CalendarScreenshots = ProgramScreenshotsOn<2024, 6, 15>; // today, from before the start

TEST_F(CalendarScreenshots, MonthInBothUnitSystemsAndOnPaper) {
    ASSERT_TRUE(FillWithGeneratedLog(app));

    // The calendar of today's month, as start-up opens it.
    CMainFrame* frame = app.MainFrame();
    const QSize defaultSize = frame->size();
    frame->showNormal();
    frame->resize(1400, 900);
    frame->WindowArea().closeAllSubWindows();
    CChildFrame* window =
        frame->Documents().OpenNewWindow(*frame->Documents().FindType("CCalendarView"));
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    auto* view = static_cast<CCalendarView*>(window->View());
    auto save = [&](const QString& units) {
        QApplication::processEvents();
        frame->grab().save(folder + QStringLiteral("/calendar-%1.png").arg(units));
        view->viewport()->grab().save(folder + QStringLiteral("/calendar-view-%1.png").arg(units));
    };
    save(QStringLiteral("mi-F"));

    const std::pair<int, int> metric[] = {{kUnitDistance, 1001},
                                          {kUnitElevation, 1004},
                                          {kUnitBikeSpeed, 1015},
                                          {kUnitTemperature, 1017},
                                          {kUnitWindspeed, 1015}};
    for (const auto& [kind, code] : metric)
        ASSERT_TRUE(app.Units().SetUnitCode(kind, code));
    frame->RefreshAllWindows(false, false, true);
    save(QStringLiteral("km-C"));
    EXPECT_TRUE(view->PrintToPdf(folder + QStringLiteral("/calendar.pdf")));

    for (const QSize& size : {defaultSize, QSize(1024, 768)}) {
        frame->resize(size);
        frame->WindowArea().closeAllSubWindows();
        QApplication::processEvents();
        ASSERT_NE(frame->Documents().OpenNewWindow(*frame->Documents().FindType("CCalendarView")),
                  nullptr);
        QApplication::processEvents();
        frame->grab().save(
            folder +
            QStringLiteral("/calendar-open-%1x%2.png").arg(size.width()).arg(size.height()));
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}
