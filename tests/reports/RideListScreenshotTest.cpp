// Saves pictures of the Select Report dialog and of the ride lists over the generated ride log,
// on screen and as printed pages (PDF).
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "db/Tables.h"
#include "reports/ReportLauncher.h"
#include "reports/SelectReportDlg.h"
#include "reports/tables/RideListCommands.h"
#include "reports/tables/TableReportView.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

using RideListScreenshots = ProgramScreenshots;

// Takes one picture for a single year and one for all years, using the distance reports' disabled
// measures.
TEST_F(RideListScreenshots, SelectReportDialog) {
    for (const bool allYears : {false, true}) {
        CSelectReportDlg dialog({QStringLiteral("Rider One Distances Report Kilometers"), allYears,
                                 5, CSelectReportDlg::kNoTime | CSelectReportDlg::kNoElevation, 0},
                                2026, app.MainFrame());
        dialog.show();
        // Processing events lets the dialog lay out and paint before it is grabbed.
        QApplication::processEvents();
        dialog.grab().save(folder + (allYears ? QStringLiteral("/select-report-all-years.png")
                                              : QStringLiteral("/select-report.png")));
        dialog.reject();
    }
}

TEST_F(RideListScreenshots, EveryListOnScreenAndOnPaper) {
    // The ride log has to be filled first, since the latest ride and its bike are read from it.
    ASSERT_TRUE(FillWithGeneratedLog(app));
    const qint32 cyclist = app.AppState().CurCyclistID();
    const QString name = app.AppState().CurCyclistName();

    // The latest ride's day picks the year, month and week, and its bike the component list.
    qint64 lastId = 0;
    qint32 bike = 0;
    {
        CCranksheetSet rides;
        // Sorting by descending ID puts the newest ride in the set's first row.
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides WHERE CyclistID = ? "
                                              "ORDER BY ID DESC"),
                               {cyclist}));
        lastId = rides.GetLong("ID");
        bike = rides.GetLong("BikeID");
    }
    // A ride ID holds its date followed by two more digits: 2024061503 gives 2024, 2024061503 /
    // 10000 % 100 = 6 and 2024061503 / 100 % 100 = 15.
    const QDate last(int(lastId / 1000000), int(lastId / 10000 % 100), int(lastId / 100 % 100));
    QString bikeName;
    qint32 inUse = 0;
    {
        CBikeSet bikes;
        ASSERT_TRUE(bikes.Open(QStringLiteral("SELECT * FROM Bikes WHERE BikeID = ?"), {bike}));
        bikeName = bikes.GetText("BikeName");
        inUse = bikes.GetLong("BikeInUseDate");
    }
    struct Shot {
        const char* file;
        // A reference to the static view-class strings.
        const QString& viewClass;
        TableReportRequest request;
    };
    const Shot shots[] = {
        {"ride-list-year", TableReportViews::kRidesByTime,
         YearListRequest(cyclist, name, last.year())},
        {"ride-list-month", TableReportViews::kRidesByTime,
         MonthListRequest(cyclist, name, last.year(), last.month())},
        {"ride-list-week", TableReportViews::kRidesByTime, WeekListRequest(cyclist, name, last)},
        {"ride-list-bike", TableReportViews::kRidesByComponent,
         ComponentListRequest(bikeName, {{QStringLiteral("BikeID")}, bike}, inUse)},
        // a year before the log: the list says it has no rides
        {"ride-list-empty-year", TableReportViews::kRidesByTime,
         YearListRequest(cyclist, name, 1990)},
    };
    CMainFrame* frame = app.MainFrame();
    frame->resize(1280, 800);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        // Closing every window first makes the last open window the one for this shot.
        frame->WindowArea().closeAllSubWindows();
        ASSERT_NE(OpenTableReport(*frame, shot.viewClass, shot.request), nullptr);
        QApplication::processEvents();
        const QString base = folder + QLatin1Char('/') + QLatin1String(shot.file);
        frame->grab().save(base + QStringLiteral(".png"));
        auto* view =
            dynamic_cast<CTableReportView*>(frame->Documents().OpenWindows().last()->View());
        ASSERT_NE(view, nullptr);
        // Every list, including the empty year, must have more than four text rows.
        EXPECT_GT(view->Report().Text().RowCount(), 4);
        // Only the 1990 list selects from 1990000000 (1990 times 1000000), and it alone is
        // expected to carry a note.
        EXPECT_EQ(view->Report().Note().isEmpty(), shot.request.selection.ids.first != 1990000000);
        // The same view is also printed to a PDF beside the picture.
        EXPECT_TRUE(view->PrintToPdf(base + QStringLiteral(".pdf")));
    }
    // Opening and printing the lists must not raise any prompt.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}
