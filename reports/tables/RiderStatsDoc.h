#pragma once
// What the lifetime and the period rider statistics share: the cyclist and period a report was
// opened for (the cyclist follows the current one when that changes), its window title and heading,
// and the 85 statistics of one all-statistics pass over the cyclist's rides of that period. The
// statistics are computed when the report opens and again only when it is refreshed; the document
// never has anything to save.

#include "core/Document.h"
#include "reports/stats/StatEngine.h"

#include <QString>
#include <memory>
#include <optional>

class CCranksheetSet;
class CUnitPrefs;

// The ride IDs strictly between two bounds.
struct RideIdBounds {
    qint64 after = 0;
    qint64 before = 0;
    bool operator==(const RideIdBounds&) const = default;
};

// The rides a report summarises.
struct RiderStatsPeriod {
    qint32 cyclistId = 0;
    QString cyclistName;
    std::optional<RideIdBounds> bounds; // none: every ride of the cyclist
    QString title;                      // of the window
    QString heading;                    // drawn above and below the table
};

class CRiderStatsDoc : public CDocument {
    Q_OBJECT
public:
    // rides: the shared Rides record object, opened with this report's query for each
    // computation and closed again; null makes the document use a record object of its own.
    CRiderStatsDoc(const CUnitPrefs& units, CCranksheetSet* rides, QObject* parent = nullptr);
    ~CRiderStatsDoc() override;

    const RiderStatsPeriod& Period() const { return m_period; }
    qint32 CyclistId() const { return m_period.cyclistId; }
    QString Heading() const { return m_period.heading; }
    const StatResults& Results() const { return m_results; }

    // Under a wait cursor: opens the rides with the report's query, runs one all-statistics
    // pass, closes them and redraws the views. A database or memory failure is reported with
    // the database's message; the table then shows no values. False on failure.
    bool Recompute();

    // The save check: there is never anything to save.
    bool SaveModified() const { return true; }

    // The same period of another cyclist, titled for that cyclist.
    bool ShowCyclist(qint32 id, const QString& name) override;

protected:
    // Sets what the report summarises and its window title; the next Recompute reads it.
    void SetPeriod(const RiderStatsPeriod& period);
    // The report's period for a cyclist, with the title and heading that name them.
    virtual RiderStatsPeriod PeriodFor(qint32 cyclistId, const QString& cyclistName) const = 0;

private:
    bool Compute(QString* error);

    const CUnitPrefs& m_units;
    std::unique_ptr<CCranksheetSet> m_ownRides;
    CCranksheetSet* m_rides;
    RiderStatsPeriod m_period;
    StatResults m_results;
};
