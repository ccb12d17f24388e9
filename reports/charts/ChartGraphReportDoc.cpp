/*
 * Builds the chart window's document and redraws its views under a wait cursor.
 */
#include "reports/charts/ChartGraphReportDoc.h"

#include "platform/Prompts.h"

CChartGraphReportDoc::CChartGraphReportDoc(QObject* parent) : CDocument(parent) {}

void CChartGraphReportDoc::RefreshReport() {
    platform::CWaitCursor wait;
    UpdateAllViews();
}
