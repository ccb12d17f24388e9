/*
 * Builds the ride editor's document and view factories, and puts an opened editor on a day with an
 * action.
 */
#include "rides/RideEditorWindow.h"

#include "rides/CranksheetDoc.h"
#include "rides/CranksheetView.h"

// The view factory returns nullptr for any document that is not a CCranksheetDoc. app and units
// are captured by reference, so they must outlive every view.
ViewFactory RideEditorFactory(CAppState& app, CUnitPrefs& units, IProgramFrame* frame) {
    return {[] { return std::make_unique<CCranksheetDoc>(); },
            [&app, &units, frame](CDocument& document, QWidget* parent) -> CDocumentView* {
                auto* doc = dynamic_cast<CCranksheetDoc*>(&document);
                if (!doc)
                    return nullptr;
                return new CCranksheetView(*doc, app, units, frame, parent);
            }};
}

void StartRideEditor(CDocumentView& view, int dateNumber, RideAction action) {
    auto* editor = dynamic_cast<CCranksheetView*>(&view);
    if (!editor)
        return;
    // A date number of 0 or less keeps the selected day; LoadDay runs last only when the action
    // did not load the day.
    if (dateNumber > 0)
        editor->Editor().SelectDay(dateNumber);
    editor->Editor().RunAction(action);
    if (!editor->Editor().DayLoaded())
        editor->Editor().LoadDay();
}
