/*
 * Tracks one day of rides as a date number and counts its rides, for every cyclist and for one
 * cyclist, through one recordset. SelectDay sets the day that Open then queries. MoveTo puts the
 * recordset on a 1-based ride, and CanMove checks a step against the cyclist's ride count.
 */
#include "rides/RideDayCursor.h"

#include "core/DateTimeUtil.h"
#include "rides/RideControls.h"

bool CRideDayCursor::SelectDay(int dateNumber) {
    const QDate day = CDateTimeUtil::DateFromDateNumber(dateNumber);
    // Non-positive numbers and days outside 1900-01-01 to 2147-12-31 are rejected, and the stored
    // day is left unchanged.
    if (dateNumber <= 0 || !day.isValid() || day < ride::kFirstRideDay || day > ride::kLastRideDay)
        return false;
    m_dateNumber = dateNumber;
    return true;
}

QDate CRideDayCursor::Day() const {
    return CDateTimeUtil::DateFromDateNumber(m_dateNumber);
}

int CRideDayCursor::DateKey() const {
    return CDateTimeUtil::DateKeyFromDateNumber(m_dateNumber);
}

bool CRideDayCursor::Open(qint32 cyclistId) {
    m_cyclistId = cyclistId;
    // Rides of every cyclist that day, for the new ride's ID; then the cyclist's.
    auto count = [this](const QString& sql, const QVariantList& params, int* rows) {
        if (!m_rides.Open(sql, params))
            return false;
        while (!m_rides.IsEOF() && m_rides.MoveNext()) {
        }
        *rows = m_rides.GetRecordCount();
        return m_rides.LastError().isEmpty();
    };
    // The all-cyclist count runs first, and its failure skips the second query. The second query
    // leaves m_rides open on the cyclist's rides, which MoveTo walks.
    return count(QStringLiteral("SELECT * FROM Rides WHERE StartDate = ? ORDER BY ID"),
                 {m_dateNumber}, &m_dayRides) &&
           count(QStringLiteral("SELECT * FROM Rides WHERE StartDate = ? AND CyclistID = ? "
                                "ORDER BY ID"),
                 {m_dateNumber, m_cyclistId}, &m_cyclistRides);
}

bool CRideDayCursor::MoveTo(int position) {
    if (!m_rides.MoveFirst())
        return false;
    // Positions are 1-based: MoveTo(1) stays on the first row and MoveTo(3) moves twice. It gives
    // false if the rows run out first.
    for (int i = 1; i < position && !m_rides.IsEOF(); ++i) {
        if (!m_rides.MoveNext())
            return false;
    }
    return !m_rides.IsEOF();
}

bool CRideDayCursor::CanMove(int step) const {
    // With 3 rides at position 3, a step of +1 gives 4 and false, while -1 gives 2 and true.
    const int to = m_position + step;
    return to >= 1 && to <= m_cyclistRides;
}
