#pragma once
// Brings the ride calendar into the program: its document type's factories (the application opens
// a calendar of today's month at start-up) and the application's "Open New Calendar" command.

class CChildFrame;
class CMainFrame;

// Registers the calendar's document and view with the frame's state and unit preferences, and
// hooks "Open New Calendar" (32814) to the frame.
void RegisterCalendarViews(CMainFrame& frame);

// Asks for a date and opens a calendar of its month for the current cyclist; null when the user
// cancels or the window cannot be made.
CChildFrame* OpenNewCalendar(CMainFrame& frame);
