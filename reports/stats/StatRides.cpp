/*
 * Copies the rows of an open Rides result set into plain arrays, one per field, for the statistics
 * engine. The constructor decides once, from the catalogue, which value arrays (slots) exist and
 * which slot each column entry reads. Load then walks the result set a single time and fills the
 * ID, start date, elapsed time and every slot in step, so that row i means the same ride in every
 * array. FirstRowFor uses the sort check made at the end of Load. Clear empties the arrays but
 * keeps the slot layout, so Load can be called again on the same object.
 */
#include "reports/stats/StatRides.h"

#include "core/DateTimeUtil.h"
#include "core/StatCatalogue.h"
#include "db/Tables.h"
#include "reports/stats/RideTimes.h"

#include <algorithm>

namespace {

// The value of a column as the entry's value type reads it.
double ReadAs(const CCranksheetSet& rides, int column, int valueType) {
    // A float entry narrows the stored double to float precision before widening it again, so it
    // reads as a float column would. An unknown type reads as 0.
    switch (valueType) {
    case kStatByte:
        return rides.GetByte(column);
    case kStatShort:
        return rides.GetInt(column);
    case kStatLong:
        return rides.GetLong(column);
    case kStatFloat:
        return static_cast<float>(rides.GetDouble(column));
    case kStatDouble:
        return rides.GetDouble(column);
    default:
        return 0.0;
    }
}

} // namespace

CStatRides::CStatRides() {
    // -1 marks an entry that has no slot; only column entries get one below.
    m_slotOfEntry.fill(-1);
    for (const StatEntry& e : CStatCatalogue::Entries()) {
        if (!e.IsColumnEntry())
            continue;
        const QString column = e.columnName.toString();
        const bool negatives = e.allowsNegative != 0;
        // Entries share a slot only when column, value type and negatives flag all match, since
        // each of these changes the stored number (conversion, NULL marker). Two entries on the
        // same column with the same type and flag read one array, and that column is read once per
        // row.
        auto same = [&](const Slot& s) {
            return s.column == column && s.valueType == e.valueType &&
                   s.allowsNegative == negatives;
        };
        auto it = std::find_if(m_slotDefs.begin(), m_slotDefs.end(), same);
        if (it == m_slotDefs.end())
            it = m_slotDefs.insert(m_slotDefs.end(), Slot{column, e.valueType, negatives});
        m_slotOfEntry[e.index] = static_cast<qint8>(it - m_slotDefs.begin());
    }
    // One value array per slot, in m_slotDefs order; Load pushes into them by the same index.
    m_slots.resize(m_slotDefs.size());
}

void CStatRides::Clear() {
    // Swapped with empty arrays so that the memory of a large result set is given back.
    std::vector<qint64>().swap(m_ids);
    std::vector<qint32>().swap(m_startDates);
    std::vector<qint64>().swap(m_elapsed);
    for (auto& values : m_slots)
        std::vector<double>().swap(values);
    // An empty set counts as sorted, so FirstRowFor searches it and gets row 0.
    m_sorted = true;
}

bool CStatRides::Load(CCranksheetSet& rides, QString* error) {
    Clear();
    // A failure returns the result set's message and clears the arrays again, so a failed load
    // leaves Count() at 0 rather than a partial set of rows.
    auto fail = [&] {
        if (error)
            *error = rides.LastError();
        Clear();
        return false;
    };
    if (!rides.MoveFirst())
        return fail();

    // Column names are resolved once; the rows are then read by index.
    const int id = rides.ColumnIndex(QStringLiteral("ID"));
    const int startDate = rides.ColumnIndex(QStringLiteral("StartDate"));
    const int startTime = rides.ColumnIndex(QStringLiteral("StartTime"));
    const int finishDate = rides.ColumnIndex(QStringLiteral("FinishDate"));
    const int finishTime = rides.ColumnIndex(QStringLiteral("FinishTime"));
    std::vector<int> slotColumns;
    for (const Slot& s : m_slotDefs)
        slotColumns.push_back(rides.ColumnIndex(s.column));

    while (!rides.IsEOF()) {
        m_ids.push_back(rides.GetLong(id));
        const qint32 start = rides.GetLong(startDate);
        m_startDates.push_back(start);

        const qint32 startClock = rides.GetLong(startTime);
        const qint32 finish = rides.GetLong(finishDate);
        const qint32 finishClock = rides.GetLong(finishTime);
        qint64 elapsed = kNoTimes;
        // A zero or negative clock or finish date leaves the row without an elapsed time. The
        // start date is not tested here because it passes through RideStartDate with the ride's
        // ID.
        if (startClock >= 1 && finish >= 1 && finishClock >= 1) {
            const auto from = RideInstantSeconds(RideStartDate(m_ids.back(), start), startClock);
            const auto to = RideInstantSeconds(finish, finishClock);
            // Either instant may be empty, and then the row keeps kNoTimes.
            if (from && to)
                elapsed = *to - *from;
        }
        m_elapsed.push_back(elapsed);

        for (size_t s = 0; s < m_slotDefs.size(); ++s) {
            const Slot& def = m_slotDefs[s];
            double v;
            if (rides.IsColumnNull(slotColumns[s]))
                v = def.allowsNegative ? kStatNoValue : 0.0; // a NULL is not a reading of 0
            else
                v = ReadAs(rides, slotColumns[s], def.valueType);
            m_slots[s].push_back(v);
        }
        // A failed move mid-walk discards every row already read.
        if (!rides.MoveNext())
            return fail();
    }
    // Checked over the IDs as loaded; it decides whether FirstRowFor may binary-search.
    m_sorted = std::is_sorted(m_ids.begin(), m_ids.end());
    return true;
}

int CStatRides::FirstRowFor(qint64 fromId) const {
    if (!m_sorted)
        return 0;
    // This is the first row whose ID is >= fromId. For example, with IDs 2023010101, 2023010102,
    // 2023010201 and fromId 2023010200 (date key 20230102 × 100), the walk starts at row 2.
    return static_cast<int>(std::lower_bound(m_ids.begin(), m_ids.end(), fromId) - m_ids.begin());
}
