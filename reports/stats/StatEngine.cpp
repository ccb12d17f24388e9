#include "reports/stats/StatEngine.h"

#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"

#include <QDate>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

namespace {

// Texts of resources/strings/stats.inc.
constexpr int kTextRecordsetNotOpen = 14000;
constexpr int kTextDbException = 14001;
constexpr int kTextMemoryException = 14002;
constexpr int kTextOutOfMemory = 14003;

constexpr qint64 kFirstId = std::numeric_limits<qint64>::min();
constexpr qint64 kPastLastId = std::numeric_limits<qint64>::max();
constexpr qint64 kDayIds = 100; // the day sequence has two digits

// Totals 10-14 (mid and end temperature, the three winds) are not part of the all-statistics pass.
bool InAllStatsPass(int index) {
    return index < 10 || index > 14;
}

// Calls fn(row) for each row with fromId <= ID < toId, walking as a scan from the first row does:
// rows below the range are skipped and the walk stops at the first ID at or past its end.
template <typename Fn> int ForEachRow(const CStatRides& rows, qint64 fromId, qint64 toId, Fn fn) {
    int scanned = 0;
    const int n = rows.Count();
    for (int r = rows.FirstRowFor(fromId); r < n; ++r) {
        const qint64 id = rows.Id(r);
        if (id >= toId)
            break;
        if (id < fromId)
            continue;
        ++scanned;
        fn(r);
    }
    return scanned;
}

// Printed by the C library's printf (an exact half such as
// 0.125 goes to the even neighbour, "0.12"). Values are below 1e18, so the buffer always holds
// them.
QString TwoDecimals(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f", v);
    return QString::fromLatin1(text);
}

} // namespace

CStatEngine::CStatEngine(const CUnitPrefs& units) : m_units(units) {}

bool CStatEngine::AttachRides(CCranksheetSet* rides) {
    m_rides = rides;
    m_rows.Clear();
    m_state = ReadState::NotRead;
    m_failText.clear();
    m_lastError.clear();
    return rides != nullptr;
}

bool CStatEngine::EnsureRows(QString* errorText, bool quiet) {
    if (!m_rides || !m_rides->IsOpen()) {
        if (errorText)
            *errorText = LoadString(kTextRecordsetNotOpen);
        return false;
    }
    if (m_state == ReadState::Read)
        return true;
    if (m_state == ReadState::NotRead) {
        QString error;
        bool read = false;
        try {
            read = m_rows.Load(*m_rides, &error);
            m_failText = LoadString(kTextDbException);
        } catch (const std::bad_alloc&) {
            m_rows.Clear();
            error = LoadString(kTextOutOfMemory);
            m_failText = LoadString(kTextMemoryException);
        }
        if (read) {
            m_state = ReadState::Read;
            return true;
        }
        // One failed read is reported once, not again by each of the operations that follow.
        m_state = ReadState::Failed;
        m_lastError = error;
        if (!quiet)
            platform::ShowError(error);
    }
    if (errorText)
        *errorText = m_failText;
    return false;
}

double CStatEngine::ToDisplay(double v, int entry) const {
    return m_units.ToDisplay(v, CStatCatalogue::Entry(entry).unitKind);
}

CStatEngine::Accumulator CStatEngine::Compute(const StatEntry& entry, qint64 fromId,
                                              qint64 toId) const {
    Accumulator acc;
    acc.value = entry.StartValue();
    ForEachRow(m_rows, fromId, toId, [&](int row) { AddRow(entry, row, acc); });
    return acc;
}

void CStatEngine::AddRow(const StatEntry& entry, int row, Accumulator& acc) const {
    if (!entry.IsColumnEntry()) {
        AddSpecial(entry, row, acc);
        return;
    }
    const double v = m_rows.Value(entry.index, row);
    if (entry.HasValue(v)) {
        AddColumnValue(entry, v, acc);
        ++acc.count;
    }
}

// A value that passed the presence test, folded in by the entry's band. The first value of a
// total or a minimum replaces the start value (0, or the no-value marker).
void CStatEngine::AddColumnValue(const StatEntry& entry, double v, Accumulator& acc) const {
    const bool first = acc.count == 0;
    switch (entry.accumulator) {
    case StatAccumulator::Total:
    case StatAccumulator::Average:
        acc.value = (first ? 0.0 : acc.value) + v;
        break;
    case StatAccumulator::Maximum:
        if (v > kStatNoValue && v > acc.value)
            acc.value = v;
        break;
    case StatAccumulator::Minimum:
        if (first || v < acc.value)
            acc.value = v;
        break;
    default:
        break;
    }
}

void CStatEngine::AddSpecial(const StatEntry& entry, int row, Accumulator& acc) const {
    const auto& src = entry.sources;
    auto raise = [&](double v) {
        if (v > acc.value)
            acc.value = v;
    };
    // Climb and distance in display units, as the elevation rate is shown in them.
    auto elevationAndDistance = [&](double& e, double& d) {
        e = ToDisplay(m_rows.Value(src[0], row), src[0]);
        d = ToDisplay(m_rows.Value(src[1], row), src[1]);
        return d > 0 && e > 0;
    };
    const bool timesValid = m_rows.TimesValid(row);
    const double elapsed = timesValid ? static_cast<double>(m_rows.Elapsed(row)) : 0.0;

    switch (entry.accumulator) {
    case StatAccumulator::ElapsedTotal:
    case StatAccumulator::ElapsedAverage:
        if (timesValid) {
            acc.value += elapsed;
            ++acc.count;
        }
        break;
    case StatAccumulator::MaxElapsed:
        if (timesValid) {
            raise(elapsed);
            ++acc.count;
        }
        break;
    case StatAccumulator::ElevationRate: {
        double e, d;
        if (elevationAndDistance(e, d)) {
            acc.numerator += e;
            acc.denominator += d;
            acc.value = 0.0;
            ++acc.count;
        }
        break;
    }
    case StatAccumulator::MaxElevationRate: {
        double e, d;
        if (elevationAndDistance(e, d)) {
            raise(e / d);
            ++acc.count;
        }
        break;
    }
    case StatAccumulator::ReadingMax:
    case StatAccumulator::ReadingMin:
    case StatAccumulator::ReadingMean: {
        int present = 0;
        double sum = 0.0;
        for (int s : src) {
            const double v = m_rows.Value(s, row);
            if (v <= kStatNoValue)
                continue; // not recorded
            ++present;
            sum += v;
            if (entry.accumulator == StatAccumulator::ReadingMax)
                raise(v);
            else if (entry.accumulator == StatAccumulator::ReadingMin &&
                     (acc.value <= kStatNoValue || v < acc.value))
                acc.value = v;
        }
        if (present == 0)
            break;
        if (entry.accumulator == StatAccumulator::ReadingMean)
            acc.value = (acc.count == 0 ? 0.0 : acc.value) + sum / present;
        ++acc.count;
        break;
    }
    case StatAccumulator::RidingSpeed:
    case StatAccumulator::MaxRidingSpeed:
    case StatAccumulator::OverallSpeed:
    case StatAccumulator::MaxOverallSpeed: {
        // Hours of riding, or hours from start to finish: a ride whose finish is not after its
        // start has no overall speed.
        const bool overall = entry.accumulator == StatAccumulator::OverallSpeed ||
                             entry.accumulator == StatAccumulator::MaxOverallSpeed;
        const double d = m_rows.Value(src[0], row);
        const double h = (overall ? elapsed : m_rows.Value(src[1], row)) / 3600.0;
        if (h > 0 && d > 0) {
            if (entry.accumulator == StatAccumulator::RidingSpeed ||
                entry.accumulator == StatAccumulator::OverallSpeed) {
                acc.numerator += d;
                acc.denominator += h;
            } else {
                raise(d / h);
            }
            ++acc.count;
        }
        break;
    }
    default:
        break;
    }
}

double CStatEngine::Finish(const StatEntry& entry, const Accumulator& acc) const {
    switch (entry.accumulator) {
    case StatAccumulator::Average:
    case StatAccumulator::ElapsedAverage:
    case StatAccumulator::ReadingMean:
        // Averages by count; with nothing counted the start value stays and shows no value.
        if (acc.count >= 1)
            return entry.InSlot(acc.value / acc.count);
        break;
    case StatAccumulator::ElevationRate:
    case StatAccumulator::RidingSpeed:
    case StatAccumulator::OverallSpeed:
        // Any time or distance below the line gives a ratio: a ride of forty minutes has its
        // speed, as the ride lists and the editor show it.
        return acc.denominator > 0 ? acc.numerator / acc.denominator : 0.0;
    default:
        break;
    }
    return entry.InSlot(acc.value);
}

bool CStatEngine::Format(const StatEntry& entry, double finished, QString& text) const {
    text.clear();
    if (!entry.HasValue(finished))
        return false;
    const double v = m_units.ToDisplay(finished, entry.unitKind);
    if (!std::isfinite(v) || std::fabs(v) >= 1e18)
        return false;
    switch (entry.displayFormat) {
    case kFormatFloatTwoDecimals:
        text = TwoDecimals(static_cast<float>(v));
        break;
    case kFormatTwoDecimals:
        text = TwoDecimals(v);
        break;
    default: // the whole-number formats
        text = DisplayText(v, 0);
        break;
    }
    return true;
}

bool CStatEngine::RangeStat(int index, qint64 fromId, qint64 toId, QString& valueText) {
    valueText.clear();
    const StatEntry& entry = CStatCatalogue::Entry(index);
    if (entry.IsEmpty() || !EnsureRows(&valueText, false))
        return false;
    return Format(entry, Finish(entry, Compute(entry, fromId, toId)), valueText);
}

bool CStatEngine::DayStat(int index, qint64 dayStart, QString& valueText, QString& unitLabel,
                          QString& shortLabel) {
    if (!RangeStat(index, dayStart, dayStart + kDayIds, valueText))
        return false;
    const StatEntry& entry = CStatCatalogue::Entry(index);
    unitLabel = m_units.UnitLabel(entry.unitKind);
    shortLabel = entry.shortLabel.toString();
    return true;
}

bool CStatEngine::AllStats(StatResults& results) {
    if (!EnsureRows(nullptr, true))
        return false;
    const int rows = m_rows.Count();
    // Each statistic has its own accumulator, so taking them one after another over the rows
    // gives what one pass folding every statistic into each row gives.
    for (const StatEntry& entry : CStatCatalogue::Entries()) {
        if (entry.IsEmpty())
            continue;
        StatResult& result = results[entry.index];
        result.rides = rows;
        result.shortLabel = entry.shortLabel.toString();
        result.longLabel = entry.longLabel.toString();
        result.unitLabel = m_units.UnitLabel(entry.unitKind);
        // Totals 10-14 count nothing: an empty range gives their start values.
        const Accumulator acc = InAllStatsPass(entry.index)
                                    ? Compute(entry, kFirstId, kPastLastId)
                                    : Compute(entry, kPastLastId, kPastLastId);
        result.count = acc.count;
        result.value = (entry.allowsNegative && acc.value <= kStatNoValue)
                           ? kStatNoValue
                           : m_units.ToDisplay(acc.value, entry.unitKind);
        Format(entry, Finish(entry, acc), result.valueText);
    }
    return true;
}

bool CStatEngine::DayFirstLast(int index, qint64 dayStart, double& first, double& last) {
    const StatEntry& entry = CStatCatalogue::Entry(index);
    first = last = entry.StartValue();
    if (!entry.IsColumnEntry() || !EnsureRows(nullptr, false))
        return false;
    bool positive = false;
    int seen = 0;
    const int rides = ForEachRow(m_rows, dayStart, dayStart + kDayIds, [&](int row) {
        const double v = m_rows.Value(index, row);
        positive = positive || v > 0;
        // The first ride fills `first`, every later one `last`.
        (seen++ == 0 ? first : last) = v <= kStatNoValue ? kStatNoValue : ToDisplay(v, index);
    });
    return positive || (entry.allowsNegative && rides > 0);
}

bool CStatEngine::DailySeries(int index, DailySeriesData& series, int firstDay) {
    const StatEntry& entry = CStatCatalogue::Entry(index);
    QDate day = CDateTimeUtil::DateFromDateKey(firstDay);
    if (!entry.IsColumnEntry() || !day.isValid() || !EnsureRows(nullptr, false))
        return false;
    auto realDate = [](qint32 dateNumber) {
        return dateNumber > 0 && CDateTimeUtil::DateFromDateNumber(dateNumber).isValid();
    };
    const int n = m_rows.Count();
    int row = 0;
    for (int i = 0; i < kSeriesDays; ++i, day = day.addDays(1)) {
        DailyPoint& point = series[i];
        point = DailyPoint{i, entry.StartValue(), false};
        const int key = CDateTimeUtil::DateKeyFromDate(day);
        const int number = CDateTimeUtil::DateNumberFromDate(day);
        // A ride dated before this day (or on no real day) can match no later day either.
        while (row < n && (!realDate(m_rows.StartDate(row)) ||
                           CDateTimeUtil::DateKeyFromDateNumber(m_rows.StartDate(row)) < key))
            ++row;
        for (; row < n && m_rows.StartDate(row) == number; ++row) {
            point.value = m_rows.Value(index, row);
            point.hasRide = true;
        }
    }
    return true;
}

bool OpenStatRides(CCranksheetSet& rides, const RideSelection& selection) {
    const RideQuery query = selection.Query(QStringLiteral("*"));
    return rides.Open(query.sql, query.params);
}
