/*
 * Opens the rider statistics report windows for the frame's current cyclist and supplies the view
 * factories of their two document types. Each Open function asks the frame for a window by
 * view-class name, lets a callback set the document's cyclist and period, then recomputes it. The
 * registered commands ask for a year or a date first and open nothing on Cancel. The factories and
 * commands hold the state, units and frame by reference, so those must outlive every document,
 * view and command made here.
 */
#include "reports/tables/RiderStatsCommands.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "platform/Clock.h"
#include "reports/stats/SelectDateDlg.h"
#include "reports/stats/YearPromptDlg.h"
#include "reports/tables/StatsLifetimeDoc.h"
#include "reports/tables/StatsLifetimeView.h"
#include "reports/tables/StatsYearDoc.h"
#include "reports/tables/StatsYearView.h"
#include "resources/Commands.h"
#include "resources/StringTable.h"

namespace {

constexpr int kEnterYear = 14506;
const QString kLifetimeView = QStringLiteral("CStatsLifetimeView");
const QString kYearView = QStringLiteral("CStatsYearView");

// Pairs a document maker with a view maker; the view maker casts the frame's document to Doc and
// answers null rather than build a view over a document of another type.
template <typename Doc, typename View>
ViewFactory StatsFactory(const CAppState& state, const CUnitPrefs& units) {
    return {[&units] { return std::make_unique<Doc>(units); },
            [&state](CDocument& document, QWidget* parent) -> CDocumentView* {
                auto* doc = qobject_cast<Doc*>(&document);
                return doc ? new View(*doc, state, parent) : nullptr;
            }};
}

// Opens a window of the type, lets `configure` say what its document summarises, and computes it.
template <typename Doc, typename Configure>
CDocument* OpenStats(IProgramFrame& frame, const QString& viewClass, Configure configure) {
    CDocument* document = frame.OpenDocument(viewClass);
    // A null document, or one of another type, is returned without being configured or computed.
    if (auto* doc = qobject_cast<Doc*>(document)) {
        configure(*doc);
        // Recompute runs after configure so that it computes for the cyclist and period just set.
        doc->Recompute();
    }
    return document;
}

} // namespace

ViewFactory LifetimeStatsFactory(const CAppState& state, const CUnitPrefs& units) {
    return StatsFactory<CStatsLifetimeDoc, CStatsLifetimeView>(state, units);
}

ViewFactory YearStatsFactory(const CAppState& state, const CUnitPrefs& units) {
    return StatsFactory<CStatsYearDoc, CStatsYearView>(state, units);
}

CDocument* OpenLifetimeStats(IProgramFrame& frame) {
    const CAppState& state = frame.AppState();
    return OpenStats<CStatsLifetimeDoc>(frame, kLifetimeView, [&](CStatsLifetimeDoc& doc) {
        doc.SetCyclist(state.CurCyclistID(), state.CurCyclistName());
    });
}

CDocument* OpenYearStats(IProgramFrame& frame, int year) {
    const CAppState& state = frame.AppState();
    return OpenStats<CStatsYearDoc>(frame, kYearView, [&](CStatsYearDoc& doc) {
        doc.SetYear(year, state.CurCyclistID(), state.CurCyclistName());
    });
}

CDocument* OpenMonthStats(IProgramFrame& frame, int year, int month) {
    const CAppState& state = frame.AppState();
    return OpenStats<CStatsYearDoc>(frame, kYearView, [&](CStatsYearDoc& doc) {
        doc.SetMonth(year, month, state.CurCyclistID(), state.CurCyclistName());
    });
}

void RegisterRiderStatsCommands(IProgramFrame& frame) {
    frame.RegisterAppCommand(kCmdStatsLifetime, [&frame] { OpenLifetimeStats(frame); });
    frame.RegisterAppCommand(kCmdStatsYear, [&frame] {
        // The year prompt starts at today's year.
        CYearPromptDlg prompt(LoadString(kEnterYear), platform::Today().year(),
                              frame.DialogParent());
        if (prompt.exec() == QDialog::Accepted)
            OpenYearStats(frame, prompt.Year());
    });
    frame.RegisterAppCommand(kCmdStatsMonth, [&frame] {
        // Only the year and the month of the picked day count.
        CSelectDateDlg picker(platform::Today(), frame.DialogParent());
        // QDate gives months 1 to 12, so OpenMonthStats always gets a month in that range.
        if (picker.exec() == QDialog::Accepted)
            OpenMonthStats(frame, picker.SelectedDate().year(), picker.SelectedDate().month());
    });
}
