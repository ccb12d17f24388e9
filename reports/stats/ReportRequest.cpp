#include "reports/stats/ReportRequest.h"

bool TableReportRequest::FollowCyclist(qint32 cyclistId, const QString& name) {
    if (!forCyclist || (cyclistId == selection.cyclistId && name == cyclistName))
        return false;
    // The plan is kept aside: assigning the new request replaces this one's.
    const auto plan = forCyclist;
    *this = plan(cyclistId, name);
    forCyclist = plan;
    return true;
}

QString NoRidesText(const QString& where, const QString& cyclistName) {
    QString text = QStringLiteral("No rides") + where;
    if (!cyclistName.isEmpty())
        text += QStringLiteral(" for ") + cyclistName;
    return text;
}
