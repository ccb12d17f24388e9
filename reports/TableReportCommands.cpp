/*
 * Maps each table report's view class to the report it shows, and opens those reports. The factory
 * pairs the shared document type with a view that owns a freshly made report. OpenTableReport
 * opens a document, then sets the title, selection and kind on each of its views before refreshing
 * them. The course statistics command asks for a course first and opens its report only when one
 * is chosen.
 */
#include "reports/TableReportCommands.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "db/Tables.h"
#include "platform/Clock.h"
#include "reports/BikeCourseTables.h"
#include "reports/DistanceTable.h"
#include "reports/PeriodTables.h"
#include "reports/RideListTable.h"
#include "reports/SelectCourseDlg.h"
#include "reports/StatsGenericReportDoc.h"
#include "reports/TableReportView.h"
#include "resources/Commands.h"

#include <QStringList>

namespace {

using MakeReport = std::unique_ptr<CTableReport> (*)();

template <typename Report> std::unique_ptr<CTableReport> Make() {
    return std::make_unique<Report>();
}

// viewClass refers to the TableReportViews names rather than holding a copy of them.
struct ReportKind {
    const QString& viewClass;
    MakeReport make;
};

const ReportKind kReports[] = {
    {TableReportViews::kMonthsInAYear, &Make<CMonthsInYearTable>},
    {TableReportViews::kAllYears, &Make<CAllYearsTable>},
    {TableReportViews::kMonthlyAllYears, &Make<CMonthlyAllYearsTable>},
    {TableReportViews::kDistances, &Make<CDistanceTable>},
    {TableReportViews::kBike, &Make<CBikeStatsTable>},
    {TableReportViews::kCourse, &Make<CCourseStatsTable>},
    {TableReportViews::kRidesByTime, &Make<CRidesByTimeTable>},
    {TableReportViews::kRidesByComponent, &Make<CRidesByComponentTable>},
};

} // namespace

ViewFactory TableReportFactory(const QString& viewClass, const CAppState& state,
                               const CUnitPrefs& units, CCranksheetSet* rides) {
    // A linear search of kReports; a view class not in the table gives an empty factory.
    for (const ReportKind& kind : kReports) {
        if (kind.viewClass != viewClass)
            continue;
        // The view lambda keeps state and units by reference, so both must outlive every view it
        // makes. Each view gets a report of its own from make().
        return {[] { return std::make_unique<CStatsGenericReportDoc>(); },
                [&state, &units, rides, make = kind.make](CDocument& document,
                                                          QWidget* parent) -> CDocumentView* {
                    // A document of another type yields no view.
                    auto* doc = qobject_cast<CStatsGenericReportDoc*>(&document);
                    return doc ? new CTableReportView(*doc, state, units, rides, make(), parent)
                               : nullptr;
                }};
    }
    return {};
}

QStringList TableReportViewClasses() {
    QStringList classes;
    for (const ReportKind& kind : kReports)
        classes << kind.viewClass;
    return classes;
}

CDocument* OpenTableReport(IProgramFrame& frame, const QString& viewClass,
                           const TableReportRequest& request) {
    CDocument* document = frame.OpenDocument(viewClass);
    if (!document)
        return nullptr;
    // Every open report view on the document is set up. The settings go in before RefreshReport
    // because the refresh reads the database with them. The document is returned even when no view
    // matched.
    for (CDocumentView* view : frame.OpenViews()) {
        auto* report = dynamic_cast<CTableReportView*>(view);
        if (!report || &report->Document() != document)
            continue;
        document->SetTitle(request.windowTitle);
        report->SetReportTitle(request.reportTitle);
        report->SetRideSelection(request.selection);
        report->SetReportKind(request.kind);
        report->RefreshReport();
    }
    return document;
}

CDocument* OpenCourseStats(IProgramFrame& frame, qint32 courseId, qint64 startBound) {
    const CAppState& state = frame.AppState();
    // The leading space lets the cyclist's name be joined in front for the report title, while the
    // window shows the text alone. Kind 0 is passed because only the distance report uses a kind.
    const QString title = QStringLiteral(" Course Report");
    return OpenTableReport(frame, TableReportViews::kCourse,
                           {title, state.CurCyclistName() + title,
                            RideSelection::Course(state.CurCyclistID(), courseId, startBound), 0});
}

void RegisterCourseStatsCommand(IProgramFrame& frame) {
    // The frame is captured by reference, so it must outlive the registered command.
    frame.RegisterAppCommand(kCmdCourseStats, [&frame] {
        CSelectCourseDlg dialog(QString::fromLatin1(CRecordset::kDefaultConnect),
                                QDate(platform::Today().year(), 1, 1), frame.DialogParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // With no course there is nothing to list.
        if (const auto course = dialog.CourseId())
            OpenCourseStats(frame, *course, dialog.StartBound());
    });
}
