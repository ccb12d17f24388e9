/*
 * Stores one ride inside a single write transaction opened on the row's own connection. The steps
 * run in a fixed order: the optional duplicate check, then the ride's ID, then the writer's fill,
 * the usage move, the row update, closing the row, and the commit. The end lambda closes the row
 * on every exit. Every return before the commit leaves without committing anything.
 */
#include "rides/RideStore.h"

#include "core/DateTimeUtil.h"
#include "db/WriteTransaction.h"
#include "rides/RideIds.h"

RideStoreResult StoreRide(CCranksheetSet& row, const RideToStore& ride) {
    RideStoreResult result;
    // No statement of the ride's query may stay open across the commit or the rollback.
    auto end = [&](RideStoreOutcome outcome, QString reason = QString()) {
        row.Close();
        result.outcome = outcome;
        result.reason = std::move(reason);
        return result;
    };
    const QString connect = row.GetDefaultConnect();
    CWriteTransaction transaction(connect);
    if (!transaction.Begun())
        return end(RideStoreOutcome::Failed, transaction.Error());

    QString error;
    // Without findInLog there is no duplicate check. An empty match means the ride is not in the
    // log yet; any other match stops the store with InLog and gives the match as the reason.
    if (ride.findInLog) {
        QString match;
        if (!ride.findInLog(&match, &error))
            return end(RideStoreOutcome::Failed, error);
        if (!match.isEmpty())
            return end(RideStoreOutcome::InLog, match);
    }
    // Whether this is an add or an edit depends only on readUsage: without it the ride is new.
    const bool adding = !ride.readUsage;
    if (adding) {
        const std::optional<qint64> id =
            CRideIds::NextFreeRideIdOfDay(connect, ride.dateNumber, &error);
        if (!id) {
            // No ID and no error means every ID of that day is taken; no ID with an error is a
            // database failure.
            return error.isEmpty() ? end(RideStoreOutcome::DayFull)
                                   : end(RideStoreOutcome::Failed, error);
        }
        // A row already being added is reused. Otherwise the query "WHERE 1 = 0" returns no rows
        // and only opens the table's columns, so AddNew can start an empty row.
        if (!row.IsEditing() &&
            (!row.Open(QStringLiteral("SELECT * FROM Rides WHERE 1 = 0")) || !row.AddNew()))
            return end(RideStoreOutcome::Failed, row.LastError());
        // The ID column is written as a 32-bit value, so the ID is narrowed here.
        row.SetLong(QStringLiteral("ID"), static_cast<qint32>(*id));
        result.rideId = *id;
    } else {
        result.rideId = static_cast<quint32>(row.GetLong(QStringLiteral("ID")));
    }

    if (ride.fill && !ride.fill(row, &error))
        return end(RideStoreOutcome::Failed, error);
    // The ride's usage moves on its equipment in this transaction, so it moves only with the ride
    // and never twice.
    if (!equip::MoveRideUsage(adding ? nullptr : &*ride.readUsage, equip::RideUsage::Of(row),
                              CDateTimeUtil::DateKeyFromDateNumber(ride.dateNumber), connect,
                              &error))
        return end(RideStoreOutcome::Failed, error);
    const CRecordset::UpdateResult update = row.Update();
    if (update == CRecordset::UpdateResult::Failed)
        return end(RideStoreOutcome::Failed, row.LastError());
    row.Close();
    if (!transaction.Commit())
        return end(RideStoreOutcome::Failed, transaction.Error());
    // Any update result other than Failed or Written is reported as NothingToWrite, and it still
    // follows a successful commit.
    return end(update == CRecordset::UpdateResult::Written ? RideStoreOutcome::Written
                                                           : RideStoreOutcome::NothingToWrite);
}
