#pragma once
// The distance distribution of one cyclist's rides (CStatsDistancesView): how many ride units fall
// into each distance band, their share of all rides and of all distance, the distance ridden in
// the band and its average. The miles form has 17 bands, the kilometres form 16; the band limits
// are settings, kept in miles. A ride unit goes into the first band whose limit is greater than
// its distance, so a distance equal to a limit goes into the band labelled with that limit; the
// last band takes every longer ride.

#include "reports/tables/TableReport.h"

#include <vector>

class CDistanceTable final : public CTableReport {
public:
    static constexpr int kMiles = 4;
    static constexpr int kKilometres = 5;
    static constexpr double kKmPerMile = 1.609344;

    void SetKind(int kind) override { m_kind = kind == kKilometres ? kKilometres : kMiles; }
    int Kind() const { return m_kind; }

    // The band limits of a kind (stored miles, from the settings) and the label of one band; the
    // distance chart shares them.
    static std::vector<double> Limits(const CAppState& state, int kind);
    static QString BandLabel(int kind, int band);
    // The band of a distance (stored miles) among limits (stored miles).
    static int BandOf(double miles, const std::vector<double>& limits);

    TableGeometry Measure(const IReportSurface& surface) const override;

protected:
    bool Build(const ReportSource& source, TableText& text, QString* error) override;
    QStringList Heading() const override;

private:
    int m_kind = kMiles;
};
