#pragma once
// The rider statistics commands of the Reports menu, each opening a report window for the current
// cyclist: "Rider Stats &Lifetime " (32790) at once, "Rider Stats for a &Year" (32793) after the
// year prompt, "Rider Stats for a &Month" (32813) after a date is picked. Cancel in a prompt opens
// nothing. Also the view factories of the two document types.

#include "core/ViewFactories.h"

class CAppState;
class CChildFrame;
class CCranksheetApp;
class CCranksheetSet;
class CDocumentRegistry;
class CMainFrame;
class CUnitPrefs;

// The document types "CStatsLifetimeView" and "CStatsYearView"; rides is the shared Rides record
// object (null: each document uses one of its own). Everything given outlives the documents.
ViewFactory LifetimeStatsFactory(const CAppState& state, const CUnitPrefs& units,
                                 CCranksheetSet* rides);
ViewFactory YearStatsFactory(const CAppState& state, const CUnitPrefs& units,
                             CCranksheetSet* rides);
// Registers both with the program's view factories, over the application's shared record object.
void RegisterRiderStatsViews(CCranksheetApp& app);
// Hooks the three commands to the frame's application commands.
void RegisterRiderStatsCommands(CMainFrame& frame);

// Opens a computed report window for the state's current cyclist; null when the document type
// is missing or its window cannot be made.
CChildFrame* OpenLifetimeStats(CDocumentRegistry& documents, const CAppState& state);
CChildFrame* OpenYearStats(CDocumentRegistry& documents, const CAppState& state, int year);
CChildFrame* OpenMonthStats(CDocumentRegistry& documents, const CAppState& state, int year,
                            int month);
