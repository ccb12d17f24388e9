#pragma once
// What the lifetime and the period rider statistics share: the cyclist and period a report was
// opened for (the cyclist follows the current one when that changes), its window title and heading,
// and the 85 statistics of one all-statistics pass over the cyclist's rides of that period. The
// statistics are computed when the report opens and again only when it is refreshed.

#include "reports/stats/RideStatsDoc.h"
#include "reports/stats/StatEngine.h"

#include <QString>

class CUnitPrefs;

// The rides a report summarises.
struct RiderStatsPeriod {
    RideSelection rides;
    QString cyclistName;
    QString title;   // of the window
    QString heading; // drawn above and below the table
};

class CRiderStatsDoc : public CRideStatsDoc {
    Q_OBJECT
public:
    // An empty connect string reads from the default data source.
    explicit CRiderStatsDoc(const CUnitPrefs& units, const QString& connect = QString(),
                            QObject* parent = nullptr);

    const RiderStatsPeriod& Period() const { return m_period; }
    qint32 CyclistId() const { return m_period.rides.cyclistId; }
    QString Heading() const { return m_period.heading; }
    // After a failed computation the table shows no values.
    const StatResults& Results() const { return m_results; }

    // The same period of another cyclist, titled for that cyclist.
    bool ShowCyclist(qint32 id, const QString& name) override;

protected:
    // Sets what the report summarises and its window title; the next Recompute reads it.
    void SetPeriod(const RiderStatsPeriod& period);
    // The report's period for a cyclist, with the title and heading that name them.
    virtual RiderStatsPeriod PeriodFor(qint32 cyclistId, const QString& cyclistName) const = 0;

    RideSelection Selection() const override { return m_period.rides; }
    void ClearResults() override { m_results = StatResults{}; }
    bool Compute(CStatEngine& engine, QString* error) override;

private:
    RiderStatsPeriod m_period;
    StatResults m_results;
};
