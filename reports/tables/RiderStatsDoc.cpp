/*
 * Keeps the period a rider statistics report summarises and the results of its all-statistics
 * pass, and rebuilds the period when another cyclist is shown.
 */
#include "reports/tables/RiderStatsDoc.h"

CRiderStatsDoc::CRiderStatsDoc(const CUnitPrefs& units, const QString& connect, QObject* parent)
    : CRideStatsDoc(units, connect, parent) {}

void CRiderStatsDoc::SetPeriod(const RiderStatsPeriod& period) {
    m_period = period;
    SetTitle(period.title);
}

bool CRiderStatsDoc::ShowCyclist(qint32 id, const QString& name) {
    // Answers false, leaving the report unchanged, only when both the ID and the name match.
    if (id == m_period.rides.cyclistId && name == m_period.cyclistName)
        return false;
    SetPeriod(PeriodFor(id, name));
    return true;
}

bool CRiderStatsDoc::Compute(CStatEngine& engine, QString* error) {
    if (engine.AllStats(m_results))
        return true;
    *error = engine.LastError();
    return false;
}
