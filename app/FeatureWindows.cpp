/*
 * Connects each feature's document windows to the program: every Register function hands a view
 * class name and a factory, built from the state and unit preferences of the app or frame, to
 * RegisterViewFactory, and some also hook commands. The ride editor is kept to one window:
 * OpenRideEditor first asks FindRideEditor for an open one and only makes a new window when none
 * is found, creating and registering the ride editor's document type on the spot if the registry
 * lacks it. The service registration gives two callbacks that capture the frame by reference, so
 * the frame must outlive them, and a saved edit refreshes every open window.
 */
#include "app/FeatureWindows.h"

#include "app/ChildFrame.h"
#include "app/CranksheetApp.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "app/ViewFactories.h"
#include "core/DocumentTypes.h"
#include "equipment/EquipEditorDlg.h"
#include "reports/calendar/CalendarCommands.h"
#include "reports/charts/ChartGraphReportView.h"
#include "reports/charts/DataForPlotCommands.h"
#include "reports/due/ServiceDueCommands.h"
#include "reports/maint/MaintReportCommands.h"
#include "reports/tables/RiderStatsCommands.h"
#include "reports/tables/TableReportCommands.h"
#include "rides/RideEditorWindow.h"
#include "service/ServiceCommands.h"

#include <QMdiArea>

namespace {

// The key compared against each open window's view class in FindRideEditor and looked up in the
// registry by OpenRideEditor.
const QString kRideEditorView = QString::fromLatin1(kRideEditorViewClass);

} // namespace

void RegisterRideEditorViews(CMainFrame& frame) {
    RegisterViewFactory(kRideEditorView,
                        RideEditorFactory(frame.AppState(), frame.Units(), &frame));
}

CChildFrame* FindRideEditor(CMainFrame& frame) {
    // Returns the first open window whose type has the ride editor's view class, so a second
    // editor window would never be found.
    for (CChildFrame* window : frame.Documents().OpenWindows()) {
        if (window->Type().ViewClass() == kRideEditorView)
            return window;
    }
    return nullptr;
}

CChildFrame* OpenRideEditor(CMainFrame& frame, int dateNumber, RideAction action) {
    // An editor already open is only brought to the front; the date number and action are not
    // applied to it.
    if (CChildFrame* open = FindRideEditor(frame)) {
        frame.WindowArea().setActiveSubWindow(open);
        return open;
    }
    CDocumentRegistry& documents = frame.Documents();
    CDocumentTemplate* type = documents.FindType(kRideEditorView);
    // No type registered under the ride editor's view class: one is made here from a fresh factory
    // and registered, so later calls find it.
    if (!type) {
        const ViewFactory factory = RideEditorFactory(frame.AppState(), frame.Units(), &frame);
        type = &documents.CreateType(kRideEditorType, QStringLiteral("CCranksheetDoc"),
                                     kRideEditorView, factory.makeDocument, factory.makeView);
        documents.RegisterType(*type);
    }
    // OpenNewWindow may give null, or a window without a view; StartRideEditor runs only when both
    // exist, and the window, null or not, is returned either way.
    CChildFrame* window = documents.OpenNewWindow(*type);
    if (window && window->View())
        StartRideEditor(*window->View(), dateNumber, action);
    return window;
}

void RegisterCalendarViews(CMainFrame& frame) {
    RegisterViewFactory(QStringLiteral("CCalendarView"),
                        CalendarFactory(frame.AppState(), frame.Units()));
    RegisterCalendarCommands(frame);
}

void RegisterRiderStatsViews(CCranksheetApp& app) {
    RegisterViewFactory(QStringLiteral("CStatsLifetimeView"),
                        LifetimeStatsFactory(app.AppState(), app.Units()));
    RegisterViewFactory(QStringLiteral("CStatsYearView"),
                        YearStatsFactory(app.AppState(), app.Units()));
}

void RegisterPlotViews(CCranksheetApp& app) {
    RegisterViewFactory(QStringLiteral("DataForPlotView"),
                        PlotFactory(app.AppState(), app.Units()));
}

void RegisterTableReportViews(CCranksheetApp& app) {
    for (const QString& viewClass : TableReportViewClasses())
        RegisterViewFactory(viewClass, TableReportFactory(viewClass, app.AppState(), app.Units()));
    RegisterViewFactory(kChartGraphReportView,
                        ChartGraphReportFactory(app.AppState(), app.Units()));
}

void RegisterMaintReportViews(CCranksheetApp& app) {
    RegisterViewFactory(QStringLiteral("CCompMaintRptView"),
                        CompMaintFactory(app.AppState(), app.Units()));
    RegisterViewFactory(QStringLiteral("CCustMaintRptView"),
                        CustMaintFactory(app.AppState(), app.Units()));
}

void RegisterServiceViews(CCranksheetApp& app, CMainFrame& frame) {
    RegisterViewFactory(
        QString::fromLatin1(kServiceDueViewClass),
        ServiceDueFactory(app.AppState(), app.Units(), [&frame](int type, qint32 id, int page) {
            const bool saved = equip::EditItemOnPage(static_cast<equip::ItemType>(type), id, page,
                                                     frame.AppState(), frame.Units(), &frame);
            if (saved)
                frame.RefreshAllWindows(false, true, true);
            return saved;
        }));
    // Interval edits only redraw the windows, without reloading lists, unlike the equipment edit
    // above.
    equip::CEquipEditorDlg::SetIntervalEditor(
        [&frame](equip::ItemType type, qint32 id, int page, QWidget* parent) {
            if (service::EditItemIntervals(type, id, page, frame.Units(), parent))
                frame.RefreshAllWindows(false, false, true);
        });
}
