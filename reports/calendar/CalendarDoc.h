#pragma once
// The ride calendar's document: one cyclist's rides in one month, laid out as a grid of six weeks
// (Sunday first). For each grid day it keeps the day of the month, the values of the four display
// slots and the first and last ride's temperature and wind readings; for each week and for the
// month the slots' totals. Every value comes from the statistics engine over one result set that
// covers the month's year and the whole grid, read once per recomputation. The view only draws
// these texts and readings; it never reads the database.

#include "core/Document.h"
#include "core/RideIdRange.h"

#include <QDate>
#include <QString>
#include <array>

class CAppState;
class CCranksheetSet;
class CStatEngine;
class CUnitPrefs;

// The ride ID ranges of a month's calendar.
struct CalendarRanges {
    QDate first;     // the first of the month
    QDate gridStart; // the Sunday on or before it
    RideIdRange month, year;
    RideIdRange grid;  // the 42 grid days
    RideIdRange query; // the year widened to the grid

    static CalendarRanges For(const QDate& date);
};

// The start, mid and end readings of a day's first and last ride, in display units; the no-value
// marker where a reading is missing (the last ride's stay missing on a day of one ride).
struct CalendarReadings {
    std::array<double, 3> first{}, last{};

    CalendarReadings();
    bool Any() const;
    // What the six boxes show, top to bottom: the first ride's three readings and the last
    // ride's, or each of a lone ride's readings twice.
    std::array<double, 6> Boxes() const;
};

struct CalendarDay {
    int day = 0; // of the month
    std::array<QString, 4> values;
    CalendarReadings temperature, wind;
};

class CCalendarDoc : public CDocument {
    Q_OBJECT
public:
    static constexpr int kSlots = 4;
    static constexpr int kGridDays = 42;
    static constexpr int kWeeks = 6;
    using SlotTexts = std::array<QString, kSlots>;

    // The state gives the current cyclist and the display slots; both must outlive the document.
    CCalendarDoc(const CAppState& state, const CUnitPrefs& units,
                 const QString& connect = QString());

    // A new calendar shows today's month.
    bool OnNewDocument() override;

    // Shows the month of the date: recomputes, marks the document computed and changed, and
    // redraws its views. False for an invalid date, or when the rides cannot be read: the
    // calendar then stays on the month it showed.
    bool SetMonth(const QDate& date);
    // Rebuilds every value from the database. When the rides cannot be read the previous values
    // stay and the user is told why; false then.
    bool Recompute();

    QDate CurrentDate() const { return m_date; }
    bool IsComputed() const { return m_computed; }

    // The cyclist whose rides are shown; 0 takes the current cyclist (and name) at the next
    // recomputation, after which the calendar stays with that cyclist until the program moves it
    // to another current cyclist (ShowCyclist).
    qint32 CyclistID() const { return m_cyclistId; }
    void SetCyclistID(qint32 id) { m_cyclistId = id; }
    QString CyclistName() const { return m_cyclistName; }
    void SetCyclistName(const QString& name) { m_cyclistName = name; }
    bool ShowCyclist(qint32 id, const QString& name) override;

    // The statistics of the four slots; normally the calendar lines of the settings, read at each
    // recomputation. Pinned slots are kept instead (the value STAT_NONE leaves a slot empty).
    int SlotStatistic(int slot) const { return m_slotStats[slot]; }
    void PinSlots(const std::array<int, kSlots>& statistics);
    static bool IsEmptySlotStatistic(int statistic);

    QDate GridDate(int cell) const { return m_gridDates[cell]; }
    int GridDateNumber(int cell) const;
    const CalendarDay& Day(int cell) const { return m_days[cell]; }
    const SlotTexts& Week(int row) const { return m_weeks[row]; }
    const SlotTexts& Month() const { return m_month; }
    // Taken from the last grid day on which the slot had a value.
    QString UnitLabel(int slot) const { return m_unitLabels[slot]; }
    QString ShortLabel(int slot) const { return m_shortLabels[slot]; }
    QString MonthName() const { return m_monthName; }
    QString YearText() const { return m_yearText; }
    // "Calendar March 2004".
    QString MonthTitle() const;
    // The range the last recomputation asked the database for.
    const CalendarRanges& Ranges() const { return m_ranges; }

private:
    bool OpenRides(CCranksheetSet& rides, const CalendarRanges& ranges);
    void ComputeDays(CStatEngine& engine);

    const CAppState& m_state;
    const CUnitPrefs& m_units;
    QString m_connect;
    QDate m_date;
    bool m_computed = false;
    qint32 m_cyclistId = 0;
    QString m_cyclistName;
    std::array<int, kSlots> m_slotStats{};
    bool m_slotsPinned = false;
    CalendarRanges m_ranges;
    std::array<QDate, kGridDays> m_gridDates;
    std::array<CalendarDay, kGridDays> m_days;
    std::array<SlotTexts, kWeeks> m_weeks;
    SlotTexts m_month, m_unitLabels, m_shortLabels;
    QString m_monthName, m_yearText;
};
