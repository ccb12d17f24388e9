// Saves pictures of the period tables, the distance distribution, the bike and the course
// statistics over a generated log of 10,000 rides, in miles and in kilometres, for a developer to
// look at: set CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. Each report is saved as
// <name>-<units>.png (the program's window) and <name>-<units>.pdf (the printed report). Without
// the variable the test is skipped. The Select A Course dialog is saved as select-a-course.png.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "db/Tables.h"
#include "reports/tables/DistanceTable.h"
#include "reports/tables/SelectCourseDlg.h"
#include "reports/tables/TableReportCommands.h"
#include "reports/tables/TableReportView.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

using TableReportScreenshots = ProgramScreenshots;

// Fills the program's database with a generated log of 10,000 rides over 12 years. For each unit
// system it opens every table report in turn, saving a picture of the window and a PDF of the
// printed report. It then shows the Select A Course dialog alone. Any prompt shown along the way
// fails the test.
TEST_F(TableReportScreenshots, EveryReportOnScreenAndOnPaperInBothUnits) {
    RideLogParams params;
    params.rides = 10000;
    params.years = 12;
    ASSERT_TRUE(FillWithGeneratedLog(app, params));
    const QString name = app.AppState().CurCyclistName();

    // The course with the most rides of cyclist 1 comes first in the grouped query, so the course
    // report gets the fullest table the log offers.
    qint32 course = 0;
    {
        // The recordset lives only inside this block, so it is gone before any report reads the
        // Rides table.
        CCranksheetSet rides;
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT Course FROM Rides WHERE CyclistID = 1 "
                                              "GROUP BY Course ORDER BY COUNT(*) DESC")));
        course = rides.GetLong("Course");
    }
    const int year = params.lastYear;
    const RideSelection yearRides = RideSelection::Year(1, year);
    const RideSelection allRides = RideSelection::AllYears(1);
    struct Shot {
        const char* file;
        const QString& viewClass;
        QString title;
        RideSelection selection;
        // Passed through to OpenTableReport; only the two distance shots set it, choosing miles or
        // kilometres.
        int kind;
    };
    const QString forYear = QStringLiteral(": For Year %1 ").arg(year);
    const QString life = QStringLiteral(": Life Time ");
    const Shot shots[] = {
        {"months-in-a-year", TableReportViews::kMonthsInAYear,
         QStringLiteral(" Monthly Statistics Report") + forYear, yearRides, 0},
        {"all-years", TableReportViews::kAllYears,
         QStringLiteral(" Yearly Statistics Report") + life, allRides, 0},
        {"monthly-all-years", TableReportViews::kMonthlyAllYears,
         QStringLiteral(" Monthly Statistics Report All Years") + life, allRides, 0},
        {"distances-mi", TableReportViews::kDistances,
         QStringLiteral(" Distances Report Miles") + life, allRides, CDistanceTable::kMiles},
        {"distances-km", TableReportViews::kDistances,
         QStringLiteral(" Distances Report Kilometers") + life, allRides,
         CDistanceTable::kKilometres},
        {"bike-stats", TableReportViews::kBike, QStringLiteral(" Bike Statistics Report") + life,
         allRides, 0},
        {"course-stats", TableReportViews::kCourse, QStringLiteral(" Course Report"),
         RideSelection::Course(1, course, QDate()), 0},
    };

    CMainFrame* frame = app.MainFrame();
    frame->resize(1280, 800);
    // The system name also goes into the file names, so each shot is saved once per system, e.g.
    // all-years-us.png and all-years-metric.png.
    for (const char* system : {"us", "metric"}) {
        const bool metric = QLatin1String(system) == QLatin1String("metric");
        // All three unit codes change before any report of the pass opens, so every report of a
        // pass reads in one system.
        app.Units().SetUnitCode(kUnitDistance, metric ? 1001 : 1000);
        app.Units().SetUnitCode(kUnitElevation, metric ? 1004 : 1003);
        app.Units().SetUnitCode(kUnitBikeSpeed, metric ? 1015 : 1014);
        for (const Shot& shot : shots) {
            SCOPED_TRACE(shot.file);
            // Closing the earlier report first leaves the new one as the only child window, which
            // the grab shows and OpenWindows().last() finds.
            frame->WindowArea().closeAllSubWindows();
            ASSERT_NE(OpenTableReport(*frame, shot.viewClass,
                                      {shot.title, name + shot.title, shot.selection, shot.kind}),
                      nullptr);
            // Lets the new window lay out and paint before it is grabbed.
            QApplication::processEvents();
            const QString base = folder + QStringLiteral("/%1-%2").arg(shot.file, system);
            frame->grab().save(base + QStringLiteral(".png"));
            auto* view =
                dynamic_cast<CTableReportView*>(frame->Documents().OpenWindows().last()->View());
            ASSERT_NE(view, nullptr);
            // A report without lines would still save a picture and a PDF, so the row count is
            // checked as well.
            EXPECT_GT(view->Report().Text().RowCount(), 0);
            EXPECT_TRUE(view->PrintToPdf(base + QStringLiteral(".pdf")));
        }
    }
    {
        CSelectCourseDlg dialog(QStringLiteral("ODBC;DSN=Cranksheet"), 1, QDate(year, 1, 1), frame);
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(folder + QStringLiteral("/select-a-course.png"));
        dialog.reject();
    }
    // Any message box raised by the program is recorded by prompts, and its texts are printed to
    // tell what went wrong.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}
