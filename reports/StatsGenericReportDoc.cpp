/*
 * Refreshes a report document by marking it modified and updating its views under a wait cursor.
 */
#include "reports/StatsGenericReportDoc.h"

#include <QCursor>
#include <QGuiApplication>

CStatsGenericReportDoc::CStatsGenericReportDoc(QObject* parent) : CDocument(parent) {}

void CStatsGenericReportDoc::RefreshReport() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    SetModifiedFlag(true);
    UpdateAllViews();
    QGuiApplication::restoreOverrideCursor();
}
