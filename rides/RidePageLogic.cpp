/*
 * Holds what the data pages share: settings lookups, the edit-state test, the refusal of view-only
 * changes and the reporting of field checks.
 */
#include "rides/RidePageLogic.h"

#include "core/AppState.h"
#include "core/RideEditState.h"
#include "db/Tables.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/EntryChecks.h"

namespace {
constexpr int kMsgViewOnlyPage = 12203;
}

CRidePageLogic::CRidePageLogic(IFormAccess& form, const CAppState& app, const CUnitPrefs& units)
    : m_form(form), m_app(app), m_units(units) {}

bool CRidePageLogic::Used(int item) const {
    return m_app.IsUsed(item);
}

bool CRidePageLogic::Changing() {
    return RideEditState().AddingOrEditing();
}

void CRidePageLogic::RefuseViewOnlyChange() {
    // No warning and no refill while the editor is being created.
    if (RideEditState().Creating())
        return;
    platform::ShowWarning(LoadString(kMsgViewOnlyPage));
    // Refills from the record only when it is set, open and showing a ride; otherwise the page is
    // cleared.
    if (m_ride && m_ride->IsOpen() && RideEditState().Showing())
        Fill(*m_ride);
    else
        Clear();
}

bool CRidePageLogic::Check(int id, const CheckResult& result) {
    return CEntryChecks::Report(m_form, id, result);
}
