#include "rides/RideEditorWindow.h"

#include "core/ChildFrame.h"
#include "core/DocumentRegistry.h"
#include "core/DocumentTypes.h"
#include "core/MainFrame.h"
#include "core/ViewFactories.h"
#include "rides/CranksheetDoc.h"
#include "rides/CranksheetView.h"

#include <QMdiArea>

namespace {

const QString kViewClass = QStringLiteral("CCranksheetView");

ViewFactory RideEditorFactory(CMainFrame& frame) {
    return {[] { return std::make_unique<CCranksheetDoc>(); },
            [&frame](CDocument& document, QWidget* parent) -> CDocumentView* {
                auto* doc = dynamic_cast<CCranksheetDoc*>(&document);
                if (!doc)
                    return nullptr;
                return new CCranksheetView(*doc, frame.AppState(), frame.Units(), &frame, parent);
            }};
}

} // namespace

void RegisterRideEditorViews(CMainFrame& frame) {
    RegisterViewFactory(kViewClass, RideEditorFactory(frame));
}

CChildFrame* FindRideEditor(CMainFrame& frame) {
    for (CChildFrame* window : frame.Documents().OpenWindows()) {
        if (window->Type().ViewClass() == kViewClass)
            return window;
    }
    return nullptr;
}

CChildFrame* OpenRideEditor(CMainFrame& frame, int dateNumber, RideAction action) {
    if (CChildFrame* open = FindRideEditor(frame)) {
        frame.WindowArea().setActiveSubWindow(open);
        return open;
    }
    CDocumentRegistry& documents = frame.Documents();
    CDocumentTemplate* type = documents.FindType(kViewClass);
    if (!type) {
        const ViewFactory factory = RideEditorFactory(frame);
        type = &documents.CreateType(kRideEditorType, QStringLiteral("CCranksheetDoc"), kViewClass,
                                     factory.makeDocument, factory.makeView);
        documents.RegisterType(*type);
    }
    CChildFrame* window = documents.OpenNewWindow(*type);
    auto* view = window ? dynamic_cast<CCranksheetView*>(window->View()) : nullptr;
    if (!view)
        return window;
    if (dateNumber > 0)
        view->Editor().SelectDay(dateNumber);
    view->Editor().RunAction(action);
    if (!view->Editor().DayLoaded())
        view->Editor().LoadDay();
    return window;
}
