#pragma once
// The rows of an open Rides result set as the statistics engine needs them: the ride ID, the start
// date, the elapsed time and the value of every catalogue column, read from the database once into
// plain arrays, so that the many rescans of one recomputation (a calendar asks for hundreds of day,
// week and month values) walk memory instead of running the query again.

#include <QString>
#include <QtGlobal>
#include <array>
#include <limits>
#include <vector>

class CCranksheetSet;

class CStatRides {
public:
    CStatRides();

    // Reads every row of the open result set from its first row to its end, leaving it at the
    // end. False with the database's message; std::bad_alloc passes to the caller.
    bool Load(CCranksheetSet& rides, QString* error);
    void Clear();

    int Count() const { return static_cast<int>(m_ids.size()); }
    qint64 Id(int row) const { return m_ids[row]; }
    qint32 StartDate(int row) const { return m_startDates[row]; }
    // The value of a column entry (0-69) in this row, read by the entry's value type. A NULL reads
    // as 0, or as the no-value marker in a column where zero and negatives are real readings.
    double Value(int entry, int row) const { return m_slots[m_slotOfEntry[entry]][row]; }
    // The whole seconds from start to finish, when both dates and times are real and the start
    // time, finish date and finish time are set (a ride starting at 0:00:00 has no elapsed time).
    // A start date of 0 is the day the ride ID names, as in every report.
    bool TimesValid(int row) const { return m_elapsed[row] != kNoTimes; }
    qint64 Elapsed(int row) const { return m_elapsed[row]; }

    // The row where a walk for IDs from `fromId` starts. A result set ordered by ride ID (as every
    // caller opens it) is searched; otherwise the walk starts at the first row, so that the range
    // walk (skip IDs below the range, stop at the first ID at or past its end) gives what a walk
    // from the first row gives.
    int FirstRowFor(qint64 fromId) const;

private:
    static constexpr qint64 kNoTimes = std::numeric_limits<qint64>::min();
    static constexpr int kColumnEntries = 70;

    // One array per distinct (column, value type, negatives allowed) of the column entries.
    struct Slot {
        QString column;
        int valueType;
        bool allowsNegative;
    };
    std::vector<Slot> m_slotDefs;
    std::array<qint8, kColumnEntries> m_slotOfEntry{};

    std::vector<qint64> m_ids;
    std::vector<qint32> m_startDates;
    std::vector<qint64> m_elapsed;
    std::vector<std::vector<double>> m_slots;
    bool m_sorted = true;
};
