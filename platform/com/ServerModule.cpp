#include "platform/com/ServerModule.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace platform::com {

namespace {
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};
} // namespace

void CServerModule::ObjectCreated() {
    ++g_objects;
}

void CServerModule::ObjectDestroyed() {
    --g_objects;
}

void CServerModule::Lock(bool lock) {
    if (lock)
        ++g_locks;
    else if (g_locks > 0)
        --g_locks;
}

HRESULT CServerModule::CanUnloadNow() {
    return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE;
}

QString CServerModule::ModulePath() {
    // Any address inside this copy of the platform library names the image it was linked into.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&CServerModule::CanUnloadNow), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace platform::com
