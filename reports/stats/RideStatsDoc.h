#pragma once
// A document computed by the statistics engine from one selection of rides: the rider statistics
// and the temperature plot. Each computation opens a record object of its own with the selection's
// query, lets the document compute from the engine over those rides, and closes it again; the
// views are then redrawn. Such a document never has anything to save.

#include "core/Document.h"
#include "reports/stats/RideSelection.h"

#include <QString>

class CStatEngine;
class CUnitPrefs;

class CRideStatsDoc : public CDocument {
    Q_OBJECT
public:
    // The unit preferences must outlive the document; an empty connect string reads from the
    // default data source.
    CRideStatsDoc(const CUnitPrefs& units, const QString& connect, QObject* parent);

    // Under a wait cursor: reads the selection's rides, computes and redraws the views. A failure
    // is reported with the database's message, once: one the engine has already reported is not
    // reported again. False on failure.
    bool Recompute();

    // The save check: there is never anything to save.
    bool SaveModified() const { return true; }

protected:
    const CUnitPrefs& Units() const { return m_units; }
    // The rides the next computation reads.
    virtual RideSelection Selection() const = 0;
    // Forgets the last results; called before the rides are read, so that a failure leaves none.
    virtual void ClearResults() = 0;
    // Computes from the engine over the selection's rides. False on failure, with *error the
    // message to show, left empty where the engine has shown it.
    virtual bool Compute(CStatEngine& engine, QString* error) = 0;

private:
    bool Read(QString* error);

    const CUnitPrefs& m_units;
    QString m_connect;
};
