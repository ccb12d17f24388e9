// The ride editor's save and delete: the checks of the form and the pages, the ride stored through
// the one ride store with the form and the pages written into its row, and a ride deleted with
// its usage, each in one transaction.
#include "rides/RideEditor.h"

#include "core/RideEditState.h"
#include "db/WriteTransaction.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/RidePage.h"

namespace {

constexpr int kMsgSaved = 12004;
constexpr int kMsgNothingToSave = 12005;

} // namespace

void CRideEditor::OkSave() {
    const bool changing = RideEditState().AddingOrEditing();
    if (!m_recalc.CheckForSave(changing && m_mapping.StartOrFinishChanged()))
        return; // the editor stays in its mode and the form as typed

    bool stored = false;
    if (changing) {
        if (!ReadFormForSave())
            return; // the editor stays in its mode and nothing is written
        const RideStoreResult result = Store();
        stored = result.Stored();
        if (stored) {
            platform::ShowInformation(LoadString(
                result.outcome == RideStoreOutcome::Written ? kMsgSaved : kMsgNothingToSave));
        } else {
            if (result.outcome == RideStoreOutcome::DayFull)
                TellDayFull();
            else
                ReportDbError(result.reason);
            // The user does not type the ride again: it stays in the form, in its mode.
            if (ReopenForRetry())
                return;
        }
    }
    RideEditState().SetAdding(false);
    RideEditState().SetEditing(false);
    m_recalc.ClearFocusClaim();
    UpdateModePicture();
    LoadDay();
    if (stored && m_ridesChanged)
        m_ridesChanged();
}

bool CRideEditor::ReadFormForSave() {
    if (!m_mapping.CheckForSave())
        return false;
    for (IRidePage* page : m_pages) {
        if (!page->CheckForSave())
            return false;
    }
    return true;
}

RideStoreResult CRideEditor::Store() {
    RideToStore ride;
    ride.dateNumber = m_day.DateNumber();
    if (!RideEditState().Adding())
        ride.readUsage = m_loadedUsage;
    // The form, then each page, in the store's transaction: what a page writes elsewhere (the
    // cyclist's weight) commits with the ride or not at all.
    ride.fill = [this](CCranksheetSet& row, QString* error) {
        m_mapping.WriteIntoRow(row, m_day.CyclistId());
        for (IRidePage* page : m_pages) {
            if (!page->WriteToRecord(row, error))
                return false;
        }
        return true;
    };
    const RideStoreResult result = StoreRide(m_rides, ride);
    if (result.Stored() && RideEditState().Adding())
        m_newRideId = result.rideId;
    return result;
}

bool CRideEditor::ReopenForRetry() {
    m_rides.Close();
    if (!m_day.Open(m_day.CyclistId()))
        return false;
    if (RideEditState().Adding())
        return m_rides.AddNew();
    return m_day.MoveTo(m_day.Position()) && m_rides.Edit();
}

bool CRideEditor::DeleteRide(QString* error) {
    CWriteTransaction transaction(m_rides.GetDefaultConnect());
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    // A tandem ride (maintenance disabled) never counted on the equipment.
    if (!equip::RemoveRideUsage(m_rides, m_day.DateKey(), m_rides.GetDefaultConnect(), error)) {
        m_rides.Close();
        return false;
    }
    const bool deleted = m_rides.Delete();
    const QString deleteError = m_rides.LastError();
    m_rides.Close();
    if (!deleted) {
        *error = deleteError;
        return false;
    }
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    return true;
}
