/*
 * Registers the calendar's document and view with the program and opens new calendars.
 * OpenNewCalendar asks for a date, opens a calendar document, points it at the current cyclist and
 * moves it to the chosen month.
 */
#include "reports/calendar/CalendarCommands.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "platform/Clock.h"
#include "reports/calendar/CalendarDoc.h"
#include "reports/calendar/CalendarView.h"
#include "reports/stats/SelectDateDlg.h"
#include "resources/Commands.h"

namespace {

const QString kViewClass = QStringLiteral("CCalendarView");

} // namespace

ViewFactory CalendarFactory(CAppState& state, CUnitPrefs& units) {
    return {[&state, &units] { return std::make_unique<CCalendarDoc>(state, units); },
            [&state, &units](CDocument& document, QWidget* parent) -> CDocumentView* {
                auto* calendar = qobject_cast<CCalendarDoc*>(&document);
                // A document of another type yields no view.
                return calendar ? new CCalendarView(*calendar, state, units, parent) : nullptr;
            }};
}

void RegisterCalendarCommands(IProgramFrame& frame) {
    frame.RegisterAppCommand(kCmdNewCalendar, [&frame] { OpenNewCalendar(frame); });
}

CCalendarDoc* OpenNewCalendar(IProgramFrame& frame) {
    CSelectDateDlg dialog(platform::Today(), frame.DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    auto* calendar = qobject_cast<CCalendarDoc*>(frame.OpenDocument(kViewClass));
    if (!calendar)
        return nullptr;
    const CAppState& state = frame.AppState();
    // The cyclist is set before SetMonth, which reads that cyclist's rides. The title is set after
    // it, because MonthTitle uses the month name and year text that the recomputation fills in.
    calendar->SetCyclistID(state.CurCyclistID());
    calendar->SetCyclistName(state.CurCyclistName());
    calendar->SetMonth(dialog.SelectedDate());
    calendar->SetTitle(calendar->MonthTitle());
    return calendar;
}
