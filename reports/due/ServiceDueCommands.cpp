/*
 * Registers the service-due command and makes its views over a generic stats report document.
 */
#include "reports/due/ServiceDueCommands.h"

#include "core/ProgramFrame.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "resources/Commands.h"

ViewFactory ServiceDueFactory(const CAppState& state, const CUnitPrefs& units,
                              CServiceDueView::ItemOpener openItem) {
    return {[] { return std::make_unique<CStatsGenericReportDoc>(); },
            [&state, &units, openItem](CDocument& document, QWidget* parent) -> CDocumentView* {
                // A document of another type gets no view.
                auto* doc = qobject_cast<CStatsGenericReportDoc*>(&document);
                return doc ? new CServiceDueView(*doc, state, units, openItem, parent) : nullptr;
            }};
}

CServiceDueView* OpenServiceDue(IProgramFrame& frame) {
    CDocument* document = frame.OpenDocument(QString::fromLatin1(kServiceDueViewClass));
    if (!document)
        return nullptr;
    // The view is found by its document. The first view on it decides, and a view of another class
    // gives null.
    for (CDocumentView* view : frame.OpenViews())
        if (&view->Document() == document)
            return dynamic_cast<CServiceDueView*>(view);
    return nullptr;
}

void RegisterServiceDueCommands(IProgramFrame& frame) {
    // The command discards the returned view; opening the document is all it does.
    frame.RegisterAppCommand(kCmdServiceDue, [&frame] { OpenServiceDue(frame); });
}
