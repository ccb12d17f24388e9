/*
 * Builds the ride calendar's values for one month. CalendarRanges::For works out the Sunday-first
 * 42-day grid and the ride ID ranges to query. Recompute opens one result set over them and drives
 * the statistics engine through every grid day, each week and the whole month. SetMonth wraps
 * Recompute so that a failed read leaves the previous month in place. CalendarReadings holds a
 * day's first and last ride readings and decides what its six boxes show.
 */
#include "reports/calendar/CalendarDoc.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "reports/stats/StatEngine.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kNewCalendarTitle = 14100;
constexpr int kMonthTitle = 14101;
constexpr int kRidesNotRead = 14118;
constexpr int kOutOfMemory = 14003;

// The first and last ride's readings of a day come from the start, mid and end columns.
constexpr int kTemperatureEntries[] = {9, 10, 11};
constexpr int kWindEntries[] = {12, 13, 14};

} // namespace

// When the month starts on a Wednesday (dayOfWeek 3) the grid starts 3 days earlier. When it
// starts on a Sunday (7 % 7 = 0) the grid starts on the first itself.
CalendarRanges CalendarRanges::For(const QDate& date) {
    CalendarRanges r;
    r.first = QDate(date.year(), date.month(), 1);
    // dayOfWeek() counts from Monday (1) to Sunday (7); the grid starts on Sunday.
    r.gridStart = r.first.addDays(-(r.first.dayOfWeek() % 7));
    r.month = RideIdRange::ForMonthFrom(r.first);
    r.year = RideIdRange::ForYear(date.year());
    r.grid = RideIdRange::ForDays(r.gridStart, r.gridStart.addDays(CCalendarDoc::kGridDays - 1));
    // The query spans both the year and the grid, since a January or December grid reaches into
    // the neighbouring year.
    r.query = RideIdRange::Spanning(r.year, r.grid);
    return r;
}

// Every reading starts as the no-value marker, so Any is false until the engine fills one.
CalendarReadings::CalendarReadings() {
    first.fill(kStatNoValue);
    last.fill(kStatNoValue);
}

bool CalendarReadings::Any() const {
    auto real = [](double v) { return v > kStatNoValue; };
    return std::any_of(first.begin(), first.end(), real) ||
           std::any_of(last.begin(), last.end(), real);
}

std::array<double, 6> CalendarReadings::Boxes() const {
    // On a day of one ride the last readings stay at the marker, so each of the first ride's
    // readings fills two boxes: readings 1, 2, 3 become 1, 1, 2, 2, 3, 3.
    const bool lastMissing =
        std::all_of(last.begin(), last.end(), [](double v) { return v <= kStatNoValue; });
    if (lastMissing)
        return {first[0], first[0], first[1], first[1], first[2], first[2]};
    return {first[0], first[1], first[2], last[0], last[1], last[2]};
}

CCalendarDoc::CCalendarDoc(const CAppState& state, const CUnitPrefs& units, const QString& connect)
    : m_state(state), m_units(units), m_connect(connect) {
    // Slots stay empty until a recomputation or PinSlots sets them.
    m_slotStats.fill(STAT_NONE);
}

bool CCalendarDoc::OnNewDocument() {
    SetMonth(platform::Today());
    SetTitle(LoadString(kNewCalendarTitle));
    return true;
}

bool CCalendarDoc::SetMonth(const QDate& date) {
    if (!date.isValid())
        return false;
    const QDate previous = m_date;
    // m_date must already hold the new month, because Recompute computes from it.
    m_date = date;
    if (!Recompute()) {
        // The values of the previous month stay, and so does the month they belong to.
        m_date = previous;
        return false;
    }
    m_computed = true;
    SetModifiedFlag(true);
    UpdateAllViews();
    return true;
}

bool CCalendarDoc::ShowCyclist(qint32 id, const QString& name) {
    // Answers true only when the cyclist changed; it does not recompute.
    if (id == m_cyclistId && name == m_cyclistName)
        return false;
    m_cyclistId = id;
    m_cyclistName = name;
    return true;
}

void CCalendarDoc::PinSlots(const std::array<int, kSlots>& statistics) {
    m_slotStats = statistics;
    // From now on Recompute keeps these statistics instead of reading the settings' calendar
    // lines.
    m_slotsPinned = true;
}

bool CCalendarDoc::IsEmptySlotStatistic(int statistic) {
    return !CStatCatalogue::IsStatistic(statistic);
}

int CCalendarDoc::GridDateNumber(int cell) const {
    const QDate& d = m_gridDates[cell];
    return CDateTimeUtil::DateNumberFromDate(d);
}

QString CCalendarDoc::MonthTitle() const {
    return LoadString(kMonthTitle).arg(m_monthName, m_yearText);
}

bool CCalendarDoc::OpenRides(CCranksheetSet& rides, const CalendarRanges& ranges) {
    if (OpenStatRides(rides, RideSelection::Within(m_cyclistId, ranges.query)))
        return true;
    platform::ShowError(LoadString(kRidesNotRead).arg(rides.LastError()));
    return false;
}

bool CCalendarDoc::Recompute() {
    if (!m_date.isValid())
        return false;
    // Cyclist 0 means unset: the current cyclist is taken here and kept at later recomputations.
    if (m_cyclistId == 0) {
        m_cyclistId = m_state.CurCyclistID();
        m_cyclistName = m_state.CurCyclistName();
    }
    const CalendarRanges ranges = CalendarRanges::For(m_date);
    // A record object of the calendar's own, open only while it computes.
    CCranksheetSet rides(m_connect);
    // None of the month's values change before the rides open, so a failed read leaves the earlier
    // values and ranges as they were.
    if (!OpenRides(rides, ranges))
        return false;
    m_ranges = ranges;
    m_monthName = CAppState::MonthName(m_date.month());
    m_yearText = QString::number(m_date.year());
    if (!m_slotsPinned) {
        for (int k = 0; k < kSlots; ++k)
            m_slotStats[k] = m_state.CalendarLine(k);
    }
    // Labels of another month (or of statistics since replaced in the settings) do not carry
    // over: they come from this month's days.
    m_unitLabels.fill(QString());
    m_shortLabels.fill(QString());
    // An allocation failure is reported to the user but still returns true, with whatever values
    // were filled before it.
    try {
        CStatEngine engine(m_units);
        engine.AttachRides(&rides);
        ComputeDays(engine);
        for (int k = 0; k < kSlots; ++k) {
            // Each slot is cleared first, so an empty slot shows nothing instead of an old value.
            m_month[k].clear();
            if (!IsEmptySlotStatistic(m_slotStats[k]))
                engine.RangeStat(m_slotStats[k], m_ranges.month.first, m_ranges.month.end,
                                 m_month[k]);
        }
    } catch (const std::bad_alloc&) {
        platform::ShowError(LoadString(kOutOfMemory));
    }
    return true;
}

void CCalendarDoc::ComputeDays(CStatEngine& engine) {
    QDate day = m_ranges.gridStart;
    for (int i = 0; i < kGridDays; ++i, day = day.addDays(1)) {
        // Each day's statistics are looked up by the ride ID at which the day starts.
        const qint64 dayStart = RideIdRange::ForDay(day).first;
        CalendarDay& cell = m_days[i];
        cell.day = day.day();
        for (int k = 0; k < kSlots; ++k) {
            cell.values[k].clear();
            if (!IsEmptySlotStatistic(m_slotStats[k]))
                engine.DayStat(m_slotStats[k], dayStart, cell.values[k], m_unitLabels[k],
                               m_shortLabels[k]);
        }
        for (int j = 0; j < 3; ++j) {
            engine.DayFirstLast(kTemperatureEntries[j], dayStart, cell.temperature.first[j],
                                cell.temperature.last[j]);
            engine.DayFirstLast(kWindEntries[j], dayStart, cell.wind.first[j], cell.wind.last[j]);
        }
        // Every seventh cell is a Sunday, so cells 0, 7, …, 35 start week rows 0 to 5. Each week
        // is totalled over that day and the six after it.
        if (i % 7 == 0) {
            SlotTexts& week = m_weeks[i / 7];
            const RideIdRange days = RideIdRange::ForDays(day, day.addDays(6));
            for (int k = 0; k < kSlots; ++k) {
                week[k].clear();
                if (!IsEmptySlotStatistic(m_slotStats[k]))
                    engine.RangeStat(m_slotStats[k], days.first, days.end, week[k]);
            }
        }
        m_gridDates[i] = day;
    }
}
