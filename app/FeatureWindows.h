#pragma once
// The document windows each part of the program brings, put into the frame: their view factories,
// the commands that open them, and the one ride editor window.

#include "core/RideEditState.h"

class CChildFrame;
class CCranksheetApp;
class CMainFrame;

// The ride editor's document and view ("CCranksheetDoc", "CCranksheetView", type 103), registered
// before the application makes its document types (a type made earlier keeps an empty view). Its
// windows belong to the given frame.
void RegisterRideEditorViews(CMainFrame& frame);

// Activates the open ride editor (running nothing) or opens a new one, puts its calendar on the
// day of the date number when it is greater than 0 and runs the action. Null when the window
// cannot be made.
CChildFrame* OpenRideEditor(CMainFrame& frame, int dateNumber, RideAction action);

// The open ride editor's window, or null.
CChildFrame* FindRideEditor(CMainFrame& frame);

// The calendar's document and view with the frame's state and unit preferences, and "Open New
// Calendar" (32814) hooked to the frame.
void RegisterCalendarViews(CMainFrame& frame);

// The two rider statistics document types.
void RegisterRiderStatsViews(CCranksheetApp& app);
// The temperature plot.
void RegisterPlotViews(CCranksheetApp& app);
// The period tables, the distance distribution, the bike and the course statistics.
void RegisterTableReportViews(CCranksheetApp& app);

// The component maintenance and maintenance history document types.
void RegisterMaintReportViews(CCranksheetApp& app);

// The Service Due list, whose lines open the equipment editor over the frame; and the equipment
// editor's way into the Service Intervals dialog.
void RegisterServiceViews(CCranksheetApp& app, CMainFrame& frame);
