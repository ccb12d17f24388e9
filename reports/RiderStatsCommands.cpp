/*
 * Connects the rider statistics commands to report windows. Each document type is registered by
 * its view class name. Its factory makes the document over the shared units and rides, and its
 * view maker accepts only a document of the matching type. A command first asks for a year or date
 * when it needs one. OpenStats then finds the type, opens a window, lets a callback set the
 * cyclist and period on the document, and recomputes it.
 */
#include "reports/RiderStatsCommands.h"

#include "core/AppState.h"
#include "core/ChildFrame.h"
#include "core/CranksheetApp.h"
#include "core/DocumentRegistry.h"
#include "core/MainFrame.h"
#include "db/RecordSets.h"
#include "platform/Clock.h"
#include "reports/SelectDateDlg.h"
#include "reports/StatsLifetimeDoc.h"
#include "reports/StatsLifetimeView.h"
#include "reports/StatsYearDoc.h"
#include "reports/StatsYearView.h"
#include "reports/YearPromptDlg.h"
#include "resources/Commands.h"
#include "resources/StringTable.h"

namespace {

constexpr int kEnterYear = 14506;
const QString kLifetimeView = QStringLiteral("CStatsLifetimeView");
const QString kYearView = QStringLiteral("CStatsYearView");

template <typename Doc, typename View>
ViewFactory StatsFactory(const CAppState& state, const CUnitPrefs& units, CCranksheetSet* rides) {
    // Units and state are held by reference and rides by pointer, so all three must outlive every
    // document and view made here.
    return {[&units, rides] { return std::make_unique<Doc>(units, rides); },
            [&state](CDocument& document, QWidget* parent) -> CDocumentView* {
                auto* doc = qobject_cast<Doc*>(&document);
                // A document of another type yields no view rather than a wrong cast.
                return doc ? new View(*doc, state, parent) : nullptr;
            }};
}

// Opens a window of the type, lets `configure` say what its document summarises, and computes it.
template <typename Doc, typename Configure>
CChildFrame* OpenStats(CDocumentRegistry& documents, const QString& viewClass,
                       Configure configure) {
    CDocumentTemplate* type = documents.FindType(viewClass);
    if (!type)
        return nullptr;
    CChildFrame* window = documents.OpenNewWindow(*type);
    // Configuration and Recompute run only when the window exists and holds the expected document
    // type. The window is returned either way.
    if (auto* doc = window ? qobject_cast<Doc*>(&window->Document()) : nullptr) {
        configure(*doc);
        doc->Recompute();
    }
    return window;
}

CCranksheetSet* SharedRides(CCranksheetApp& app) {
    // Takes the first shared record that is a rides record set. When there is none, the factories
    // get null.
    for (const auto& record : app.SharedRecords())
        if (auto* rides = dynamic_cast<CCranksheetSet*>(record.get()))
            return rides;
    return nullptr;
}

} // namespace

ViewFactory LifetimeStatsFactory(const CAppState& state, const CUnitPrefs& units,
                                 CCranksheetSet* rides) {
    return StatsFactory<CStatsLifetimeDoc, CStatsLifetimeView>(state, units, rides);
}

ViewFactory YearStatsFactory(const CAppState& state, const CUnitPrefs& units,
                             CCranksheetSet* rides) {
    return StatsFactory<CStatsYearDoc, CStatsYearView>(state, units, rides);
}

void RegisterRiderStatsViews(CCranksheetApp& app) {
    CCranksheetSet* rides = SharedRides(app);
    RegisterViewFactory(kLifetimeView, LifetimeStatsFactory(app.AppState(), app.Units(), rides));
    RegisterViewFactory(kYearView, YearStatsFactory(app.AppState(), app.Units(), rides));
}

CChildFrame* OpenLifetimeStats(CDocumentRegistry& documents, const CAppState& state) {
    // The cyclist is read from the state when the command runs, so the report follows the current
    // selection.
    return OpenStats<CStatsLifetimeDoc>(documents, kLifetimeView, [&](CStatsLifetimeDoc& doc) {
        doc.SetCyclist(state.CurCyclistID(), state.CurCyclistName());
    });
}

CChildFrame* OpenYearStats(CDocumentRegistry& documents, const CAppState& state, int year) {
    return OpenStats<CStatsYearDoc>(documents, kYearView, [&](CStatsYearDoc& doc) {
        doc.SetYear(year, state.CurCyclistID(), state.CurCyclistName());
    });
}

CChildFrame* OpenMonthStats(CDocumentRegistry& documents, const CAppState& state, int year,
                            int month) {
    return OpenStats<CStatsYearDoc>(documents, kYearView, [&](CStatsYearDoc& doc) {
        doc.SetMonth(year, month, state.CurCyclistID(), state.CurCyclistName());
    });
}

void RegisterRiderStatsCommands(CMainFrame& frame) {
    frame.RegisterAppCommand(kCmdStatsLifetime,
                             [&frame] { OpenLifetimeStats(frame.Documents(), frame.AppState()); });
    frame.RegisterAppCommand(kCmdStatsYear, [&frame] {
        // The prompt text comes from string kEnterYear, and the prompt starts at the current year.
        CYearPromptDlg prompt(LoadString(kEnterYear), platform::Today().year(), &frame);
        if (prompt.exec() == QDialog::Accepted)
            OpenYearStats(frame.Documents(), frame.AppState(), prompt.Year());
    });
    frame.RegisterAppCommand(kCmdStatsMonth, [&frame] {
        // Only the year and the month of the picked day count.
        CSelectDateDlg picker(platform::Today(), &frame);
        if (picker.exec() == QDialog::Accepted)
            OpenMonthStats(frame.Documents(), frame.AppState(), picker.SelectedDate().year(),
                           picker.SelectedDate().month());
    });
}
