/*
 * Sends each command to the active view when that view answers it, otherwise to the application's
 * own command map. Commands the command table marks with the edit guard are refused while a ride
 * is being added or edited. Every registration change, target change or executed command emits
 * CommandStateChanged so menus and buttons can be refreshed.
 */
#include "core/CommandRouter.h"

#include "core/RideEditState.h"
#include "resources/Commands.h"

#include <QPointer>

namespace {
// The string number given to the ride edit state when it refuses a guarded command.
constexpr int kEditingRefusal = 10504;
}

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {}

void CCommandRouter::RegisterAppCommand(int id, Handler handler, EnabledTest enabled) {
    m_app.Add(id, std::move(handler), std::move(enabled));
    emit CommandStateChanged();
}

void CCommandRouter::UnregisterAppCommand(int id) {
    m_app.Remove(id);
    emit CommandStateChanged();
}

void CCommandRouter::SetActiveTargetProvider(TargetProvider provider) {
    m_provider = std::move(provider);
    emit CommandStateChanged();
}

ICommandTarget* CCommandRouter::ActiveTarget() const {
    return m_provider ? m_provider() : nullptr;
}

bool CCommandRouter::IsEnabled(int id) const {
    // When the view answers the command, its answer alone counts, even if the application also has
    // an enabled handler for it.
    if (ICommandTarget* view = ActiveTarget(); view && view->AnswersCommand(id))
        return view->IsCommandEnabled(id);
    return m_app.IsEnabled(id);
}

bool CCommandRouter::Execute(int id) {
    if (!IsEnabled(id))
        return false;
    const CommandInfo* info = FindCommand(id);
    // The guard is checked only after the enabled test, so a disabled command never shows the
    // refusal.
    if (info && info->guard == CommandGuard::Edit &&
        RideEditState().RefuseWhileEditing(kEditingRefusal))
        return false;
    // A command may close the window that owns this router.
    QPointer<CCommandRouter> self(this);
    if (ICommandTarget* view = ActiveTarget(); view && view->AnswersCommand(id))
        view->OnCommand(id);
    else
        m_app.Run(id);
    // If the command destroyed this router, the QPointer is null and no signal is sent through a
    // deleted object.
    if (self)
        emit CommandStateChanged();
    return true;
}

void CCommandRouter::NotifyStateChanged() {
    emit CommandStateChanged();
}
