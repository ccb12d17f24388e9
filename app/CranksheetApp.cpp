#include "app/CranksheetApp.h"

#include "app/BackupReminder.h"
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/ExportDlg.h"
#include "app/FeatureWindows.h"
#include "app/MainFrame.h"
#include "app/ProgramFiles.h"
#include "app/SplashWindow.h"
#include "app/ViewFactories.h"
#include "core/DateTimeUtil.h"
#include "core/DocumentTypes.h"
#include "core/DocumentView.h"
#include "core/RideEditState.h"
#include "core/StartupSteps.h"
#include "core/StartupTiming.h"
#include "db/BackupCommands.h"
#include "db/BlankDatabase.h"
#include "db/CurrentCyclist.h"
#include "db/DatabaseFile.h"
#include "db/DatabaseUpgrade.h"
#include "db/Tables.h"
#include "db/UpgradeConversions.h"
#include "measurix/IUnitUtilsObj.h"
#include "platform/Clock.h"
#include "platform/DataSource.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/WindowMessage.h"
#include "platform/com/ComRuntime.h"

#include "reports/ReportLauncher.h"
#include "reports/charts/DataForPlotCommands.h"
#include "reports/due/ServiceDueCommands.h"
#include "reports/maint/MaintReportCommands.h"
#include "reports/page/PageSetupDlg.h"
#include "reports/tables/RideListCommands.h"
#include "reports/tables/RiderStatsCommands.h"
#include "reports/tables/TableReportCommands.h"
#include "resources/StringTable.h"
#include "rides/import/ImportRidesDlg.h"

#include "conversions/ConversionCommands.h"
#include "equipment/EquipmentCommands.h"
#include "equipment/SyncCommand.h"
#include "service/ServiceCommands.h"
#include "setup/SetupCommands.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QThread>
#include <QTimer>

CCranksheetApp* CCranksheetApp::s_instance = nullptr;

namespace {

constexpr int kBackupReminder = 10700;
constexpr int kBackupCommand = 32862, kRestoreCommand = 32863, kPageSetupCommand = 57605;

// Keeps the splash painted while start-up pauses.
void PauseWithEvents(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Messages of the component servers are shown like the program's own.
extern "C" void ShowServerMessage(const char16_t* text, const char16_t* caption, int kind) {
    using platform::MsgIcon;
    const MsgIcon icon = kind == platform::com::MessageError     ? MsgIcon::Error
                         : kind == platform::com::MessageWarning ? MsgIcon::Warning
                                                                 : MsgIcon::Information;
    platform::MessageBox(QString::fromUtf16(text), QString::fromUtf16(caption), icon);
}

// A first start's database: the current layout with the built-in ride types, difficulty ratings
// and weather types. The data source does not exist yet, so the file is named directly.
bool PrepareBlankDatabase(const QString& file, QString* error) {
    return db::CreateStartingDatabase(file, error);
}

// An empty database file holds nothing (a first start killed while laying it down, or a disk
// that filled up): a new database takes its place, and the user is told once, by its name.
void ReplaceEmptyDatabase() {
    const auto source = platform::FindDataSource(QLatin1String(startup::kDataSourceName));
    if (!source)
        return;
    const QFileInfo info(source->databaseFile);
    if (!info.isFile() || info.size() != 0)
        return;
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    QString error;
    if (db::CreateStartingDatabase(info.absoluteFilePath(), &error))
        platform::ShowWarning(
            QStringLiteral("The database file %1 was empty. A new, empty database "
                           "has been made in its place; a backup can be put back "
                           "with Restore Database on the Utilities menu.")
                .arg(name));
    else
        platform::ShowError(
            QStringLiteral("The database file %1 is empty and could not be made anew:\n%2")
                .arg(name, error));
}

// A file of another program where the database should be is named, as a refused restore names
// it, and left as it is: the program comes up without working on it, and Restore Database can
// put a backup in its place. True when that is so.
bool ReportForeignDatabase() {
    const auto source = platform::FindDataSource(QLatin1String(startup::kDataSourceName));
    QString reason;
    if (!source || !db::IsForeignDatabase(source->databaseFile, &reason))
        return false;
    platform::ShowError(
        QStringLiteral("The database file %1 cannot be used:\n%2\n\nThe file has been left as it "
                       "is. A backup can be put in its place with Restore Database on the "
                       "Utilities menu.")
            .arg(QDir::toNativeSeparators(QFileInfo(source->databaseFile).absoluteFilePath()),
                 reason));
    return true;
}

} // namespace

CCranksheetApp::CCranksheetApp() {
    s_instance = this;
}

CCranksheetApp::~CCranksheetApp() {
    if (s_instance == this)
        s_instance = nullptr;
}

bool CCranksheetApp::InitInstance(const Options& options) {
    m_options = options;
    if (m_options.programFolder.isEmpty())
        m_options.programFolder = ServerFolder(QCoreApplication::applicationDirPath());

    // One instance per user: a second start says so and ends, as does a lock that cannot be
    // written (saying why). A lock that no live process holds is taken over.
    QDir().mkpath(startup::DefaultInstallFolder());
    m_instanceLock = std::make_unique<platform::CInstanceLock>(startup::DefaultInstallFolder() +
                                                               QStringLiteral("/Cranksheet.lock"));
    if (const auto locked = m_instanceLock->TryLock();
        locked != platform::InstanceLockResult::Acquired) {
        platform::ShowError(m_instanceLock->RefusalText());
        return false;
    }
    Mark("instance lock");

    // 1. The component run time, as a single-threaded apartment.
    if (FAILED(OleInitialize(nullptr))) {
        platform::MessageBox(QStringLiteral("OLE INIT Failed!"), QStringLiteral("Cranksheet ERROR"),
                             platform::MsgIcon::Error);
        return false;
    }
    m_comInitialized = true;
    platform::com::SetMessageSink(&ShowServerMessage);

    // 2, 3. The shared record objects (none opened) and the ride editor's flags.
    CreateSharedRecords();
    RideEditState().Clear();
    Mark("component run time and record objects");

    // 5. The splash stays up until start-up is done.
    auto splash = std::make_unique<CSplashWindow>();
    splash->show();
    Mark("splash");
    PauseWithEvents(m_options.splashPauseMs);
    Mark(CStartupTiming::kSplashPause);

    // The settings written while the program comes up are held and each file written once before
    // the servers are loaded (they register themselves and read the data source from the file)
    // and once at the end.
    platform::CSettingsBatch beforeServers;

    // A first start performs the install before anything is read (as an installer would have).
    QString installError;
    if (!startup::InstallIfNeeded(&PrepareBlankDatabase, &installError))
        platform::ShowError(installError);
    Mark("first start's install");

    // 7, 8. Settings and the registered message.
    m_state.LoadAllSettings(m_units);
    m_recordBeingSaved = platform::RegisterWindowMessage(QStringLiteral("Record Is Being Saved"));
    Mark("settings");

    // 9-11. Data source, database file, servers; each failure is reported and start-up goes on.
    startup::CreateDataSourceOnce();
    ReplaceEmptyDatabase();
    startup::CheckDatabaseFile();
    // Whatever a killed backup, restore or upgrade copy left behind is removed.
    if (const auto source = platform::FindDataSource(QLatin1String(startup::kDataSourceName)))
        db::RemoveLeftoverTemporaryFiles(source->databaseFile);
    beforeServers.Commit();
    startup::RegisterServer(m_options.programFolder, QStringLiteral("Tabwright.so"));
    startup::RegisterServer(m_options.programFolder, QStringLiteral("Measurix.so"));
    Mark("data source, database file and servers");

    // 12. An older database is brought up to the current layout; a file of another program is
    // not touched at all.
    m_foreignDatabase = ReportForeignDatabase();
    if (!m_foreignDatabase) {
        db::UpgradeOptions upgrade;
        upgrade.scriptFolder = m_options.programFolder;
        upgrade.pauseMs = static_cast<unsigned long>(m_options.upgradePauseMs);
        db::DatabaseUpgrade(m_state, upgrade);
    }
    Mark("database version");

    // 13, 14. The conversion object and the current cyclist.
    CreateUnitUtils();
    const platform::CSettingsBatch afterServers;
    if (!m_foreignDatabase)
        LookupCurCyclist(m_state);
    Mark("unit conversions and current cyclist");

    // 15-19. The main frame with a calendar window.
    m_frame = std::make_unique<CMainFrame>(m_state, m_units);
    m_frame->installEventFilter(this);
    CreateDocumentTypes();
    RegisterCommands();
    Mark("main frame, document types and commands");
    CDocumentRegistry& documents = m_frame->Documents();
    CDocumentTemplate* calendar = documents.FindType(QStringLiteral("CCalendarView"));
    if (!calendar || (!m_foreignDatabase && !documents.OpenNewWindow(*calendar)))
        return false;
    Mark("calendar window");
    m_frame->ShowWhereItWas();
    m_frame->setWindowTitle(QStringLiteral("Cranksheet"));
    // The components due for service are named in the status bar, never in a message box.
    if (!m_foreignDatabase)
        m_frame->ShowDueNotice();
    splash->close();

    // 20. The remaining document types.
    for (CDocumentTemplate* type : documents.Types())
        documents.RegisterType(*type);
    Mark("main window");
    if (CStartupTiming* timing = m_options.timing; timing && timing->Enabled())
        // Once the main window has been laid out and painted by the event loop.
        QTimer::singleShot(0, this, [timing] {
            timing->Mark("first painting");
            timing->Print(stderr);
        });
    return true;
}

void CCranksheetApp::Mark(const char* step) {
    if (m_options.timing)
        m_options.timing->Mark(step);
}

int CCranksheetApp::ExitInstance() {
    const QDate today = platform::Today();
    const int todayKey = CDateTimeUtil::DateKeyFromDate(today);
    if (m_options.backupReminder && !m_foreignDatabase &&
        BackupReminderWanted(todayKey, CAppState::GetLastBackup()) &&
        platform::MessageBox(LoadString(kBackupReminder), platform::MsgIcon::Question,
                             platform::MsgButtons::YesNo) == platform::MsgResult::Yes)
        db::RunBackupCommand(RideEditState().AddingOrEditing());
    {
        // Every setting and the window's place go in one write of the settings file.
        const platform::CSettingsBatch batch;
        m_state.SaveAllSettings(m_units);
        if (m_frame)
            m_frame->SavePlacement();
    }

    m_frame.reset();
    // Shared record objects go in the order of their creation.
    for (auto& record : m_records)
        record.reset();
    m_records.clear();
    if (m_unitUtils) {
        m_unitUtils->Release();
        m_unitUtils = nullptr;
    }
    platform::CloseAllConnections();
    if (m_comInitialized) {
        platform::com::SetMessageSink(nullptr);
        OleUninitialize();
        m_comInitialized = false;
    }
    m_instanceLock.reset();
    return 0;
}

void CCranksheetApp::CreateSharedRecords() {
    m_records.push_back(std::make_unique<CBikeSet>());
    m_records.push_back(std::make_unique<CCourseSet>());
    m_records.push_back(std::make_unique<CCassetteSet>());
    m_records.push_back(std::make_unique<CForkSet>());
    m_records.push_back(std::make_unique<CTireSet>());
    m_records.push_back(std::make_unique<CWheelSet>());
    m_records.push_back(std::make_unique<CMaintLogSet>());
    m_records.push_back(std::make_unique<CWeatherSet>());
    m_records.push_back(std::make_unique<CDifficultySet>());
    m_records.push_back(std::make_unique<CRideTypeSet>());
    m_records.push_back(std::make_unique<CCranksheetSet>());
}

void CCranksheetApp::CreateUnitUtils() {
    void* object = nullptr;
    const HRESULT hr = CoCreateInstance(CLSID_UnitUtilsObj, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IUnitUtilsObj, &object);
    if (SUCCEEDED(hr) && object) {
        m_unitUtils = static_cast<IUnitUtilsObj*>(object);
        return;
    }
    // A class that is not registered or cannot be loaded is a failed creation; any other code
    // is a component error with its own text.
    if (hr == REGDB_E_CLASSNOTREG || hr == CO_E_DLLNOTFOUND || hr == CO_E_ERRORINDLL)
        platform::ShowError(QStringLiteral("Failed Creating Utilities COM object."));
    else
        platform::ShowError(platform::com::ComErrorText(hr));
}

void CCranksheetApp::CreateDocumentTypes() {
    CDocumentRegistry& documents = m_frame->Documents();
    RegisterRiderStatsViews(*this);
    RegisterPlotViews(*this);
    RegisterTableReportViews(*this);
    RegisterMaintReportViews(*this);
    RegisterServiceViews(*this, *m_frame);
    RegisterCalendarViews(*m_frame);
    RegisterRideEditorViews(*m_frame);
    for (const DocumentTypeRow& row : DocumentTypeRows()) {
        const QString viewClass = QString::fromLatin1(row.viewClass);
        ViewFactory factory = FindViewFactory(viewClass);
        CDocumentTemplate& type =
            documents.CreateType(row.resourceId, QString::fromLatin1(row.documentClass), viewClass,
                                 factory.makeDocument, factory.makeView);
        if (row.resourceId == kCalendarType)
            documents.RegisterType(type);
    }
}

void CCranksheetApp::RegisterCommands() {
    RegisterSetupCommands(*m_frame);
    RegisterConversionCommands(*m_frame, m_unitUtils);
    RegisterEquipmentCommands(*m_frame);
    equip::RegisterSyncCommand(*m_frame);
    m_frame->RegisterAppCommand(kPageSetupCommand, [this] {
        CPageSetupDlg dialog(m_state, m_units, m_frame.get());
        dialog.exec();
    });
    m_frame->RegisterAppCommand(kBackupCommand,
                                [] { db::RunBackupCommand(RideEditState().AddingOrEditing()); });
    m_frame->RegisterAppCommand(kRestoreCommand, [this] {
        if (db::RunRestoreCommand(m_state, [this] { CloseEverything(); })) {
            m_foreignDatabase = false;
            m_frame->ShowDueNotice();
        }
    });
    RegisterRiderStatsCommands(*m_frame);
    RegisterCourseStatsCommand(*m_frame);
    RegisterReportLauncherCommands(*m_frame);
    RegisterRideListCommands(*m_frame);
    RegisterPlotCommands(*m_frame);
    RegisterMaintReportCommands(*m_frame);
    RegisterServiceDueCommands(*m_frame);
    service::RegisterServiceCommands(*m_frame);
    RegisterImportCommands(*m_frame);
    RegisterExportCommand(*m_frame);
    m_frame->SetFileDropHandler(
        [this](const QStringList& paths) { RunRideImport(*m_frame, paths); });
}

void CCranksheetApp::CloseEverything() {
    for (auto& record : m_records)
        record->Close();
    if (m_frame) {
        RideEditState().Clear();
        m_frame->WindowArea().closeAllSubWindows();
    }
    platform::CloseAllConnections();
}

bool CCranksheetApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_frame.get() && event->type() == m_recordBeingSaved &&
        m_recordBeingSaved != QEvent::None) {
        // The main window hands the message on to the ride editor's window, when one is open.
        m_frame->Documents().SendToViews(QString::fromLatin1(kRideEditorViewClass), event->type());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
