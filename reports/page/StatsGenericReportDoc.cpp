/*
 * Refreshing only marks the document changed and redraws its views, because the views read the
 * database themselves whenever they draw.
 */
#include "reports/page/StatsGenericReportDoc.h"

#include "platform/Prompts.h"

CStatsGenericReportDoc::CStatsGenericReportDoc(QObject* parent) : CDocument(parent) {}

void CStatsGenericReportDoc::RefreshReport() {
    platform::CWaitCursor wait;
    SetModifiedFlag(true);
    UpdateAllViews();
}
