#pragma once
// The three period tables of one cyclist's rides: the months of one year
// (CStatsMonthsInAYearView), one line per year (CStatsAllYearsView) and the distance of every
// month of every year (CStatsMonthlyAllYears). Rides are counted as ride units, so a merged day is
// one ride (a zero-distance one when its distance sum is 0); distance, elevation and times are
// summed over every ride. Years run from the first ride's to the last ride's, with lines for the
// years between that have no rides.

#include "reports/tables/TableReport.h"

#include <array>
#include <map>

// The running sums of one period.
struct PeriodSums {
    double distance = 0.0;  // stored miles
    double elevation = 0.0; // stored feet, unrounded
    qint64 elapsed = 0;
    qint64 riding = 0;
    int rides = 0;
    int zeroRides = 0;

    void Add(const RideUnit& unit);
    void Add(const PeriodSums& other);
    int DistanceRides() const { return rides - zeroRides; }
};

// Calls line(year, sums) for every year from the first to the last of `years`, with a null sums
// for a year between them that has none.
template <typename Sums, typename Line>
void ForEachYear(const std::map<int, Sums>& years, Line line) {
    if (years.empty())
        return;
    for (int y = years.begin()->first; y <= years.rbegin()->first; ++y) {
        const auto it = years.find(y);
        line(y, it == years.end() ? nullptr : &it->second);
    }
}

// The cells of a period line after its first cell: Distance, Avg Dist, Elev, Tot Tm, Ride Tm,
// Rides, Dist, 0Dist. `noAverage` is the average's text before the unit when no ride has a
// distance.
QStringList PeriodCells(const CUnitPrefs& units, const PeriodSums& sums, const QString& noAverage);

class CMonthsInYearTable final : public CTableReport {
public:
    TableGeometry Measure(const IReportSurface& surface) const override;
    // The twelve months after the last Read, for the distance chart and tests.
    const std::array<PeriodSums, 12>& Months() const { return m_months; }

protected:
    bool Build(const ReportSource& source, TableText& text, QString* error) override;
    QStringList Heading() const override;

private:
    std::array<PeriodSums, 12> m_months{};
};

class CAllYearsTable final : public CTableReport {
public:
    TableGeometry Measure(const IReportSurface& surface) const override;

protected:
    bool Build(const ReportSource& source, TableText& text, QString* error) override;
    QStringList Heading() const override;
};

class CMonthlyAllYearsTable final : public CTableReport {
public:
    TableGeometry Measure(const IReportSurface& surface) const override;
    LogicalSizeRule Size() const override { return ReportSizes::kMonthlyAllYears; }

protected:
    bool Build(const ReportSource& source, TableText& text, QString* error) override;
    QStringList Heading() const override;
};
