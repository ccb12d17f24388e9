#pragma once
// The lifetime rider statistics: every ride of one cyclist.

#include "reports/tables/RiderStatsDoc.h"

class CStatsLifetimeDoc final : public CRiderStatsDoc {
    Q_OBJECT
public:
    using CRiderStatsDoc::CRiderStatsDoc;

    // The cyclist whose rides are summarised, with the title and heading that name them.
    void SetCyclist(qint32 cyclistId, const QString& cyclistName);

protected:
    RiderStatsPeriod PeriodFor(qint32 cyclistId, const QString& cyclistName) const override;
};
