#include "app/BackupReminder.h"

#include "core/StartupSteps.h"
#include "db/Recordset.h"
#include "platform/DataSource.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

bool LogHoldsRides() {
    QSqlDatabase db;
    QString error;
    if (!platform::OpenConnection(QString::fromLatin1(CRecordset::kDefaultConnect), &db, &error))
        return true;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT 1 FROM Rides LIMIT 1")))
        return true;
    return query.next();
}

} // namespace

bool BackupReminderWanted(int todayKey, int lastBackupKey) {
    return startup::BackupReminderDue(todayKey, lastBackupKey) && LogHoldsRides();
}
