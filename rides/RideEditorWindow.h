#pragma once
// Brings the ride editor into the program: its document type's factories, and putting an opened
// editor on a day with an action, as the calendar and the menus ask for it.

#include "core/DocumentTemplate.h"
#include "core/RideEditState.h"

class CAppState;
class CDocumentView;
class CUnitPrefs;
class IProgramFrame;

// The ride editor's document and view ("CCranksheetDoc", "CCranksheetView", type 103). The views
// refresh the other windows through the frame, when there is one; everything given outlives them.
ViewFactory RideEditorFactory(CAppState& app, CUnitPrefs& units, IProgramFrame* frame);

// Puts a newly opened editor's calendar on the day of the date number when it is greater than 0,
// runs the action and shows the day. Does nothing for a view that is not the ride editor's.
void StartRideEditor(CDocumentView& view, int dateNumber, RideAction action);
