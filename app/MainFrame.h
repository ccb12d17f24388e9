#pragma once
// The program's main window: a multiple-document frame with the menus, toolbar 105, the status bar
// and the accelerators. It shows menu 102 while no document window is open and the active window's
// menu otherwise. Every command goes through its router: the active view answers first, then the
// application's handlers; a command that nothing answers stays disabled.

#include "core/CommandRouter.h"
#include "core/ProgramFrame.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

class CAppState;
class CDocumentRegistry;
class CShellCommands;
class CUnitPrefs;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class QPushButton;
struct MenuNode;

class CMainFrame : public QMainWindow, public IProgramFrame {
    Q_OBJECT
public:
    // The application state and unit preferences live longer than the frame.
    CMainFrame(CAppState& appState, CUnitPrefs& units, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CAppState& AppState() const override { return *m_appState; }
    CUnitPrefs& Units() const override { return *m_units; }
    QWidget* DialogParent() override { return this; }
    CCommandRouter& Router() { return m_router; }
    CDocumentRegistry& Documents() { return *m_documents; }
    QMdiArea& WindowArea() { return *m_area; }
    // The printer settings of the run, changed by Print Setup and used by every print job.
    QPrinter& Printer() override;

    // Hooks an application-level handler to a command (see CCommandRouter).
    void RegisterAppCommand(int id, CCommandRouter::Handler handler,
                            CCommandRouter::EnabledTest enabled = {}) override;
    void ExecuteCommand(int id) override;

    // The menu shown now, and the top-level popups of any menu.
    int CurrentMenuId() const { return m_currentMenu; }
    QList<QMenu*> TopLevelMenus(int menuId) const;
    // A popup by its position in a menu (0 is "&File"); null when there is none.
    QMenu* TopLevelPopup(int menuId, int index) const override;
    // The one action of a command, shared by every menu and the toolbar; null for no command.
    QAction* Action(int id) const;

    // Refreshes every open document window (see CDocumentRegistry) and the status bar.
    void RefreshAllWindows(bool retitle, bool reloadLists, bool redraw) override;
    CDocument* OpenDocument(const QString& viewClass) override;
    std::vector<CDocumentView*> OpenViews() const override;
    void OpenRideEditor(int dateNumber, RideAction action) override;
    bool ActivateRideEditor() override;
    // Brings every action's enabled and checked state up to date.
    void UpdateCommandUI() override;

    // Shows the window where it stood when the program last ended, maximized or not; on a first
    // start, or when that place is on no screen now, maximized on the first screen.
    void ShowWhereItWas();
    // Remembers the window's size, place and state for the next start.
    void SavePlacement() const;
    // Counts the components due for service (Overdue or Due soon) and, when there are any, says
    // "N components due for service" in the status bar, a button that opens the Service Due
    // list; from then on every refresh of the windows (a ride saved) counts again. Not called
    // for a file of another program, which is not read.
    void ShowDueNotice();
    QPushButton* DueNotice() const { return m_duePane; }

    // What is done with files dropped on the window (their local paths); none takes no drops.
    void SetFileDropHandler(std::function<void(const QStringList&)> handler);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    QMenu* BuildPopup(const MenuNode& node);
    void FillWindowList(QMenu* menu, QAction* anchor);
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateStatusPanes();
    void RegisterFrameCommands();
    void OnWindowActivated();
    void ShowMenu(int menuId);
    ICommandTarget* ActiveView() const;

    CAppState* m_appState;
    CUnitPrefs* m_units;
    CCommandRouter m_router;
    QMdiArea* m_area;
    std::unique_ptr<CDocumentRegistry> m_documents;
    std::unique_ptr<CShellCommands> m_shell;
    std::map<int, QAction*> m_actions;
    std::map<int, QList<QMenu*>> m_menus;
    int m_currentMenu = 0;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_cyclistPane = nullptr;
    QLabel* m_editPane = nullptr;
    QLabel* m_unitsPane = nullptr;
    QPushButton* m_duePane = nullptr;
    bool m_dueNoticeOn = false;
    std::function<void(const QStringList&)> m_fileDrop;
};
