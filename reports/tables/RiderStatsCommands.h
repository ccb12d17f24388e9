#pragma once
// The rider statistics commands of the Reports menu, each opening a report window for the current
// cyclist: "Rider Stats &Lifetime " (32790) at once, "Rider Stats for a &Year" (32793) after the
// year prompt, "Rider Stats for a &Month" (32813) after a date is picked. Cancel in a prompt opens
// nothing. Also the view factories of the two document types.

#include "core/DocumentTemplate.h"

class CAppState;
class CDocument;
class CUnitPrefs;
class IProgramFrame;

// The document types "CStatsLifetimeView" and "CStatsYearView". Everything given outlives the
// documents.
ViewFactory LifetimeStatsFactory(const CAppState& state, const CUnitPrefs& units);
ViewFactory YearStatsFactory(const CAppState& state, const CUnitPrefs& units);
// Hooks the three commands to the frame's application commands.
void RegisterRiderStatsCommands(IProgramFrame& frame);

// Opens a computed report window for the frame's current cyclist; its document, or null when the
// document type is missing or its window cannot be made.
CDocument* OpenLifetimeStats(IProgramFrame& frame);
CDocument* OpenYearStats(IProgramFrame& frame, int year);
CDocument* OpenMonthStats(IProgramFrame& frame, int year, int month);
