/*
 * Connects the table reports to the program. A table of view-class names and model makers yields
 * view factories, and OpenTableReport opens a window and hands each view of its document a
 * request, which is then read. The Course Stats command builds a course request from the Select A
 * Course dialog's choice. Every factory makes the same generic document; only the model differs,
 * and a fresh one is made for each view.
 */
#include "reports/tables/TableReportCommands.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/ProgramFrame.h"
#include "core/ValueTexts.h"
#include "db/Tables.h"
#include "platform/Clock.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "reports/tables/BikeCourseTables.h"
#include "reports/tables/DistanceTable.h"
#include "reports/tables/PeriodTables.h"
#include "reports/tables/RideListTable.h"
#include "reports/tables/SelectCourseDlg.h"
#include "reports/tables/TableReportView.h"
#include "resources/Commands.h"

#include <QStringList>

namespace {

using MakeReport = std::unique_ptr<CTableReport> (*)();

// One instantiation per model type, so each table entry can hold a plain function pointer.
template <typename Report> std::unique_ptr<CTableReport> Make() {
    return std::make_unique<Report>();
}

struct ReportKind {
    // Refers to the inline name constants, which last for the whole program.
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

// A linear search of the table. The view maker captures state and units by reference and the model
// maker by value.
ViewFactory TableReportFactory(const QString& viewClass, const CAppState& state,
                               const CUnitPrefs& units) {
    for (const ReportKind& kind : kReports) {
        if (kind.viewClass != viewClass)
            continue;
        return {[] { return std::make_unique<CStatsGenericReportDoc>(); },
                [&state, &units, make = kind.make](CDocument& document,
                                                   QWidget* parent) -> CDocumentView* {
                    auto* doc = qobject_cast<CStatsGenericReportDoc*>(&document);
                    // A document of another type gets no view, and the maker answers null.
                    return doc ? new CTableReportView(*doc, state, units, make(), parent) : nullptr;
                }};
    }
    // An unknown view class gets an empty factory.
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
    // Every open view on the returned document gets the request and reads the database, not only
    // the newest one.
    for (CDocumentView* view : frame.OpenViews()) {
        auto* report = dynamic_cast<CTableReportView*>(view);
        if (!report || &report->Document() != document)
            continue;
        report->SetRequest(request);
        report->RefreshReport();
    }
    return document;
}

TableReportRequest CourseStatsRequest(qint32 cyclistId, const QString& cyclistName, qint32 courseId,
                                      const QString& courseName, const QDate& from) {
    const QString title = QStringLiteral(" Course Report");
    const QString since = QStringLiteral(" since ") + core::DayText(from);
    // The selection starts on the given day, and the kind is 0 because the course report ignores
    // it.
    TableReportRequest request{
        title,
        cyclistName + title + QStringLiteral(": ") + courseName + since,
        RideSelection::Course(cyclistId, courseId, from),
        0,
        NoRidesText(QStringLiteral(" on ") + courseName + since, cyclistName),
        cyclistName,
        {}};
    // Set after the request is built so it can capture the course and day. Following another
    // cyclist rebuilds the same course report from the same day for that cyclist.
    request.forCyclist = [courseId, courseName, from](qint32 id, const QString& name) {
        return CourseStatsRequest(id, name, courseId, courseName, from);
    };
    return request;
}

void RegisterCourseStatsCommand(IProgramFrame& frame) {
    frame.RegisterAppCommand(kCmdCourseStats, [&frame] {
        const CAppState& state = frame.AppState();
        // The dialog starts with the current cyclist and the first day of the current year.
        CSelectCourseDlg dialog(QString::fromLatin1(CRecordset::kDefaultConnect),
                                state.CurCyclistID(), QDate(platform::Today().year(), 1, 1),
                                frame.DialogParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // With no course there is nothing to list.
        if (const auto course = dialog.CourseId())
            OpenTableReport(frame, TableReportViews::kCourse,
                            CourseStatsRequest(state.CurCyclistID(), state.CurCyclistName(),
                                               *course, dialog.CourseName(), dialog.StartDate()));
    });
}
