/*
 * Holds one cyclist's year of temperature readings and fills them from the stats engine. SetYear
 * or ShowCyclist choose what is read, and Selection limits the rides to that year. ClearResults
 * resets the series, the unit label and the usual range in the user's unit. Compute then fills one
 * series per catalogue entry in kStatIndex.
 */
#include "reports/charts/DataForPlotDoc.h"

#include "core/UnitPrefs.h"
#include "reports/stats/StatEngine.h"

#include <cmath>

namespace {

// Date keys hold a four-digit year: no ride is dated outside these.
constexpr int kFirstYear = 1, kLastYear = 9999;

} // namespace

bool TemperaturePlot::HasReadings() const {
    for (const auto& series : readings)
        if (!series.empty())
            return true;
    return false;
}

DataForPlotDoc::DataForPlotDoc(const CUnitPrefs& units, const QString& connect, QObject* parent)
    : CRideStatsDoc(units, connect, parent) {}

void DataForPlotDoc::SetYear(int year, qint32 cyclistId, const QString& cyclistName) {
    m_plot.year = year;
    m_plot.cyclistName = cyclistName;
    m_cyclistId = cyclistId;
    SetTitle(QStringLiteral("Plot Data for Year: %1").arg(year));
}

bool DataForPlotDoc::ShowCyclist(qint32 id, const QString& name) {
    // Returns false when nothing changed; otherwise it keeps the same year with the new cyclist
    // and title.
    if (id == m_cyclistId && name == m_plot.cyclistName)
        return false;
    SetYear(m_plot.year, id, name);
    return true;
}

RideSelection DataForPlotDoc::Selection() const {
    return RideSelection::Period(m_cyclistId, RideIdRange::ForYear(m_plot.year));
}

void DataForPlotDoc::ClearResults() {
    const CUnitPrefs& units = Units();
    m_plot.readings = {};
    m_plot.unitLabel = units.UnitLabel(kUnitTemperature);
    m_plot.usualLow = units.ToDisplay(TemperaturePlot::kUsualLowF, kUnitTemperature);
    m_plot.usualHigh = units.ToDisplay(TemperaturePlot::kUsualHighF, kUnitTemperature);
    for (int s = 0; s < TemperaturePlot::kSeriesCount; ++s)
        m_plot.names[s] =
            CStatCatalogue::Entry(TemperaturePlot::kStatIndex[s]).shortLabel.toString();
}

// The engine reports its own read failures: *error stays empty.
bool DataForPlotDoc::Compute(CStatEngine& engine, QString*) {
    // A year outside 1-9999 cannot form a date key, so it yields an empty plot and counts as
    // success.
    if (m_plot.year < kFirstYear || m_plot.year > kLastYear)
        return true;
    // The date key of 1 January, as year*10000 + month*100 + day: 2024 gives 20240101.
    const int firstDay = m_plot.year * 10000 + 101;
    for (int s = 0; s < TemperaturePlot::kSeriesCount; ++s) {
        const StatEntry& entry = CStatCatalogue::Entry(TemperaturePlot::kStatIndex[s]);
        DailySeriesData days;
        if (!engine.DailySeries(entry.index, days, firstDay)) {
            // A failure on any series drops all readings, including those of series already read.
            m_plot.readings = {};
            return false;
        }
        for (const DailyPoint& p : days) {
            // -9999 and below mark a reading that was not taken.
            if (p.hasRide && entry.HasValue(p.value) && std::isfinite(p.value))
                m_plot.readings[s].push_back({p.day, Units().ToDisplay(p.value, entry.unitKind)});
        }
    }
    return true;
}
