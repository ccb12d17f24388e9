/*
 * Finds the ID for a new ride. RidesOnDay counts the day's rides, and NextFreeRideId reads the IDs
 * already inside the day's range and turns them into sequences. NextFreeSequence then picks the
 * first free sequence from the usual one upward, then any gap below it. A failed database step
 * puts its reason in the error text and returns nothing; a day with every sequence taken also
 * returns nothing, but leaves the error empty.
 */
#include "rides/RideIds.h"

#include "core/DateTimeUtil.h"
#include "core/RideIdRange.h"
#include "db/Tables.h"

#include <QList>

// Takes the first sequence not in takenSequences. For example, if the usual sequence is 4 and
// sequences 1, 2, 4 and 5 are taken, the upward scan returns 6. If 4 through 99 were all taken,
// the second loop would return 3.
std::optional<int> CRideIds::NextFreeSequence(int ridesOnDay, const QList<int>& takenSequences) {
    const int first = CDateTimeUtil::NewRideSequence(ridesOnDay);
    auto free = [&](int seq) { return !takenSequences.contains(seq); };
    // From the usual sequence upward, then any gap below it.
    for (int seq = std::max(first, 1); seq <= kMaxRidesPerDay; ++seq) {
        if (free(seq))
            return seq;
    }
    // The bound stops this scan below the usual sequence and never past 99. A usual sequence of 1
    // or less skips it, because the upward scan already started at 1.
    for (int seq = 1; seq < std::min(first, kMaxRidesPerDay + 1); ++seq) {
        if (free(seq))
            return seq;
    }
    return std::nullopt;
}

std::optional<qint64> CRideIds::NextFreeRideId(const QString& connect, int dateKey, int ridesOnDay,
                                               QString* error) {
    // Cleared first, so a caller can tell a full day (nothing, empty error) from a read failure
    // (nothing, error set); error must point to a string.
    error->clear();
    const RideIdRange day = RideIdRange::ForDay(dateKey);
    CCranksheetSet rides(connect);
    if (!rides.Open(QStringLiteral("SELECT ID FROM Rides WHERE ID >= ? AND ID < ? ORDER BY ID"),
                    {day.first, day.end})) {
        *error = rides.LastError();
        return std::nullopt;
    }
    QList<int> taken;
    for (; !rides.IsEOF(); rides.MoveNext())
        taken << static_cast<int>(rides.GetLong(QStringLiteral("ID")) - day.first);
    // A failure while stepping through the rows shows only in LastError, so it is checked after
    // the loop.
    if (!rides.LastError().isEmpty()) {
        *error = rides.LastError();
        return std::nullopt;
    }
    rides.Close();
    const std::optional<int> seq = NextFreeSequence(ridesOnDay, taken);
    if (!seq)
        return std::nullopt;
    return CDateTimeUtil::RideIdFromParts(dateKey, *seq);
}

std::optional<qint64> CRideIds::NextFreeRideIdOfDay(const QString& connect, int dateNumber,
                                                    QString* error) {
    int onDay = 0;
    if (!RidesOnDay(connect, dateNumber, &onDay, error))
        return std::nullopt;
    // The count takes a date number, while the ID is built from the date key derived from it.
    return NextFreeRideId(connect, CDateTimeUtil::DateKeyFromDateNumber(dateNumber), onDay, error);
}

bool CRideIds::RidesOnDay(const QString& connect, int dateNumber, int* count, QString* error) {
    CCranksheetSet rides(connect);
    if (!rides.Open(QStringLiteral("SELECT ID FROM Rides WHERE StartDate = ?"), {dateNumber})) {
        *error = rides.LastError();
        return false;
    }
    *count = 0;
    for (; !rides.IsEOF(); rides.MoveNext())
        ++*count;
    if (!rides.LastError().isEmpty()) {
        *error = rides.LastError();
        return false;
    }
    return true;
}
