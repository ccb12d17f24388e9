#pragma once
// The ride editor's place in the log: the selected day, the rides of one cyclist on it in ID
// order (with the count of every cyclist's rides that day, which a new ride's ID follows), and the
// position of the ride shown among them (1 for the first). It walks the editor's ride query, the
// record object the form's row lives in, and knows nothing of the form.

#include "db/Tables.h"

#include <QDate>

class CRideDayCursor {
public:
    explicit CRideDayCursor(CCranksheetSet& rides) : m_rides(rides) {}

    // Selects the day (a date number) without reading it. False, nothing changed, for a number
    // that is no day the calendar holds.
    bool SelectDay(int dateNumber);
    // 0 until a day is selected.
    int DateNumber() const { return m_dateNumber; }
    QDate Day() const;
    int DateKey() const;

    // Opens the selected day's rides of the cyclist, counting them and every cyclist's. False
    // with the reason in the query's LastError().
    bool Open(qint32 cyclistId);
    // After a read that failed: the cyclist has no ride to show.
    void ForgetRides() { m_cyclistRides = 0; }
    // Whose rides the day holds; a new ride is filed under this cyclist.
    qint32 CyclistId() const { return m_cyclistId; }
    int DayRideCount() const { return m_dayRides; }
    int CyclistRideCount() const { return m_cyclistRides; }

    // Moves the query to the cyclist's ride at the position (1 ... count); false when it is not
    // there or cannot be read.
    bool MoveTo(int position);
    int Position() const { return m_position; }
    void SetPosition(int position) { m_position = position; }
    bool CanMove(int step) const;

private:
    CCranksheetSet& m_rides;
    int m_dateNumber = 0;
    int m_dayRides = 0;
    int m_cyclistRides = 0;
    qint32 m_cyclistId = 0;
    int m_position = 0;
};
