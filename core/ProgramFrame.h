#pragma once
// What the parts of the program ask of the main window without knowing it: the run's state, the
// application commands, opening and refreshing document windows, the ride editor, the menus and
// the printer. The main frame implements it; a view finds it as its top-level window
// (dynamic_cast<IProgramFrame*>(window())), so a view shown outside a frame simply has none.

#include "core/CommandRouter.h"
#include "core/RideEditState.h"

#include <QString>
#include <vector>

class CAppState;
class CDocument;
class CDocumentView;
class CUnitPrefs;
class QMenu;
class QPrinter;
class QWidget;

class IProgramFrame {
public:
    virtual ~IProgramFrame() = default;

    virtual CAppState& AppState() const = 0;
    virtual CUnitPrefs& Units() const = 0;
    // The window dialogs are shown over.
    virtual QWidget* DialogParent() = 0;

    // Hooks an application-level handler to a command (see CCommandRouter), and runs a command as
    // the menus would.
    virtual void RegisterAppCommand(int id, CCommandRouter::Handler handler,
                                    CCommandRouter::EnabledTest enabled = {}) = 0;
    virtual void ExecuteCommand(int id) = 0;
    // Brings every action's enabled and checked state up to date.
    virtual void UpdateCommandUI() = 0;
    // A popup by its position in a menu (0 is "&File"); null when there is none.
    virtual QMenu* TopLevelPopup(int menuId, int index) const = 0;

    // A new window of the document type with this view class, shown and active; its document, or
    // null when the type is missing or the window cannot be made.
    virtual CDocument* OpenDocument(const QString& viewClass) = 0;
    // The views of the open windows, in the window area's order.
    virtual std::vector<CDocumentView*> OpenViews() const = 0;
    // Refreshes every open window: each first moves to the current cyclist when it shows another
    // one (a window that moved reads the database again); the ride editor is retitled (retitle),
    // reloads its lists (reloadLists) and repaints (redraw); every other window reads the
    // database again (redraw).
    virtual void RefreshAllWindows(bool retitle, bool reloadLists, bool redraw) = 0;

    // Brings the open ride editor to the front (running nothing), or opens one, puts it on the day
    // of the date number when that is greater than 0 and runs the action.
    virtual void OpenRideEditor(int dateNumber, RideAction action) = 0;
    // True when a ride editor is open; it is then brought to the front.
    virtual bool ActivateRideEditor() = 0;

    // The printer settings of the run, changed by Print Setup and used by every print job.
    virtual QPrinter& Printer() = 0;
};
