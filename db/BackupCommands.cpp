/*
 * Runs the backup and restore commands on the database file whose path is recorded in the
 * registry. A backup asks for a target beside the database and refuses the database itself. It
 * then hands the work to BackupDatabaseTo, which also records the day as the last backup. A
 * restore asks for confirmation and closes windows and connections. ReplaceDatabaseFile then swaps
 * in the chosen file and keeps the old one as a safety copy, and the restored layout decides what
 * happens next.
 */
#include "db/BackupCommands.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "db/BlankDatabase.h"
#include "db/DatabaseFile.h"
#include "db/DatabaseUpgrade.h"
#include "db/Recordset.h"
#include "platform/Clock.h"
#include "platform/DataSource.h"
#include "platform/Prompts.h"
#include "platform/RegistryKey.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFileInfo>

namespace db {

namespace {

// Ids of message texts in the string table, read through LoadString.
constexpr int kCannotBackupWhileEditing = 10506;
constexpr int kCannotOverwriteOriginal = 10012;
const QString kFilter = QStringLiteral("Database Files (*.mdb);;All Files (*)");

QString DatabasePath() {
    QString path;
    CRegistryKey().DatabasePath(path);
    return path;
}

// The file chooser opens beside the database with this name proposed.
QString ChooserStart(const QString& database) {
    return QFileInfo(database).absolutePath() + QStringLiteral("/CranksheetBAK.mdb");
}

} // namespace

QString RestoreSafetyCopyPath(const QString& database) {
    return QFileInfo(database).absolutePath() + QStringLiteral("/CranksheetBeforeRestore.mdb");
}

bool RunBackupCommand(bool rideBeingEdited) {
    using namespace platform;
    if (rideBeingEdited) {
        ShowWarning(LoadString(kCannotBackupWhileEditing));
        return false;
    }
    const QString database = DatabasePath();
    if (database.isEmpty())
        return false;
    const auto chosen = Prompts().SaveFileName(QStringLiteral("Backup Cranksheet Database"),
                                               ChooserStart(database), kFilter);
    // A cancelled chooser or an empty name ends the command without any message.
    if (!chosen || chosen->isEmpty())
        return false;
    QString target = *chosen;
    // A name typed without a suffix gets ".mdb", so "Spring" is saved as "Spring.mdb". A name with
    // any suffix is kept as typed.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".mdb");
    if (IsSameFile(target, database)) {
        MessageBox(LoadString(kCannotOverwriteOriginal), QStringLiteral("Cranksheet Error"),
                   MsgIcon::Error);
        return false;
    }
    QString error;
    if (!BackupDatabaseTo(target, &error)) {
        MessageBox(QStringLiteral("Backup Failed\n") + target + QStringLiteral("\n\n") + error,
                   QStringLiteral("Cranksheet Error"), MsgIcon::Error);
        return false;
    }
    MessageBox(QStringLiteral("File Successfully Backed Up To:\n") + target,
               QStringLiteral("Cranksheet Backup Database"), MsgIcon::Information);
    return true;
}

bool BackupDatabaseTo(const QString& target, QString* error) {
    const QString database = DatabasePath();
    // error must not be null, since every failure writes to it. The same-file check is repeated
    // here because the command line reaches this function without the menu command's checks.
    if (database.isEmpty()) {
        *error = QStringLiteral("the database's place is not recorded");
        return false;
    }
    if (IsSameFile(target, database)) {
        *error = LoadString(kCannotOverwriteOriginal);
        return false;
    }
    if (!MakeConsistentCopy(database, target, error))
        return false;
    // Today is recorded only after the copy has succeeded.
    const QDate today = platform::Today();
    CAppState::SetLastBackup(CDateTimeUtil::DateKeyFromDate(today));
    return true;
}

bool RunRestoreCommand(CAppState& state, const std::function<void()>& closeEverything) {
    using namespace platform;
    const QString database = DatabasePath();
    if (database.isEmpty())
        return false;
    if (MessageBox(QStringLiteral("Restore Database - Must First Close All Windows"),
                   QStringLiteral("Cranksheet Restore Database"), MsgIcon::Question,
                   MsgButtons::OkCancel) != MsgResult::Ok)
        return false;
    // Windows are closed first, then every connection, so nothing has the file open when it is
    // replaced. Both stay closed even if the chooser is then cancelled.
    if (closeEverything)
        closeEverything();
    CloseAllConnections();

    const auto chosen = Prompts().OpenFileName(QStringLiteral("Restore Cranksheet Database"),
                                               ChooserStart(database), kFilter);
    if (!chosen || chosen->isEmpty())
        return false;
    // ReplaceDatabaseFile reports the restored file's layout number here. A value below 3 means an
    // older layout.
    int layout = 0;
    QString error;
    if (!ReplaceDatabaseFile(database, *chosen, RestoreSafetyCopyPath(database), &layout, &error)) {
        MessageBox(QStringLiteral("Restore Failed from file:\n") + *chosen +
                       QStringLiteral("\n\n") + error,
                   QStringLiteral("Database Restore Failed"), MsgIcon::Error);
        return false;
    }
    // An older layout is brought up to date, with all its conversions, by the upgrade at the
    // next start; a file of the current layout gets the program's own parts it lacks at once,
    // since the program goes on with it.
    if (layout < 3)
        RecordOlderLayout(state, layout);
    else if (QSqlDatabase db;
             !OpenConnection(QString::fromLatin1(CRecordset::kDefaultConnect), &db, &error) ||
             !AddMissingProgramParts(db, &error))
        platform::ShowError(error);
    // Reached after the current-layout additions, whether or not they succeeded. Any failure there
    // has already been shown.
    MessageBox(QStringLiteral("File Successfully Restored From:\n") + *chosen,
               QStringLiteral("Database Restore"), MsgIcon::Information);
    return true;
}

} // namespace db
