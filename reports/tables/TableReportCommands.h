#pragma once
// The view factories of the table reports (the period tables, the distance distribution, the bike
// and the course statistics, the ride lists), opening one for the current cyclist, and "Course
// Stats" (32848), which asks for a course and a day in the Select A Course dialog and opens the
// course report.

#include "core/DocumentTemplate.h"
#include "reports/stats/ReportRequest.h"

#include <QDate>
#include <QString>

class CAppState;
class CDocument;
class CUnitPrefs;
class IProgramFrame;

// The view classes, each with its own model.
namespace TableReportViews {
inline const QString kMonthsInAYear = QStringLiteral("CStatsMonthsInAYearView");
inline const QString kAllYears = QStringLiteral("CStatsAllYearsView");
inline const QString kMonthlyAllYears = QStringLiteral("CStatsMonthlyAllYears");
inline const QString kDistances = QStringLiteral("CStatsDistancesView");
inline const QString kBike = QStringLiteral("CStatsBikeView");
inline const QString kCourse = QStringLiteral("CStatsCourse");
inline const QString kRidesByTime = QStringLiteral("CListOfRidesByTimeView");
inline const QString kRidesByComponent = QStringLiteral("CListOfRidesByComponentView");
} // namespace TableReportViews

// The factory of one of the view classes above (an empty one for another name); everything given
// outlives the documents.
ViewFactory TableReportFactory(const QString& viewClass, const CAppState& state,
                               const CUnitPrefs& units);
// The view classes above, for registering every factory.
QStringList TableReportViewClasses();

// Opens a window of the view class, hands it the request and reads the database; its document,
// or null when the window cannot be made.
CDocument* OpenTableReport(IProgramFrame& frame, const QString& viewClass,
                           const TableReportRequest& request);

// The course report of a cyclist: the rides on the course from the day on, headed with the
// cyclist, the course and the day.
TableReportRequest CourseStatsRequest(qint32 cyclistId, const QString& cyclistName, qint32 courseId,
                                      const QString& courseName, const QDate& from);
void RegisterCourseStatsCommand(IProgramFrame& frame);
