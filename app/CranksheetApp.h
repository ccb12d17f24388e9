#pragma once
// The application object: brings the program up in a fixed order (InitInstance) and takes it down
// again (ExitInstance). It owns, for the whole run, the application state, the unit preferences,
// the shared record objects, the unit conversion object and the main frame.

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "platform/InstanceLock.h"

#include <QEvent>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class CMainFrame;
class CRecordset;
class CSplashWindow;
class CStartupTiming;
struct IUnitUtilsObj;

class CCranksheetApp : public QObject {
public:
    struct Options {
        // Where the servers and upgrade scripts are; found from the program's folder when empty.
        QString programFolder;
        int splashPauseMs = 3000;
        int upgradePauseMs = 500;
        // Whether leaving the program offers a backup when the last one is old.
        bool backupReminder = true;
        // Takes the time of each start-up step when given.
        CStartupTiming* timing = nullptr;
    };

    CCranksheetApp();
    ~CCranksheetApp() override;

    // True when the main window is up; false ends the program at once.
    bool InitInstance(const Options& options);
    int ExitInstance();

    static CCranksheetApp* Instance() { return s_instance; }
    CAppState& AppState() { return m_state; }
    CUnitPrefs& Units() { return m_units; }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    // The conversion dialogs' object; null when it could not be created.
    IUnitUtilsObj* UnitUtils() const { return m_unitUtils; }
    // The shared record objects, in the order of their creation (Bikes first, Rides last).
    const std::vector<std::unique_ptr<CRecordset>>& SharedRecords() const { return m_records; }
    // Closes every shared record object and connection, and every document window, as a restore
    // needs before it replaces the database file.
    void CloseEverything();
    QEvent::Type RecordBeingSavedMessage() const { return m_recordBeingSaved; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateSharedRecords();
    void CreateUnitUtils();
    void CreateDocumentTypes();
    void RegisterCommands();
    // Ends the start-up step just done, when start-up is timed.
    void Mark(const char* step);

    static CCranksheetApp* s_instance;
    Options m_options;
    std::unique_ptr<platform::CInstanceLock> m_instanceLock;
    bool m_comInitialized = false;
    CAppState m_state;
    CUnitPrefs m_units;
    std::vector<std::unique_ptr<CRecordset>> m_records;
    IUnitUtilsObj* m_unitUtils = nullptr;
    std::unique_ptr<CMainFrame> m_frame;
    QEvent::Type m_recordBeingSaved = QEvent::None;
    // The database file at start was another program's: nothing works on it until a restore.
    bool m_foreignDatabase = false;
};
