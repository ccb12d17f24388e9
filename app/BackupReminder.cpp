/*
 * Adds to the date test a check that the Rides table has at least one row, queried through the
 * default connection string.
 */
#include "app/BackupReminder.h"

#include "core/StartupSteps.h"
#include "db/Recordset.h"
#include "platform/DataSource.h"
#include "platform/SqlEngine.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

bool LogHoldsRides() {
    QSqlDatabase db;
    QString error;
    if (!platform::OpenConnection(QString::fromLatin1(CRecordset::kDefaultConnect), &db, &error))
        return true;
    QSqlQuery query(db);
    if (!platform::PrepareSql(query, db, QStringLiteral("SELECT 1 FROM Rides LIMIT 1")) ||
        !query.exec())
        return true;
    return query.next();
}

} // namespace

bool BackupReminderWanted(int todayKey, int lastBackupKey) {
    // The date test runs first, and && skips opening the database whenever no backup is due.
    return startup::BackupReminderDue(todayKey, lastBackupKey) && LogHoldsRides();
}
