#pragma once
// The "Service Due" command (32885, in the Reports and Bike Setup menus) opens the list in a new
// window; also the view factory of its document type.

#include "core/DocumentTemplate.h"
#include "reports/due/ServiceDueView.h"

class CAppState;
class CUnitPrefs;
class IProgramFrame;

inline constexpr char kServiceDueViewClass[] = "CServiceDueView";

// The document type "CServiceDueView"; what is given outlives it.
ViewFactory ServiceDueFactory(const CAppState& state, const CUnitPrefs& units,
                              CServiceDueView::ItemOpener openItem);
void RegisterServiceDueCommands(IProgramFrame& frame);
// A new window of the list; its view, or null when the window cannot be made.
CServiceDueView* OpenServiceDue(IProgramFrame& frame);
