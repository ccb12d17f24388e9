#pragma once
// The rider statistics of one year or one month of one cyclist's rides.

#include "reports/tables/RiderStatsDoc.h"

class CStatsYearDoc final : public CRiderStatsDoc {
    Q_OBJECT
public:
    using CRiderStatsDoc::CRiderStatsDoc;

    // The rides of the year, with its title and heading. Any whole number is taken as a year;
    // one that no ride can have gives an empty report.
    void SetYear(int year, qint32 cyclistId, const QString& cyclistName);
    // The rides of a month (1-12) of a year.
    void SetMonth(int year, int month, qint32 cyclistId, const QString& cyclistName);

    // The rides of the period: IDs strictly between the bounds of the year's or the month's
    // IDs. A year's IDs start above year x 1000000, as its first day's date key x 100 is larger.
    static RideSelection Rides(qint32 cyclistId, int year, int month = 0);

protected:
    RiderStatsPeriod PeriodFor(qint32 cyclistId, const QString& cyclistName) const override;

private:
    int m_year = 0;
    int m_month = 0; // 0 for the whole year
};
