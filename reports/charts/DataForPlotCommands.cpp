/*
 * Registers the temperature plot's document type and the menu command that prompts for a year,
 * then opens and computes a plot for the current cyclist.
 */
#include "reports/charts/DataForPlotCommands.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "platform/Clock.h"
#include "reports/charts/DataForPlotDoc.h"
#include "reports/charts/DataForPlotView.h"
#include "reports/stats/YearPromptDlg.h"
#include "resources/Commands.h"
#include "resources/StringTable.h"

namespace {

constexpr int kEnterYear = 14506;
const QString kPlotView = QStringLiteral("DataForPlotView");

} // namespace

ViewFactory PlotFactory(const CAppState& state, const CUnitPrefs& units) {
    // The lambdas keep references to state and units, so both must outlive the documents; the view
    // factory returns null for a document of any other type.
    return {[&units] { return std::make_unique<DataForPlotDoc>(units); },
            [&state](CDocument& document, QWidget* parent) -> CDocumentView* {
                auto* doc = qobject_cast<DataForPlotDoc*>(&document);
                return doc ? new DataForPlotView(*doc, state, parent) : nullptr;
            }};
}

CDocument* OpenTemperaturePlot(IProgramFrame& frame, int year) {
    CDocument* document = frame.OpenDocument(kPlotView);
    if (auto* doc = qobject_cast<DataForPlotDoc*>(document)) {
        const CAppState& state = frame.AppState();
        // The year and cyclist are set before Recompute, which reads them; a document of another
        // type, or none, is returned untouched.
        doc->SetYear(year, state.CurCyclistID(), state.CurCyclistName());
        doc->Recompute();
    }
    return document;
}

void RegisterPlotCommands(IProgramFrame& frame) {
    frame.RegisterAppCommand(kCmdTemperaturePlot, [&frame] {
        CYearPromptDlg prompt(LoadString(kEnterYear), platform::Today().year(),
                              frame.DialogParent());
        if (prompt.exec() == QDialog::Accepted)
            OpenTemperaturePlot(frame, prompt.Year());
    });
}
