#pragma once
// Brings the ride editor into the program: its document type's factories, and the opening of the
// one editor window on a day with an action, as the calendar and the menus ask for it.

#include "rides/RideEditor.h"

class CChildFrame;
class CMainFrame;

// Registers the ride editor's document and view ("CCranksheetDoc", "CCranksheetView", type 103)
// before the application makes its document types (a type made earlier keeps an empty view).
// The editor's windows belong to the given frame.
void RegisterRideEditorViews(CMainFrame& frame);

// Activates the open ride editor (running nothing) or opens a new one, puts its calendar on the
// day of the date number when it is greater than 0 and runs the action. Null when the window
// cannot be made.
CChildFrame* OpenRideEditor(CMainFrame& frame, int dateNumber, RideAction action);

// The open ride editor's window, or null.
CChildFrame* FindRideEditor(CMainFrame& frame);
