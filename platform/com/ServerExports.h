#pragma once
// The exports every server library has, defined once for both servers: DllGetClassObject,
// DllCanUnloadNow, DllRegisterServer and DllUnregisterServer, with C linkage. No exception may
// cross a library's C boundary, so each export runs guarded: running out of memory answers
// E_OUTOFMEMORY, any other exception E_UNEXPECTED.

#include "platform/com/ClassRegistry.h"
#include "platform/com/ServerModule.h"

#include <new>

namespace platform::com {

template <class Call> HRESULT GuardedExport(Call call) noexcept {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// The body of DllRegisterServer: the class registered for this library's own path.
inline HRESULT RegisterThisServer(const SClassRegistration& registration) {
    const QString path = CServerModule::ModulePath();
    return path.isEmpty() ? SELFREG_E_CLASS : RegisterServerClass(registration, path);
}

} // namespace platform::com

// Defines the four exports of a library serving the one class `clsid` with objects of T;
// `registration` names a function returning the class's SClassRegistration.
#define COM_SERVER_EXPORTS(T, clsid, registration)                                                 \
    COM_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {        \
        return ::platform::com::GuardedExport(                                                     \
            [&] { return ::platform::com::GetClassObject<T>(clsid, rclsid, riid, ppv); });         \
    }                                                                                              \
    COM_SERVER_EXPORT HRESULT DllCanUnloadNow() {                                                  \
        return ::platform::com::GuardedExport(                                                     \
            [] { return ::platform::com::CServerModule::CanUnloadNow(); });                        \
    }                                                                                              \
    COM_SERVER_EXPORT HRESULT DllRegisterServer() {                                                \
        return ::platform::com::GuardedExport(                                                     \
            [] { return ::platform::com::RegisterThisServer(registration()); });                   \
    }                                                                                              \
    COM_SERVER_EXPORT HRESULT DllUnregisterServer() {                                              \
        return ::platform::com::GuardedExport(                                                     \
            [] { return ::platform::com::UnregisterServerClass(registration()); });                \
    }
