#pragma once
// The "Service Intervals" command of the Bike Setup menu, and the dialog's way in from the
// equipment editor (one item, on the page the editor shows).

class CUnitPrefs;
class IProgramFrame;
class QWidget;

namespace service {

void RegisterServiceCommands(IProgramFrame& frame);

// The dialog for one item, its first slot on `page` chosen; true when it saved.
bool EditItemIntervals(int itemType, int itemId, int page, const CUnitPrefs& units,
                       QWidget* parent);

} // namespace service
