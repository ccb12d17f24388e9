/*
 * Keeps the ride editor's four flags in a single instance that lasts for the run. Changed is
 * emitted only when a flag really changes. A command that is refused while a ride is being added
 * or edited shows a warning.
 */
#include "core/RideEditState.h"

#include "platform/Prompts.h"
#include "resources/StringTable.h"

void CRideEditState::Set(bool& flag, bool on) {
    if (flag == on)
        return;
    flag = on;
    emit Changed();
}

void CRideEditState::SetShowing(bool on) {
    Set(m_showing, on);
}

void CRideEditState::SetAdding(bool on) {
    // The other flag is cleared without its own signal; the single Changed from Set covers both
    // flags.
    if (on)
        m_editing = false;
    Set(m_adding, on);
}

void CRideEditState::SetEditing(bool on) {
    if (on)
        m_adding = false;
    Set(m_editing, on);
}

void CRideEditState::SetCreating(bool on) {
    Set(m_creating, on);
}

void CRideEditState::Clear() {
    // Clear emits one signal, however many flags it turns off.
    const bool any = m_showing || m_adding || m_editing || m_creating;
    m_showing = m_adding = m_editing = m_creating = false;
    if (any)
        emit Changed();
}

bool CRideEditState::RefuseWhileEditing(int stringId) const {
    if (!AddingOrEditing())
        return false;
    platform::ShowWarning(LoadString(stringId));
    return true;
}

CRideEditState& RideEditState() {
    // The instance is built on the first call and shared by every later caller.
    static CRideEditState state;
    return state;
}
