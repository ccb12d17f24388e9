/*
 * Connects the calendar report to the program by registering two factories under one view class
 * name: one creates the document, and the other builds a CCalendarView for it. It also binds the
 * new-calendar command to the frame. OpenNewCalendar asks for a date, opens a window of the
 * registered type, and fills its document with the current cyclist and the chosen month.
 */
#include "reports/CalendarCommands.h"

#include "core/AppState.h"
#include "core/ChildFrame.h"
#include "core/DocumentRegistry.h"
#include "core/MainFrame.h"
#include "core/ViewFactories.h"
#include "platform/Clock.h"
#include "reports/CalendarDoc.h"
#include "reports/CalendarView.h"
#include "reports/SelectDateDlg.h"
#include "resources/Commands.h"

namespace {

const QString kViewClass = QStringLiteral("CCalendarView");

} // namespace

// The factories and the command capture state, units and frame by reference, so the frame must
// outlive them.
void RegisterCalendarViews(CMainFrame& frame) {
    CAppState& state = frame.AppState();
    CUnitPrefs& units = frame.Units();
    RegisterViewFactory(kViewClass,
                        {[&state, &units] { return std::make_unique<CCalendarDoc>(state, units); },
                         [&state, &units](CDocument& document, QWidget* parent) -> CDocumentView* {
                             auto* calendar = qobject_cast<CCalendarDoc*>(&document);
                             // Given a document that is not a CCalendarDoc, the view factory
                             // returns null.
                             return calendar ? new CCalendarView(*calendar, state, units, parent)
                                             : nullptr;
                         }});
    frame.RegisterAppCommand(kCmdNewCalendar, [&frame] { OpenNewCalendar(frame); });
}

CChildFrame* OpenNewCalendar(CMainFrame& frame) {
    CSelectDateDlg dialog(platform::Today(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    CDocumentTemplate* type = frame.Documents().FindType(kViewClass);
    CChildFrame* window = type ? frame.Documents().OpenNewWindow(*type) : nullptr;
    auto* calendar = window ? qobject_cast<CCalendarDoc*>(&window->Document()) : nullptr;
    // A window whose document is not a calendar is still returned, unfilled; null comes only from
    // a cancelled dialog, a missing type or a failed window.
    if (!calendar)
        return window;
    const CAppState& state = frame.AppState();
    calendar->SetCyclistID(state.CurCyclistID());
    calendar->SetCyclistName(state.CurCyclistName());
    calendar->SetMonth(dialog.SelectedDate());
    // The title is taken after SetMonth, so it is read with the chosen month already set.
    calendar->SetTitle(calendar->MonthTitle());
    return window;
}
