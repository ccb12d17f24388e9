#include "db/DatabaseUpgrade.h"

#include "core/AppState.h"
#include "db/BlankDatabase.h"
#include "db/DatabaseFile.h"
#include "db/LayoutHistory.h"
#include "db/Recordset.h"
#include "db/UpgradeConversions.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"
#include "platform/Prompts.h"
#include "platform/RegistryKey.h"
#include "platform/SafeFile.h"
#include "platform/com/BStr.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/ResultCodes.h"
#include "resources/StringTable.h"
#include "tabwright/IDbUtilsObj.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <optional>

namespace db {

namespace {

using platform::MsgIcon;
using platform::com::CBstr;

constexpr int kVersion1Notice = 12000, kUpdatedTo2 = 12001, kVersion2Notice = 12002,
              kUpdatedTo3 = 12003, kTemperatureNotice = 12007;
constexpr int kDatabaseVersionId = 300, kMaintDatesConvertedId = 318, kTempsConvertedId = 319;

const QString kConnect = QString::fromLatin1(CRecordset::kDefaultConnect);
const QString kConversionLog = QStringLiteral("WindTempConvLog.txt");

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
    UpgradeStep filled, remapped;
};
const LookupStep kLookupSteps[] = {
    {LookupList::RideTypes, "ERROR Did Not Update RideTypes Table", UpgradeStep::RideTypesFilled,
     UpgradeStep::RideTypesRemapped},
    {LookupList::Difficulty, "ERROR Did Not Update DifficultyTypes Table",
     UpgradeStep::DifficultyFilled, UpgradeStep::DifficultyRemapped},
    {LookupList::Weather, "ERROR Did Not Update WeatherTypes Table", UpgradeStep::WeatherFilled,
     UpgradeStep::WeatherRemapped},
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

    // Brings the file to the current layout; a file that is there gets any part of the program's
    // own that it lacks.
    bool Run() {
        // A conversion log that a killed run was writing stays under a temporary name; only
        // this program's start writes the log.
        if (!m_folder.isEmpty())
            platform::RemoveLeftoverTemporaryFiles(InFolder(kConversionLog),
                                                   platform::Leftovers::All);
        const bool current = RunSteps();
        if (current)
            AddProgramParts();
        return current;
    }

private:
    bool RunSteps() {
        // The file has the last word: settings of version 3 beside a file of an older layout
        // mean a restore put that file in place and ended before it could record so.
        if (const int older = OlderLayoutOfFile(); m_state.DatabaseVersion() >= 3 && older > 0)
            RecordOlderLayout(m_state, older);
        const int version = m_state.DatabaseVersion();
        // A file whose upgrade was completed (or that was made at the current layout) needs
        // only its settings to say so.
        if (version < 3 && FileMark(false) == 3) {
            Record(kDatabaseVersionId, 3);
            return true;
        }
        CreateService();
        if (!m_serviceMissing && version < 2)
            UpgradeToVersion2();
        if (m_stopped)
            return false;
        if (m_serviceMissing && version < 2)
            platform::ShowError(QStringLiteral("ERROR Cannot Update Database to Version 2 Fields"));
        if (version >= 2)
            m_version2Layout = true;
        if (version < 3 && !m_serviceMissing && m_version2Layout)
            return UpgradeToVersion3();
        return version == 3;
    }

    static void AddProgramParts() {
        const auto db = Connection();
        QString error;
        if (db && !AddMissingProgramParts(*db, &error))
            platform::ShowError(error);
    }

    void CreateService() {
        const HRESULT hr =
            CoCreateInstance(CLSID_DbUtilsObj, IID_IDbUtilsObj, reinterpret_cast<void**>(&m_utils));
        if (FAILED(hr) || !m_utils) {
            m_utils = nullptr;
            platform::ShowError(QStringLiteral("Failed Creating COM object."));
            m_serviceMissing = true;
        }
    }

    // A failed call is a component error: its text is shown and the caller gives up the step.
    static bool Called(HRESULT hr) {
        if (SUCCEEDED(hr))
            return true;
        platform::ShowError(platform::com::ComErrorText(hr));
        return false;
    }

    // True when the run is to end after this step (see UpgradeOptions::stopAfter).
    bool StopAfter(UpgradeStep step) {
        m_stopped = m_stopped || m_options.stopAfter == step;
        return m_stopped;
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

    // The shared connection, or nothing after an error (shown).
    static std::optional<QSqlDatabase> Connection() {
        QSqlDatabase db;
        QString error;
        if (!platform::OpenConnection(kConnect, &db, &error)) {
            platform::ShowError(error);
            return std::nullopt;
        }
        return db;
    }

    // The file's upgrade mark, 0 when it cannot be read (the error is shown when `report`).
    static int FileMark(bool report = true) {
        QSqlDatabase db;
        QString error;
        int mark = 0;
        if (!platform::OpenConnection(kConnect, &db, &error) ||
            !ReadUpgradeMark(db, &mark, &error)) {
            if (report)
                platform::ShowError(error);
            return 0;
        }
        return mark;
    }

    // 1 or 2 when the file has every part of that layout but not all of version 3, else 0;
    // says nothing when the file cannot be opened (the start-up steps before have said why).
    static int OlderLayoutOfFile() {
        QSqlDatabase db;
        QString error;
        if (!platform::OpenConnection(kConnect, &db, &error))
            return 0;
        const LayoutFacts layout = ExamineLayout(db);
        return layout.complete < 3 ? layout.complete : 0;
    }

    static LayoutFacts FileLayout() {
        const auto db = Connection();
        return db ? ExamineLayout(*db) : LayoutFacts{};
    }

    // Tells the user where the old database is kept and copies it there, replacing an older
    // copy. False when no sound copy was made. A file whose run already began keeps the copy that
    // run made of the original; a copy that is gone is made again.
    bool Backup(const QString& fileName, int noticeId, const QString& failure, bool begun) const {
        const QString target = InFolder(fileName);
        if (begun && !m_folder.isEmpty() && QFileInfo::exists(target))
            return true;
        platform::ShowInformation(
            HasString(noticeId) ? LoadString(noticeId) + QDir::toNativeSeparators(target)
                                : QStringLiteral("ERROR Loading String For DB Update Message"));
        QString database, error;
        if (m_folder.isEmpty())
            error = QStringLiteral("The installation folder is not recorded.");
        else if (!CRegistryKey().DatabasePath(database))
            error = QStringLiteral("The database file of the data source is not recorded.");
        else if (MakeConsistentCopy(database, target, &error))
            return true;
        platform::ShowError(failure + QStringLiteral("\n\n") + error);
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

    // Runs one change on the shared connection; false after an error (shown).
    static bool Change(const std::function<bool(const QSqlDatabase&, QString*)>& change) {
        const auto db = Connection();
        QString error;
        if (db && change(*db, &error))
            return true;
        if (!error.isEmpty())
            platform::ShowError(error);
        return false;
    }

    // Adds the tables and columns of a version that a run killed part way through its script
    // did not add.
    static bool AddScriptRest(int version) {
        return Change([version](const QSqlDatabase& db, QString* error) {
            return AddMissingParts(db, version, error);
        });
    }

    static bool AddMark(int bits) {
        return Change([bits](const QSqlDatabase& db, QString* error) {
            return AddUpgradeMark(db, bits, error);
        });
    }

    // The copy of the original file before a run of the upgrade to `version` begins, and the mark
    // that says it began. A file the mark names as begun keeps the copy made of its original;
    // any other file is copied, whatever columns of a later layout it may already hold.
    bool BeginRun(int version, bool begun) {
        const bool copied =
            version == 2
                ? Backup(QStringLiteral("CranksheetVer1.mdb"), kVersion1Notice,
                         QStringLiteral("Failed Backing Up Previous Version (1.0) Database"), begun)
                : Backup(QStringLiteral("CranksheetVer2.mdb"), kVersion2Notice,
                         QStringLiteral("Failed Backing Up Previous Version (2.0) Database"),
                         begun);
        return copied &&
               (begun || AddMark(version == 2 ? mark::kVersion2Begun : mark::kVersion3Begun));
    }

    void UpgradeToVersion2() {
        const LayoutFacts layout = FileLayout();
        if (layout.complete >= 2) {
            // The columns are there already. A run stopped right after the script left them
            // without values: those get theirs now (nothing else is touched).
            m_failed = !ConvertVersion2Data(kConnect);
            m_version2Layout = true;
            return;
        }
        const bool begun = (FileMark() & mark::kVersion2Begun) != 0;
        if (!BeginRun(2, begun) || StopAfter(UpgradeStep::Version1Copied))
            return;
        if (begun && layout.HasPartsOf(2)) {
            // A run killed part way through the script: the rest is added without it.
            if (AddScriptRest(2)) {
                m_failed = !ConvertVersion2Data(kConnect);
                m_version2Layout = true;
            }
            return;
        }
        const std::optional<SHORT> result = RunScript(QStringLiteral("UpdateDBStatus.txt"), 2);
        if (!result) {
            m_serviceMissing = true;
            return;
        }
        if (*result <= 0)
            return;
        platform::ShowInformation(LoadString(kUpdatedTo2));
        if (!Called(m_utils->CloseLogFile())) {
            m_serviceMissing = true;
            return;
        }
        if (StopAfter(UpgradeStep::Version2Script))
            return;
        m_failed = !ConvertVersion2Data(kConnect);
        if (StopAfter(UpgradeStep::Version2Data))
            return;
        m_version2Layout = true;
    }

    // True when version 3 was reached.
    bool UpgradeToVersion3() {
        const int mark = FileMark();
        const LayoutFacts layout = FileLayout();
        const bool begun = (mark & mark::kVersion3Run) != 0;
        if (!BeginRun(3, begun) || StopAfter(UpgradeStep::Version2Copied))
            return false;
        // The script runs on every file that lacks parts of version 3; its command for a part
        // already there fails and is logged, and the rest goes on. Only a run killed part way
        // through it is completed without it. A file with every part needs no script.
        bool runScript = false;
        if (layout.complete < 3) {
            if (begun && layout.HasPartsOf(3)) {
                if (!AddScriptRest(3))
                    return false;
            } else {
                runScript = true;
            }
        }
        if (runScript) {
            const std::optional<SHORT> result =
                RunScript(QStringLiteral("UpdateVer3Status.txt"), 3);
            if (!result)
                return false;
            if (*result <= 0) {
                Called(m_utils->CloseLogFile());
                return false;
            }
            if (StopAfter(UpgradeStep::Version3Script))
                return false;
        }
        const bool reached = ConvertToVersion3(mark);
        if (runScript && !m_stopped)
            Called(m_utils->CloseLogFile());
        return reached;
    }

    // The data conversions after the version-3 script ran; true when all succeeded and the
    // version was recorded.
    bool ConvertToVersion3(int mark) {
        bool failed = m_failed;
        Pause();
        for (const LookupStep& step : kLookupSteps) {
            QString error;
            if (LookupTableNeedsSeed(step.list, kConnect)) {
                if (SeedLookupTable(step.list, kConnect, &error) == 0) {
                    if (!error.isEmpty())
                        platform::ShowError(error);
                    platform::ShowError(QLatin1String(step.notUpdated));
                    failed = true;
                    Pause();
                    continue;
                }
                if (StopAfter(step.filled))
                    return false;
                Pause();
            }
            // Whether rides still hold legacy codes is read from the rides themselves.
            if (!RemapLegacyCodes(step.list, kConnect, &error)) {
                platform::ShowError(error);
                failed = true;
            }
            if (StopAfter(step.remapped))
                return false;
            Pause();
        }

        if (!m_state.TemperaturesConverted()) {
            if (mark & mark::kTemperaturesConverted) {
                Record(kTempsConvertedId, 1); // converted by a run that ended before saying so
            } else if (platform::ShowInformation(LoadString(kTemperatureNotice)) ==
                       platform::MsgResult::Ok) {
                if (ConvertTemperaturesAndWinds(InFolder(kConversionLog), kConnect)) {
                    if (StopAfter(UpgradeStep::TemperaturesConverted))
                        return false;
                    platform::ShowInformation(QStringLiteral("Successful Conversion"));
                    Record(kTempsConvertedId, 1);
                    if (StopAfter(UpgradeStep::TemperaturesRecorded))
                        return false;
                } else {
                    platform::ShowError(QStringLiteral("Conversion Failed"));
                    failed = true;
                }
            }
        }

        if (!m_state.MaintLogDatesConverted()) {
            if (mark & mark::kMaintDatesConverted) {
                Record(kMaintDatesConvertedId, 1);
            } else if (ConvertMaintLogDates(kConnect)) {
                if (StopAfter(UpgradeStep::MaintDatesConverted))
                    return false;
                Record(kMaintDatesConvertedId, 1);
                if (StopAfter(UpgradeStep::MaintDatesRecorded))
                    return false;
            } else {
                platform::ShowError(
                    QStringLiteral("Conversion of Dates in Maintenance Log Failed"));
                failed = true;
            }
        }

        if (failed || !MarkComplete() || StopAfter(UpgradeStep::Version3Marked))
            return false;
        Record(kDatabaseVersionId, 3);
        platform::ShowInformation(LoadString(kUpdatedTo3));
        return true;
    }

    // Marks the file as complete at version 3, keeping the marks of the passes; the run is over.
    static bool MarkComplete() {
        CWriteTransaction transaction(kConnect);
        int mark = 0;
        QString error;
        const int passes = mark::kTemperaturesConverted | mark::kMaintDatesConverted;
        if (!transaction.Begun() || !ReadUpgradeMark(transaction.Database(), &mark, &error) ||
            !WriteUpgradeMark(transaction.Database(), (mark & passes) | 3, &error) ||
            !transaction.Commit()) {
            platform::ShowError(error.isEmpty() ? transaction.Error() : error);
            return false;
        }
        return true;
    }

    CAppState& m_state;
    const UpgradeOptions m_options;
    QString m_folder; // the installation folder: backups and logs
    IDbUtilsObj* m_utils = nullptr;
    bool m_serviceMissing = false;
    bool m_version2Layout = false;
    bool m_failed = false;  // a step before version 3 failed: version 3 is not recorded
    bool m_stopped = false; // ended after UpgradeOptions::stopAfter
};

} // namespace

void RecordOlderLayout(CAppState& state, int layout) {
    state.SetDatabaseVersion(layout);
    state.SetTemperaturesConverted(false);
    state.SetMaintLogDatesConverted(false);
    CRegistryKey user(CRegistryKey::Part::User);
    for (const auto& [id, value] : {std::pair{kDatabaseVersionId, layout},
                                    {kTempsConvertedId, 0},
                                    {kMaintDatesConvertedId, 0}})
        user.WriteNumber(QStringLiteral("System Configuration"), LoadString(id), value);
}

UpgradeOptions DefaultUpgradeOptions() {
    return {QCoreApplication::applicationDirPath(), 500, UpgradeStep::None};
}

bool DatabaseUpgrade(CAppState& state, const UpgradeOptions& options) {
    const CServerMessages messages; // outlives the server object, which may still report
    return CDatabaseUpgrade(state, options).Run();
}

} // namespace db
