/*
 * Builds chart series by reading ride units for a report kind, summing them into PeriodSums per
 * bike, month, year or distance band, and turning each sum into a ChartItem. LoadChartSeries
 * resets the series, takes the riding-time switch from the report state and dispatches to one
 * loader per kind. Each loader builds its items after the read returns and passes the read's
 * result on, so a failed read still leaves the items of whatever was summed. Only the bikes are
 * sorted and capped; months, bands and years keep their natural order.
 */
#include "reports/charts/ChartSeries.h"

#include "core/AppState.h"
#include "reports/tables/BikeCourseTables.h"
#include "reports/tables/DistanceTable.h"
#include "reports/tables/PeriodTables.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// A chart has room for twenty items: the bikes from the twentieth on share the last one.
constexpr qsizetype kMaxBikes = 20;

// An item from the sums of its ride units.
ChartItem ItemOf(const QString& label, const PeriodSums& sums) {
    return {label, sums.distance, sums.riding, sums.elevation, sums.rides};
}

QString YearLabel(int year) {
    return QString::asprintf("%d", year);
}

bool LoadBikes(const ReportSource& source, const RideSelection& selection,
               const TimeSwitches& times, ChartMeasure measure, ChartSeries& series,
               QString* error) {
    // Bike names arrive through ReadBikeUnits; a bike that was summed but has no name entry gets
    // an empty label below.
    std::map<qint32, QString> names;
    std::map<qint32, PeriodSums> sums; // in BikeID order
    const bool read = ReadBikeUnits(
        source, selection, times, names,
        [&sums](const RideUnit& unit) { sums[unit.bikeId].Add(unit); }, error);

    struct Bike {
        PeriodSums sums;
        ChartItem item;
    };
    std::vector<Bike> bikes;
    bikes.reserve(sums.size());
    for (const auto& [id, s] : sums) {
        const auto name = names.find(id);
        bikes.push_back({s, ItemOf(name == names.end() ? QString() : name->second, s)});
    }
    // Largest first; bikes of equal value keep their BikeID order.
    std::stable_sort(bikes.begin(), bikes.end(), [measure](const Bike& a, const Bike& b) {
        return a.item.Value(measure) > b.item.Value(measure);
    });
    // Grouping starts only past twenty bikes. Then the first nineteen keep their items and the
    // rest fold into one, so the chart still has twenty: with 25 bikes, indexes 0-18 are drawn and
    // 19-24 are summed into All Other Bikes.
    const bool grouped = bikes.size() > size_t(kMaxBikes);
    PeriodSums others;
    for (size_t i = 0; i < bikes.size(); ++i) {
        if (grouped && i >= size_t(kMaxBikes - 1))
            others.Add(bikes[i].sums);
        else
            series.items.append(bikes[i].item);
    }
    if (grouped)
        series.items.append(ItemOf(QStringLiteral("All Other Bikes"), others));
    return read;
}

bool LoadMonths(const ReportSource& source, const RideSelection& selection,
                const TimeSwitches& times, ChartSeries& series, QString* error) {
    std::array<PeriodSums, 12> months{};
    const bool read = source.rides.ReadUnits(
        selection, times,
        [&months](const RideUnit& unit) {
            // Units with a month outside 1-12 are dropped, and all twelve items are appended even
            // for a month with no rides, as zero sums.
            if (unit.Month() >= 1 && unit.Month() <= 12)
                months[unit.Month() - 1].Add(unit);
        },
        error);
    for (int m = 0; m < 12; ++m)
        series.items.append(ItemOf(CAppState::MonthName(m + 1), months[m]));
    return read;
}

bool LoadYearLines(const ReportSource& source, const RideSelection& selection,
                   const TimeSwitches& times, ChartSeries& series, QString* error) {
    std::map<int, std::array<PeriodSums, 12>> years;
    const bool read = source.rides.ReadUnits(
        selection, times,
        [&years](const RideUnit& unit) {
            // The year is entered before the month check, so a year whose units all have an
            // out-of-range month still gets a line of zeros.
            auto& months = years.try_emplace(unit.Year()).first->second;
            if (unit.Month() >= 1 && unit.Month() <= 12)
                months[unit.Month() - 1].Add(unit);
        },
        error);
    // Where ForEachYear passes no months for a year, its line is twelve zero items labelled with
    // the month names.
    ForEachYear(years, [&](int year, const std::array<PeriodSums, 12>* months) {
        ChartSeries::YearLine line{YearLabel(year), {}};
        for (int m = 0; m < 12; ++m)
            line.months[m] =
                ItemOf(CAppState::MonthName(m + 1), months ? (*months)[m] : PeriodSums{});
        series.years.append(line);
    });
    return read;
}

bool LoadBands(const ReportSource& source, const RideSelection& selection,
               const TimeSwitches& times, int kind, ChartSeries& series, QString* error) {
    const std::vector<double> limits = CDistanceTable::Limits(source.state, kind);
    std::vector<PeriodSums> bands(limits.size());
    const bool read = source.rides.ReadUnits(
        selection, times,
        [&](const RideUnit& unit) {
            // BandOf picks the band from the unit's distance and this kind's limits; bands holds
            // one sum per limit.
            bands[CDistanceTable::BandOf(unit.distance, limits)].Add(unit);
        },
        error);
    for (size_t k = 0; k < bands.size(); ++k)
        series.items.append(ItemOf(CDistanceTable::BandLabel(kind, int(k)), bands[k]));
    return read;
}

bool LoadYears(const ReportSource& source, const RideSelection& selection,
               const TimeSwitches& times, ChartSeries& series, QString* error) {
    std::map<int, PeriodSums> years;
    const bool read = source.rides.ReadUnits(
        selection, times, [&years](const RideUnit& unit) { years[unit.Year()].Add(unit); }, error);
    // A null sum from ForEachYear draws as a zero item for that year.
    ForEachYear(years, [&](int year, const PeriodSums* sums) {
        series.items.append(ItemOf(YearLabel(year), sums ? *sums : PeriodSums{}));
    });
    return read;
}

} // namespace

double ChartItem::Value(ChartMeasure measure) const {
    switch (measure) {
    case ChartMeasure::Distance:
        return miles;
    case ChartMeasure::RidingTime:
        return double(seconds);
    case ChartMeasure::Elevation:
        return feet;
    case ChartMeasure::Rides:
        return double(rides);
    }
    // Reached only for a measure value outside the four cases, which yields zero.
    return 0.0;
}

bool LoadChartSeries(const ReportSource& source, const RideSelection& selection, int kind,
                     ChartMeasure measure, ChartSeries& series, QString* error) {
    // Clearing first means an unknown kind or a failed read leaves no items or lines from an
    // earlier call.
    series = {};
    // The riding time is the one time a chart shows, read as the time columns of the reports
    // read it.
    const TimeSwitches times{false, CTableReport::Times(source.state).riding};
    // Every kind but the bikes merges days in ride ID order.
    RideSelection byId = selection;
    byId.byBike = false;
    switch (kind) {
    case 1:
        return LoadBikes(source, selection, times, measure, series, error);
    case 2:
        return LoadMonths(source, byId, times, series, error);
    case 3:
        return LoadYearLines(source, byId, times, series, error);
    case CDistanceTable::kMiles:
    case CDistanceTable::kKilometres:
        return LoadBands(source, byId, times, kind, series, error);
    case 6:
        return LoadYears(source, byId, times, series, error);
    }
    // Any other kind leaves the series empty and names the kind in the error, when the caller
    // asked for one.
    if (error)
        *error = QStringLiteral("There is no chart of report kind %1.").arg(kind);
    return false;
}
