/*
 * Runs the start-up checks, each reporting whether it succeeded. The checks are a first-start
 * install that creates the data folder, builds a database and records settings; a once-per-machine
 * data source creation guarded by a stored flag; a check that the database file exists and can be
 * written; and registration of a server library. CreateDataSourceOnce and CheckDatabaseFile find
 * the database through the recorded install folder in InstalledDatabase, so they rely on the
 * install having been recorded. Each step shows its own failures to the user, except
 * InstallIfNeeded, which returns its text through error.
 */
#include "core/StartupSteps.h"

#include "platform/DataSource.h"
#include "platform/Prompts.h"
#include "platform/RegistryKey.h"
#include "platform/com/ComRuntime.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace startup {

namespace {

constexpr int kNotProperlyInstalled = 10009, kFileMissing = 10008, kNotWriteable = 10007;
const QString kConfig = QStringLiteral("System Configuration");
const QString kAppPaths = QStringLiteral("App Paths/Cranksheet");

// Joins the recorded install folder with the database file name. When no folder is recorded, it
// shows the not-installed message and returns an empty string, which both callers treat as
// failure.
QString InstalledDatabase() {
    QString folder;
    if (!CRegistryKey().InstallFolder(folder)) {
        platform::ShowError(LoadString(kNotProperlyInstalled));
        return QString();
    }
    return QDir(folder).filePath(QLatin1String(kDatabaseFileName));
}

} // namespace

QString DefaultInstallFolder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset, empty or relative XDG_DATA_HOME falls back to ~/.local/share, as the XDG base
    // directory rules require; cleanPath also collapses the doubled slash left when the variable
    // ends in one.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Tallwyn/Cranksheet"));
}

bool InstallIfNeeded(const PrepareDatabase& prepareDatabase, QString* error) {
    CRegistryKey machine;
    QString folder;
    if (machine.InstallFolder(folder))
        return true;
    folder = DefaultInstallFolder();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    const QString database = QDir(folder).filePath(QLatin1String(kDatabaseFileName));
    // An existing database file is kept untouched; only a missing one is built by prepareDatabase,
    // whose error text is passed straight through.
    if (!QFileInfo::exists(database) && !prepareDatabase(database, error))
        return false;
    platform::CSettingsStore store(platform::SettingsTree::Machine);
    // The settings are written last, after the folder and database exist, so an earlier failure
    // leaves nothing recorded and the next start tries the install again; the number is not
    // written when the text write fails.
    if (!store.WriteText(kAppPaths, QStringLiteral("Path"), folder) ||
        !machine.WriteNumber(kConfig, LoadString(300), 3)) {
        *error = QStringLiteral("Cannot write the settings file %1")
                     .arg(platform::SettingsFilePath(platform::SettingsTree::Machine));
        return false;
    }
    return true;
}

bool CreateDataSourceOnce() {
    CRegistryKey machine;
    qint32 created = 0;
    // A missing flag and a stored 0 both lead to creating the data source.
    if (machine.ReadNumber(kConfig, LoadString(302), created) && created != 0)
        return true;
    const QString database = InstalledDatabase();
    if (database.isEmpty())
        return false;
    // The flag is written only after the data source was created, so a failed creation is
    // attempted again on the next start.
    if (!platform::CreateDataSource(QLatin1String(kDataSourceName), database) ||
        !machine.WriteNumber(kConfig, LoadString(302), 1)) {
        platform::ShowError(QStringLiteral("Failed DSN Create"));
        return false;
    }
    return true;
}

bool CheckDatabaseFile() {
    const QString database = InstalledDatabase();
    if (database.isEmpty())
        return false;
    const QFileInfo info(database);
    if (!info.exists()) {
        platform::ShowError(LoadString(kFileMissing));
        return false;
    }
    if (!info.isWritable()) {
        QFile file(database);
        // Adds write permission for the owner instead of failing on a read-only file; only a
        // failed permission change reports an error.
        if (!file.setPermissions(file.permissions() | QFileDevice::WriteOwner |
                                 QFileDevice::WriteUser)) {
            platform::ShowError(LoadString(kNotWriteable));
            return false;
        }
    }
    return true;
}

void RegisterServer(const QString& programFolder, const QString& fileName) {
    using platform::com::SServerCallResult;
    const SServerCallResult r =
        platform::com::RegisterServerLibrary(QDir(programFolder).filePath(fileName));
    switch (r.status) {
    case SServerCallResult::EStatus::LibraryNotLoaded:
        platform::ShowError(QStringLiteral("Cannot Find COM object ") + fileName);
        break;
    case SServerCallResult::EStatus::NoEntryPoint:
        platform::ShowError(QStringLiteral("No Register Function in ") + fileName);
        break;
    case SServerCallResult::EStatus::Called:
        // A negative return from the library's register function counts as failure; zero and
        // positive results pass silently.
        if (r.result < 0)
            platform::ShowError(QStringLiteral("Register Function in %1 FAILED").arg(fileName));
        break;
    }
}

bool BackupReminderDue(int todayKey, int lastBackupKey) {
    // Within one month, keys 4 apart give 4 and trigger the reminder, while keys 3 apart do not; a
    // lastBackupKey after todayKey gives a negative difference and never triggers.
    return todayKey - lastBackupKey > 3;
}

} // namespace startup
