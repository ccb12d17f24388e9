#include "reports/tables/RiderStatsDoc.h"

#include "db/Tables.h"
#include "platform/Prompts.h"

CRiderStatsDoc::CRiderStatsDoc(const CUnitPrefs& units, CCranksheetSet* rides, QObject* parent)
    : CDocument(parent), m_units(units), m_rides(rides) {
    if (!m_rides) {
        m_ownRides = std::make_unique<CCranksheetSet>();
        m_rides = m_ownRides.get();
    }
}

CRiderStatsDoc::~CRiderStatsDoc() = default;

void CRiderStatsDoc::SetPeriod(const RiderStatsPeriod& period) {
    m_period = period;
    SetTitle(period.title);
}

bool CRiderStatsDoc::ShowCyclist(qint32 id, const QString& name) {
    if (id == m_period.cyclistId && name == m_period.cyclistName)
        return false;
    SetPeriod(PeriodFor(id, name));
    return true;
}

bool CRiderStatsDoc::Recompute() {
    QString error;
    bool computed = false;
    {
        platform::CWaitCursor wait;
        computed = Compute(&error);
        // The record object is shared: it never stays open after a computation.
        m_rides->Close();
    }
    if (!computed)
        platform::ShowError(error);
    UpdateAllViews();
    return computed;
}

bool CRiderStatsDoc::Compute(QString* error) {
    m_results = StatResults{};
    QString sql = QStringLiteral("SELECT * FROM Rides WHERE CyclistID = ?");
    QVariantList params{m_period.cyclistId};
    if (m_period.bounds) {
        sql += QStringLiteral(" AND ID > ? AND ID < ?");
        params << m_period.bounds->after << m_period.bounds->before;
    }
    sql += QStringLiteral(" ORDER BY ID");
    m_rides->Close();
    if (!m_rides->Open(sql, params)) {
        *error = m_rides->LastError();
        return false;
    }
    CStatEngine engine(m_units);
    engine.AttachRides(m_rides);
    if (!engine.AllStats(m_results)) {
        *error = engine.LastError();
        return false;
    }
    return true;
}
