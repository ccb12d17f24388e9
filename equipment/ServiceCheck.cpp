/*
 * Adds up the distance and riding time of the rides that name an item between two dates, one query
 * per ride column of its type, and tells whether the held values match them. The editor's service
 * check sums first, then asks the user to choose only when ValuesAgree fails.
 */
#include "equipment/ServiceCheck.h"

#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/RideIdRange.h"
#include "db/Tables.h"

namespace equip {

bool SumRidesBetween(ItemType type, qint32 itemId, qint32 oldDate, qint32 newDate,
                     const QString& connect, double* miles, qint64* seconds, QString* error) {
    *miles = 0.0;
    *seconds = 0;
    const RideIdRange span = RideIdRange::FromUntil(CDateTimeUtil::DateKeyFromDateNumber(oldDate),
                                                    CDateTimeUtil::DateKeyFromDateNumber(newDate));
    CCranksheetSet rides(connect);
    // Every column's rides add to the same totals, which were zeroed above.
    for (const char* column : ItemTypeOf(type).rideColumns) {
        const QString sql =
            QStringLiteral("SELECT * FROM Rides WHERE ID >= ? AND ID < ? AND %1 = ? "
                           "AND (DisableMaintenance IS NULL OR "
                           "DisableMaintenance = 0) ORDER BY ID")
                .arg(db::TableDef::Quoted(QString::fromLatin1(column)));
        bool ok = rides.Open(CRecordset::snapshot, sql, {span.first, span.end, itemId});
        while (ok && !rides.IsEOF()) {
            *miles += rides.GetDouble(QStringLiteral("Distance"));
            *seconds += rides.GetLong(QStringLiteral("RidingTime"));
            ok = rides.MoveNext();
        }
        // Open or MoveNext failed: the totals hold only part of the rides, so the caller gets
        // false and the engine's message.
        if (!ok) {
            *error = rides.LastError();
            rides.Close();
            return false;
        }
        rides.Close();
    }
    return true;
}

bool ValuesAgree(const ServiceCheckData& data) {
    // Seconds become hours before rounding, so 7200 and 7210 seconds (2.00 hours each) agree.
    return DisplayRound(data.existingMiles) == DisplayRound(data.calculatedMiles) &&
           DisplayRound(data.existingSeconds / 3600.0) ==
               DisplayRound(data.calculatedSeconds / 3600.0);
}

} // namespace equip
