// Saves pictures of the ride editor for a developer to look at: set CRANKSHEET_SCREENSHOT_DIR to a
// folder and run this test. The main window with the editor is saved at two sizes, in the editor's
// three modes and with each page in front, in miles and Fahrenheit and in kilometres and Celsius
// (ride-<size>-<mode>-<page>-<units>.png).
// Without the variable the test is skipped.
#include "tests/rides/ViewFixture.h"
#include "tests/support/Screenshots.h"

#include "core/RideEditState.h"
#include "rides/DateTimePicker.h"

#include <QCalendarWidget>
#include <QDir>

using namespace ride;

namespace {

using RideEditorScreenshots = ScreenshotSuite<ViewFixture>;

TEST_F(RideEditorScreenshots, ThreeModesFourPagesTwoUnitSystems) {
    // One ride on 4 July 2003, with every page's columns filled and the items it names inserted
    // above, gives each page of the editor values to show.
    Exec(QStringLiteral("INSERT INTO Course (CourseID, CourseName) VALUES (1, 'River Loop')"));
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (1, 'Road Bike'), "
                        "(2, 'Mountain Bike with a long name')"));
    Exec(QStringLiteral("INSERT INTO Fork (ForkID, ForkName) VALUES (1, 'Carbon Fork')"));
    Exec(QStringLiteral("INSERT INTO Wheels (WheelID, WheelName) VALUES (1, 'Aero Front'), "
                        "(2, 'Aero Rear')"));
    Exec(QStringLiteral("INSERT INTO Tires (TireID, TireName) VALUES (1, 'Slick 700x25')"));
    Exec(QStringLiteral("INSERT INTO Cassette (CassetteID, CassetteName) VALUES (1, '11-28')"));
    AddRide(2003070401, 1, 7042003,
            {{QStringLiteral("StartTime"), 71500},
             {QStringLiteral("FinishDate"), 7042003},
             {QStringLiteral("FinishTime"), 103000},
             {QStringLiteral("Distance"), 25.5},
             {QStringLiteral("ElevationGain"), 1200},
             {QStringLiteral("RidingTime"), 5400 + 1800},
             {QStringLiteral("RideType"), 1},
             {QStringLiteral("BikeID"), 1},
             {QStringLiteral("ForkID"), 1},
             {QStringLiteral("FrontWheelID"), 1},
             {QStringLiteral("RearWheelID"), 2},
             {QStringLiteral("FrontTireID"), 1},
             {QStringLiteral("RearTireID"), 1},
             {QStringLiteral("CassetteID"), 1},
             {QStringLiteral("Course"), 1},
             {QStringLiteral("HeartRateMax"), 172},
             {QStringLiteral("HeartRateAvg"), 141},
             {QStringLiteral("HRTimeIn"), 3725},
             {QStringLiteral("Water"), 20},
             {QStringLiteral("Carbos"), 90},
             {QStringLiteral("Fat"), 90},
             {QStringLiteral("Calories"), 650},
             {QStringLiteral("CaloriesBurned"), 1400},
             {QStringLiteral("EndFeeling"), 98324},
             {QStringLiteral("StartTemp"), 58},
             {QStringLiteral("MaxTemp"), 71},
             {QStringLiteral("EndTemp"), -9999},
             {QStringLiteral("StartWind"), 5},
             {QStringLiteral("MaxWind"), 12},
             {QStringLiteral("EndWind"), 8},
             {QStringLiteral("StartWx"), 1},
             {QStringLiteral("WxEffort"), 4},
             {QStringLiteral("Notes"), QStringLiteral("Windy along the river.\r\nGood legs.")}});

    // The main window at its first size and on a 1024x768 screen, the editor opened as the program
    // opens it.
    const QSize sizes[] = {{1024, 720}, {1024, 768}};
    // All unit codes are set before any window opens in this pass, so every editor opened below
    // shows that one system. Temperature code 1017 is the string-table number whose text is "C";
    // bike speed and wind speed share a code in each system.
    for (const bool metric : {false, true}) {
        units.SetUnitCode(kUnitDistance, metric ? 1001 : 1000);
        units.SetUnitCode(kUnitElevation, metric ? 1004 : 1003);
        units.SetUnitCode(kUnitBikeSpeed, metric ? 1015 : 1014);
        units.SetUnitCode(kUnitElevationRate, metric ? 1025 : 1022);
        units.SetUnitCode(kUnitFluid, metric ? 1005 : 1007);
        units.SetUnitCode(kUnitFood, metric ? 1010 : 1009);
        units.SetUnitCode(kUnitTemperature, metric ? 1017 : 1018);
        units.SetUnitCode(kUnitWindspeed, metric ? 1015 : 1014);
        const QString system = metric ? QStringLiteral("km-C") : QStringLiteral("mi-F");
        for (const QSize& size : sizes) {
            // The frame is resized and its events handled before the editor opens, so the editor
            // is laid out inside the new size.
            frame->resize(size);
            QApplication::processEvents();
            CChildFrame* window = OpenRideEditor(*frame, 7042003, RideAction::None);
            ASSERT_NE(window, nullptr);
            QApplication::processEvents();
            auto* view = dynamic_cast<CCranksheetView*>(window->View());
            ASSERT_NE(view, nullptr);
            // QString::arg fills the lowest-numbered placeholder left, so after folder, width and
            // height only %4, %5 and %6 remain, and save fills them with mode, page and units, for
            // example ride-1024x720-view-0-mi-F.png.
            const QString name = QStringLiteral("%1/ride-%2x%3-%4-%5-%6.png")
                                     .arg(folder)
                                     .arg(size.width())
                                     .arg(size.height());
            // Each page is brought to the front in turn and the whole main window is grabbed, not
            // only the editor; the page number in the name is the tab index, counted from 0.
            auto save = [&](const QString& mode) {
                for (int page = 0; page < view->Sheet().count(); ++page) {
                    view->Sheet().setCurrentIndex(page);
                    QApplication::processEvents();
                    frame->grab().save(name.arg(mode).arg(page).arg(system));
                }
            };
            save(QStringLiteral("view"));
            // The modes go view, edit, then add; the edit is cancelled so that AddNew starts from
            // view mode.
            view->Editor().Edit();
            save(QStringLiteral("edit"));
            view->Editor().CancelEdit();
            view->Editor().AddNew();
            save(QStringLiteral("add"));
            // The finish date's calendar, dropped down.
            auto* finish = view->findChild<CDateTimePicker*>(QString::number(kFinishDate));
            finish->DropCalendar();
            QApplication::processEvents();
            // The calendar picture takes "calendar" where a page number would go, for example
            // ride-1024x768-add-calendar-km-C.png.
            finish->Calendar()->grab().save(
                name.arg(QStringLiteral("add")).arg(QStringLiteral("calendar")).arg(system));
            // The calendar is hidden and the new ride cancelled before the window closes, so the
            // next size opens a fresh editor with nothing pending.
            finish->Calendar()->hide();
            view->Editor().CancelEdit();
            window->close();
            QApplication::processEvents();
        }
    }
}

} // namespace
