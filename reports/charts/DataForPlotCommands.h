#pragma once
// The temperature plot's document type ("DataForPlotView", type 109) and the Reports menu command
// "Temperature Plot for a Year" that opens it for the current cyclist after the year prompt.
// Cancel in the prompt opens nothing.

#include "core/DocumentTemplate.h"

class CAppState;
class CDocument;
class CUnitPrefs;
class IProgramFrame;

// Everything given outlives the documents.
ViewFactory PlotFactory(const CAppState& state, const CUnitPrefs& units);
void RegisterPlotCommands(IProgramFrame& frame);

// Opens a computed plot of the year for the frame's current cyclist; its document, or null when
// the document type is missing or its window cannot be made.
CDocument* OpenTemperaturePlot(IProgramFrame& frame, int year);
