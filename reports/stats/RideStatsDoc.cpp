/*
 * Computes a stats document. Recompute reads and computes under a wait cursor, shows the message
 * only when one is left, and redraws the views even after a failure, so the cleared results are
 * what they show.
 */
#include "reports/stats/RideStatsDoc.h"

#include "db/Tables.h"
#include "platform/Prompts.h"
#include "reports/stats/StatEngine.h"

CRideStatsDoc::CRideStatsDoc(const CUnitPrefs& units, const QString& connect, QObject* parent)
    : CDocument(parent), m_units(units), m_connect(connect) {}

bool CRideStatsDoc::Recompute() {
    QString error;
    bool computed = false;
    {
        platform::CWaitCursor wait;
        computed = Read(&error);
    }
    // An empty message means the engine has already shown the failure.
    if (!computed && !error.isEmpty())
        platform::ShowError(error);
    UpdateAllViews();
    return computed;
}

bool CRideStatsDoc::Read(QString* error) {
    ClearResults();
    // The record object is local, so it lasts only for this reading.
    CCranksheetSet rides(m_connect);
    if (!OpenStatRides(rides, Selection())) {
        *error = rides.LastError();
        return false;
    }
    CStatEngine engine(m_units);
    engine.AttachRides(&rides);
    return Compute(engine, error);
}
