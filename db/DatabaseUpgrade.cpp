#include "db/DatabaseUpgrade.h"

#include "core/AppState.h"
#include "db/DatabaseFile.h"
#include "db/LayoutHistory.h"
#include "db/Recordset.h"
#include "db/UpgradeConversions.h"
#include "platform/DataSource.h"
#include "platform/Prompts.h"
#include "platform/RegistryKey.h"
#include "platform/com/BStr.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/ResultCodes.h"
#include "resources/StringTable.h"
#include "tabwright/IDbUtilsObj.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <optional>

namespace db {

namespace {

using platform::MsgIcon;
using platform::com::CBstr;

constexpr int kVersion1Notice = 12000, kUpdatedTo2 = 12001, kVersion2Notice = 12002,
              kUpdatedTo3 = 12003, kTemperatureNotice = 12007;
constexpr int kDatabaseVersionId = 300, kMaintDatesConvertedId = 318, kTempsConvertedId = 319;
// A Bikes table of the version-2 layout has this many columns.
constexpr int kVersion2BikeColumns = 137;

const QString kConnect = QString::fromLatin1(CRecordset::kDefaultConnect);
const QString kCaption = QStringLiteral("Cranksheet");

// Most of what the upgrade says is that a step failed.
void Show(const QString& text, MsgIcon icon = MsgIcon::Error) {
    platform::MessageBox(text, kCaption, icon);
}

// Shows what the server says (database and file errors) in the program's message boxes.
void ShowServerMessage(const char16_t* text, const char16_t* caption, int kind) {
    const MsgIcon icon = kind == platform::com::MessageInformation ? MsgIcon::Information
                         : kind == platform::com::MessageWarning   ? MsgIcon::Warning
                                                                   : MsgIcon::Error;
    platform::MessageBox(QString::fromUtf16(text), QString::fromUtf16(caption), icon);
}

// Installs that sink for the upgrade unless the program has one already.
class CServerMessages {
public:
    CServerMessages() : m_installed(platform::com::InstalledMessageSink() == nullptr) {
        if (m_installed)
            platform::com::SetMessageSink(&ShowServerMessage);
    }
    ~CServerMessages() {
        if (m_installed)
            platform::com::SetMessageSink(nullptr);
    }
    CServerMessages(const CServerMessages&) = delete;
    CServerMessages& operator=(const CServerMessages&) = delete;

private:
    bool m_installed;
};

struct LookupStep {
    LookupList list;
    const char* notUpdated;
};
const LookupStep kLookupSteps[] = {
    {LookupList::RideTypes, "ERROR Did Not Update RideTypes Table"},
    {LookupList::Difficulty, "ERROR Did Not Update DifficultyTypes Table"},
    {LookupList::Weather, "ERROR Did Not Update WeatherTypes Table"},
};

class CDatabaseUpgrade {
public:
    CDatabaseUpgrade(CAppState& state, const UpgradeOptions& options)
        : m_state(state), m_options(options) {
        CRegistryKey().InstallFolder(m_folder);
    }
    ~CDatabaseUpgrade() {
        if (m_utils)
            m_utils->Release(); // closes the server's connection and log if still open
    }
    CDatabaseUpgrade(const CDatabaseUpgrade&) = delete;
    CDatabaseUpgrade& operator=(const CDatabaseUpgrade&) = delete;

    bool Run() {
        CreateService();
        const int version = m_state.DatabaseVersion();
        if (!m_serviceMissing && version < 2)
            UpgradeToVersion2();
        if (m_serviceMissing && version < 2)
            Show(QStringLiteral("ERROR Cannot Update Database to Version 2 Fields"));
        if (version >= 2)
            m_version2Layout = true;
        if (version < 3 && !m_serviceMissing && m_version2Layout)
            return UpgradeToVersion3();
        return version == 3;
    }

private:
    void CreateService() {
        const HRESULT hr =
            CoCreateInstance(CLSID_DbUtilsObj, IID_IDbUtilsObj, reinterpret_cast<void**>(&m_utils));
        if (FAILED(hr) || !m_utils) {
            m_utils = nullptr;
            Show(QStringLiteral("Failed Creating COM object."));
            m_serviceMissing = true;
        }
    }

    // A failed call is a component error: its text is shown and the caller gives up the step.
    static bool Called(HRESULT hr) {
        if (SUCCEEDED(hr))
            return true;
        Show(platform::com::ComErrorText(hr), MsgIcon::Error);
        return false;
    }

    QString InFolder(const QString& fileName) const {
        return m_folder + QLatin1Char('/') + fileName;
    }

    void Pause() const {
        if (m_options.pauseMs > 0)
            QThread::msleep(m_options.pauseMs);
    }

    // Keeps the value in the state and writes it to the store at once, so that a conversion that
    // succeeded is never run again after an unexpected end of the program.
    void Record(int valueId, qint32 value) {
        switch (valueId) {
        case kDatabaseVersionId:
            m_state.SetDatabaseVersion(value);
            break;
        case kTempsConvertedId:
            m_state.SetTemperaturesConverted(value != 0);
            break;
        case kMaintDatesConvertedId:
            m_state.SetMaintLogDatesConverted(value != 0);
            break;
        }
        CRegistryKey(CRegistryKey::Part::User)
            .WriteNumber(QStringLiteral("System Configuration"), LoadString(valueId), value);
    }

    // The number of columns of the Bikes table, 0 after a database error (shown).
    static int BikeColumnCount() {
        QSqlDatabase db;
        QString error;
        if (!platform::OpenConnection(kConnect, &db, &error)) {
            Show(error, MsgIcon::Error);
            return 0;
        }
        QSqlQuery query(db);
        if (!query.prepare(QStringLiteral("SELECT * FROM [Bikes]")) || !query.exec()) {
            Show(platform::SqlErrorText(query.lastError()), MsgIcon::Error);
            return 0;
        }
        return query.record().count();
    }

    // Tells the user where the old database is kept and copies it there, replacing an older
    // copy. False when no sound copy was made.
    bool Backup(const QString& fileName, int noticeId, const QString& failure) const {
        const QString target = InFolder(fileName);
        Show(HasString(noticeId) ? LoadString(noticeId) + QDir::toNativeSeparators(target)
                                 : QStringLiteral("ERROR Loading String For DB Update Message"),
             MsgIcon::Information);
        QString database, error;
        if (m_folder.isEmpty())
            error = QStringLiteral("The installation folder is not recorded.");
        else if (!CRegistryKey().DatabasePath(database))
            error = QStringLiteral("The database file of the data source is not recorded.");
        else if (MakeConsistentCopy(database, target, &error))
            return true;
        Show(failure + QStringLiteral("\n\n") + error);
        return false;
    }

    // Runs the script of a version through the server, logging to logName; the script's result,
    // or nothing after a component error (shown). The program's own connection is closed first:
    // the server changes the tables through a connection of its own.
    std::optional<SHORT> RunScript(const QString& logName, int toVersion) {
        platform::CloseConnection(kConnect);
        const CBstr log(InFolder(logName));
        const CBstr script(QDir(m_options.scriptFolder).filePath(UpgradeScriptFileName(toVersion)));
        SHORT result = 0;
        if (!Called(m_utils->LogToFile(log.Get(), 1)) ||
            !Called(m_utils->ExecuteDbInfoFile(script.Get(), &result)))
            return std::nullopt;
        return result;
    }

    void UpgradeToVersion2() {
        if (BikeColumnCount() == kVersion2BikeColumns) {
            m_version2Layout = true; // the columns are there already
            return;
        }
        if (!Backup(QStringLiteral("CranksheetVer1.mdb"), kVersion1Notice,
                    QStringLiteral("Failed Backing Up Previous Version (1.0) Database")))
            return;
        const std::optional<SHORT> result = RunScript(QStringLiteral("UpdateDBStatus.txt"), 2);
        if (!result) {
            m_serviceMissing = true;
            return;
        }
        if (*result <= 0)
            return;
        Show(LoadString(kUpdatedTo2), MsgIcon::Information);
        if (!Called(m_utils->CloseLogFile())) {
            m_serviceMissing = true;
            return;
        }
        ConvertVersion2Data(kConnect);
        m_version2Layout = true;
    }

    // True when version 3 was reached.
    bool UpgradeToVersion3() {
        bool needsSeed[std::size(kLookupSteps)];
        for (size_t i = 0; i < std::size(kLookupSteps); ++i)
            needsSeed[i] = LookupTableNeedsSeed(kLookupSteps[i].list, kConnect);

        if (!Backup(QStringLiteral("CranksheetVer2.mdb"), kVersion2Notice,
                    QStringLiteral("Failed Backing Up Previous Version (2.0) Database")))
            return false;
        const std::optional<SHORT> result = RunScript(QStringLiteral("UpdateVer3Status.txt"), 3);
        if (!result)
            return false;
        const bool reached = *result > 0 && ConvertToVersion3(needsSeed);
        Called(m_utils->CloseLogFile());
        return reached;
    }

    // The data conversions after the version-3 script ran; true when all succeeded and the
    // version was recorded.
    bool ConvertToVersion3(const bool (&needsSeed)[std::size(kLookupSteps)]) {
        bool failed = false;
        Pause();
        for (size_t i = 0; i < std::size(kLookupSteps); ++i) {
            if (!needsSeed[i])
                continue;
            const LookupStep& step = kLookupSteps[i];
            QString error;
            if (SeedLookupTable(step.list, kConnect, &error) > 0) {
                Pause();
                if (!RemapLegacyCodes(step.list, kConnect, &error))
                    Show(error, MsgIcon::Error);
            } else {
                if (!error.isEmpty())
                    Show(error, MsgIcon::Error);
                Show(QLatin1String(step.notUpdated));
                failed = true;
            }
            Pause();
        }

        if (!m_state.TemperaturesConverted() &&
            platform::MessageBox(LoadString(kTemperatureNotice), kCaption, MsgIcon::Information,
                                 platform::MsgButtons::Ok) == platform::MsgResult::Ok) {
            if (ConvertTemperaturesAndWinds(InFolder(QStringLiteral("WindTempConvLog.txt")),
                                            kConnect)) {
                Show(QStringLiteral("Successful Conversion"), MsgIcon::Information);
                Record(kTempsConvertedId, 1);
            } else {
                Show(QStringLiteral("Conversion Failed"));
                failed = true;
            }
        }

        if (!m_state.MaintLogDatesConverted()) {
            if (ConvertMaintLogDates(kConnect)) {
                Record(kMaintDatesConvertedId, 1);
            } else {
                Show(QStringLiteral("Conversion of Dates in Maintenance Log Failed"));
                failed = true;
            }
        }

        if (failed)
            return false;
        Record(kDatabaseVersionId, 3);
        Show(LoadString(kUpdatedTo3), MsgIcon::Information);
        return true;
    }

    CAppState& m_state;
    const UpgradeOptions m_options;
    QString m_folder; // the installation folder: backups and logs
    IDbUtilsObj* m_utils = nullptr;
    bool m_serviceMissing = false;
    bool m_version2Layout = false;
};

} // namespace

UpgradeOptions DefaultUpgradeOptions() {
    return {QCoreApplication::applicationDirPath(), 500};
}

bool DatabaseUpgrade(CAppState& state, const UpgradeOptions& options) {
    const CServerMessages messages; // outlives the server object, which may still report
    return CDatabaseUpgrade(state, options).Run();
}

} // namespace db
