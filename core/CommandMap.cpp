#include "core/CommandMap.h"

void CCommandMap::Add(int id, Handler handler, EnabledTest enabled) {
    if (!handler) {
        Remove(id);
        return;
    }
    m_entries[id] = {std::move(handler), std::move(enabled)};
}

void CCommandMap::Remove(int id) {
    m_entries.erase(id);
}

bool CCommandMap::IsEnabled(int id) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    return !it->second.enabled || it->second.enabled();
}

bool CCommandMap::Run(int id) const {
    if (!IsEnabled(id))
        return false;
    // A copy, so a handler that replaces or removes its own entry keeps running safely.
    Handler handler = m_entries.at(id).handler;
    handler();
    return true;
}
