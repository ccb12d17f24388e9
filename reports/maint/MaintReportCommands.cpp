/*
 * Wires the maintenance reports into the program frame. RegisterMaintReportCommands binds each
 * command to a dialog and, on acceptance, to OpenMaintHistory or OpenCompMaintReport; these open a
 * window of the matching document type and configure its view with a query and a title. The two
 * factories pair a CStatsGenericReportDoc with the right view class for those document types.
 */
#include "reports/maint/MaintReportCommands.h"

#include "core/ProgramFrame.h"
#include "reports/maint/CompMaintReport.h"
#include "reports/maint/CompMaintRptView.h"
#include "reports/maint/CustMaintRptView.h"
#include "reports/maint/ItemNamesDlg.h"
#include "reports/maint/MaintHistoryReport.h"
#include "reports/maint/MaintQueryDlg.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "resources/Commands.h"

namespace {

const QString kCompView = QStringLiteral("CCompMaintRptView");
const QString kHistoryView = QStringLiteral("CCustMaintRptView");

template <typename View>
ViewFactory ReportFactory(const CAppState& state, const CUnitPrefs& units) {
    return {[] { return std::make_unique<CStatsGenericReportDoc>(); },
            [&state, &units](CDocument& document, QWidget* parent) -> CDocumentView* {
                auto* doc = qobject_cast<CStatsGenericReportDoc*>(&document);
                // A document of another type yields no view.
                return doc ? new View(*doc, state, units, parent) : nullptr;
            }};
}

// A new window of the type; its view.
template <typename View> View* OpenView(IProgramFrame& frame, const QString& viewClass) {
    CDocument* document = frame.OpenDocument(viewClass);
    if (!document)
        return nullptr;
    // The frame's views are searched for the one showing the new document; a view of another class
    // gives null from dynamic_cast.
    for (CDocumentView* view : frame.OpenViews())
        if (&view->Document() == document)
            return dynamic_cast<View*>(view);
    return nullptr;
}

} // namespace

ViewFactory CompMaintFactory(const CAppState& state, const CUnitPrefs& units) {
    return ReportFactory<CCompMaintRptView>(state, units);
}

ViewFactory CustMaintFactory(const CAppState& state, const CUnitPrefs& units) {
    return ReportFactory<CCustMaintRptView>(state, units);
}

CCompMaintRptView* OpenCompMaintReport(IProgramFrame& frame, equip::ItemType type,
                                       const QStringList& names) {
    const maint::CompMaintReportDef* def = maint::FindCompMaintReport(type);
    // A type with no report definition opens no window at all.
    auto* view = def ? OpenView<CCompMaintRptView>(frame, kCompView) : nullptr;
    if (view)
        view->Configure(type, maint::CompMaintQuery(type, names), QString::fromLatin1(def->title));
    return view;
}

CCustMaintRptView* OpenMaintHistory(IProgramFrame& frame, const maint::SqlQuery& query) {
    auto* view = OpenView<CCustMaintRptView>(frame, kHistoryView);
    if (view)
        view->Configure(query, QString::fromLatin1(maint::kHistoryTitle));
    return view;
}

void RegisterMaintReportCommands(IProgramFrame& frame) {
    frame.RegisterAppCommand(kCmdMaintHistory, [&frame] {
        CMaintQueryDlg dialog(frame.DialogParent());
        if (dialog.exec() == QDialog::Accepted)
            OpenMaintHistory(frame, dialog.Query());
    });
    for (const maint::CompMaintReportDef& def : maint::CompMaintReports()) {
        // The type is captured by value, so each handler keeps its own type after the loop ends.
        frame.RegisterAppCommand(def.command, [&frame, type = def.type] {
            // The names dialog gets only this type's bit and the item table's name column, and
            // only this type's chosen names are passed on.
            CItemNamesDlg dialog(maint::ItemMaskBit(type), maint::NameColumn::ItemTable,
                                 frame.DialogParent());
            if (dialog.exec() == QDialog::Accepted)
                OpenCompMaintReport(frame, type, dialog.Selection().Of(type));
        });
    }
}
