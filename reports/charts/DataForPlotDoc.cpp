#include "reports/charts/DataForPlotDoc.h"

#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/Prompts.h"
#include "reports/stats/StatEngine.h"
#include "reports/tables/StatsYearDoc.h"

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

DataForPlotDoc::DataForPlotDoc(const CUnitPrefs& units, CCranksheetSet* rides, QObject* parent)
    : CDocument(parent), m_units(units), m_rides(rides) {
    if (!m_rides) {
        m_ownRides = std::make_unique<CCranksheetSet>();
        m_rides = m_ownRides.get();
    }
}

DataForPlotDoc::~DataForPlotDoc() = default;

void DataForPlotDoc::SetYear(int year, qint32 cyclistId, const QString& cyclistName) {
    m_plot.year = year;
    m_plot.cyclistName = cyclistName;
    m_cyclistId = cyclistId;
    SetTitle(QStringLiteral("Plot Data for Year: %1").arg(year));
}

bool DataForPlotDoc::ShowCyclist(qint32 id, const QString& name) {
    if (id == m_cyclistId && name == m_plot.cyclistName)
        return false;
    SetYear(m_plot.year, id, name);
    return true;
}

bool DataForPlotDoc::Recompute() {
    QString error;
    bool computed = false;
    {
        platform::CWaitCursor wait;
        computed = Compute(&error);
        // The record object is shared: it never stays open after a computation.
        m_rides->Close();
    }
    // The engine reports its own read failures; only the query's is left to report here.
    if (!computed && !error.isEmpty())
        platform::ShowError(error);
    UpdateAllViews();
    return computed;
}

bool DataForPlotDoc::Compute(QString* error) {
    m_plot.readings = {};
    m_plot.unitLabel = m_units.UnitLabel(kUnitTemperature);
    m_plot.usualLow = m_units.ToDisplay(TemperaturePlot::kUsualLowF, kUnitTemperature);
    m_plot.usualHigh = m_units.ToDisplay(TemperaturePlot::kUsualHighF, kUnitTemperature);
    for (int s = 0; s < TemperaturePlot::kSeriesCount; ++s)
        m_plot.names[s] =
            CStatCatalogue::Entry(TemperaturePlot::kStatIndex[s]).shortLabel.toString();

    const RideIdBounds bounds = CStatsYearDoc::YearBounds(m_plot.year);
    m_rides->Close();
    if (!m_rides->Open(QStringLiteral("SELECT * FROM Rides WHERE CyclistID = ? AND ID > ? "
                                      "AND ID < ? ORDER BY ID"),
                       {m_cyclistId, bounds.after, bounds.before})) {
        *error = m_rides->LastError();
        return false;
    }
    if (m_plot.year < kFirstYear || m_plot.year > kLastYear)
        return true;

    CStatEngine engine(m_units);
    engine.AttachRides(m_rides);
    const int firstDay = m_plot.year * 10000 + 101;
    for (int s = 0; s < TemperaturePlot::kSeriesCount; ++s) {
        const StatEntry& entry = CStatCatalogue::Entry(TemperaturePlot::kStatIndex[s]);
        DailySeriesData days;
        if (!engine.DailySeries(entry.index, days, firstDay)) {
            m_plot.readings = {};
            return false;
        }
        for (const DailyPoint& p : days) {
            // -9999 and below mark a reading that was not taken.
            if (p.hasRide && entry.HasValue(p.value) && std::isfinite(p.value))
                m_plot.readings[s].push_back({p.day, m_units.ToDisplay(p.value, entry.unitKind)});
        }
    }
    return true;
}
