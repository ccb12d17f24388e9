#pragma once
// Brings the ride calendar into the program: its document type's factories (the application opens
// a calendar of today's month at start-up) and the application's "Open New Calendar" command.

#include "core/DocumentTemplate.h"

class CAppState;
class CCalendarDoc;
class CUnitPrefs;
class IProgramFrame;

// The calendar's document and view ("CCalendarDoc", "CCalendarView") over the run's state and
// unit preferences, which outlive them.
ViewFactory CalendarFactory(CAppState& state, CUnitPrefs& units);

// Hooks "Open New Calendar" (32814) to the frame.
void RegisterCalendarCommands(IProgramFrame& frame);

// Asks for a date and opens a calendar of its month for the current cyclist; null when the user
// cancels or the window cannot be made.
CCalendarDoc* OpenNewCalendar(IProgramFrame& frame);
