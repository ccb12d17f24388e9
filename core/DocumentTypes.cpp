/*
 * Holds the program's document types as a fixed table, and splits a type's string-table entry into
 * the seven fields of a document string.
 */
#include "core/DocumentTypes.h"

#include "resources/StringTable.h"

#include <QStringList>

namespace {

// There are seventeen rows, in creation order. Most rows share the number 110, and many share the
// document class CStatsGenericReportDoc, so only the view class tells those types apart. Two rows
// share 111.
const DocumentTypeRow kTypes[] = {
    {kRideEditorType, "CCranksheetDoc", kRideEditorViewClass},
    {kCalendarType, "CCalendarDoc", "CCalendarView"},
    {kYearStatsType, "CStatsYearDoc", "CStatsYearView"},
    {kLifetimeStatsType, "CStatsLifetimeDoc", "CStatsLifetimeView"},
    {kPlotType, "DataForPlotDoc", "DataForPlotView"},
    {kRideListType, "CListOfRidesByTimeDoc", "CListOfRidesByTimeView"},
    {kReportType, "CStatsGenericReportDoc", "CStatsBikeView"},
    {kReportType, "CChartGraphReportDoc", "CChartGraphReportView"},
    {kRideListType, "CStatsGenericReportDoc", "CStatsMonthlyAllYears"},
    {kRideListType, "CStatsGenericReportDoc", "CStatsDistancesView"},
    {kRideListType, "CStatsGenericReportDoc", "CStatsAllYearsView"},
    {kRideListType, "CStatsGenericReportDoc", "CStatsMonthsInAYearView"},
    {kRideListType, "CStatsGenericReportDoc", "CStatsCourse"},
    {kRideListType, "CStatsGenericReportDoc", "CCustMaintRptView"},
    {kRideListType, "CStatsGenericReportDoc", "CCompMaintRptView"},
    {kRideListType, "CListOfRidesByComponentDoc", "CListOfRidesByComponentView"},
    {kRideListType, "CStatsGenericReportDoc", "CServiceDueView"},
};

} // namespace

CDocumentString CDocumentString::Parse(const QString& text) {
    const QStringList f = text.split(QLatin1Char('\n'));
    // A missing field reads as empty and surplus fields are dropped, so a short string still fills
    // all seven. For example, "Calendar\nCal" gives windowTitle "Calendar" and docName "Cal", and
    // leaves the rest empty.
    auto field = [&](int i) { return i < f.size() ? f[i] : QString(); };
    return {field(0), field(1), field(2), field(3), field(4), field(5), field(6)};
}

CDocumentString CDocumentString::ForType(int resourceId) {
    return Parse(LoadString(resourceId));
}

std::span<const DocumentTypeRow> DocumentTypeRows() {
    // The span views a static array, so it stays valid for the whole run.
    return kTypes;
}
