/*
 * Provides an in-process component run time on top of dlopen: per-thread initialisation counts,
 * class activation and loading of server libraries. CoCreateInstance goes through
 * CoGetClassObject, which finds the library path in the class registry, loads it through
 * LoadLibraryAt and calls its DllGetClassObject; the factory it returns makes the object. Loaded
 * libraries sit in one process-wide map keyed by canonical path under a recursive mutex. The
 * message sink is handed to every library exporting DllSetMessageSink, at load and whenever it
 * changes. A thread must initialise before activating any class.
 */
#include "platform/com/ComRuntime.h"

#include "platform/com/ClassRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace {

struct SLibrary {
    void* handle = nullptr;
    PFN_DllCanUnloadNow canUnloadNow = nullptr;
    PFN_DllSetMessageSink setMessageSink = nullptr;
};

struct SRuntime {
    // Recursive because CoFreeUnusedLibraries holds it while ReleaseIfUnused takes it again.
    std::recursive_mutex mutex;
    std::map<QString, SLibrary> libraries; // by canonical path
    ComMessageSink sink = nullptr;
};

SRuntime& Runtime() {
    static SRuntime runtime;
    return runtime;
}

// Per thread: how often it was initialised, and in which model.
thread_local int t_initCount = 0;
// Only meaningful while t_initCount is above zero on the thread.
thread_local DWORD t_model = COINIT_APARTMENTTHREADED;

void* Symbol(void* handle, const char* name) {
    return dlsym(handle, name);
}

// Loads (or finds loaded) the library at path. Only full paths of existing files are loaded, so a
// registration can never make the loader search other folders.
//
// Libraries are opened with RTLD_NODELETE: a server links Qt, and strings or functions of its image
// may stay referenced from Qt's shared caches (the settings store's file cache among them) after
// the last object is gone; unmapping the image would leave those dangling. An "unloaded" library
// is therefore only forgotten by the run time and opened again on the next use.
HRESULT LoadLibraryAt(const QString& path, SLibrary& out) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.isRelative() || !info.isFile())
        return CO_E_DLLNOTFOUND;
    // The canonical path makes two spellings of one file, through a link or .., share one entry.
    const QString key = info.canonicalFilePath();
    SRuntime& rt = Runtime();
    std::lock_guard lock(rt.mutex);
    if (const auto it = rt.libraries.find(key); it != rt.libraries.end()) {
        out = it->second;
        return S_OK;
    }
    void* handle =
        dlopen(QFile::encodeName(key).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle)
        return CO_E_DLLNOTFOUND;
    SLibrary lib;
    lib.handle = handle;
    lib.canUnloadNow = reinterpret_cast<PFN_DllCanUnloadNow>(Symbol(handle, "DllCanUnloadNow"));
    lib.setMessageSink =
        reinterpret_cast<PFN_DllSetMessageSink>(Symbol(handle, "DllSetMessageSink"));
    // A newly loaded library gets the current sink right away.
    if (lib.setMessageSink)
        lib.setMessageSink(rt.sink);
    rt.libraries.emplace(key, lib);
    out = lib;
    return S_OK;
}

// Forgets the library when it serves nothing any more.
void ReleaseIfUnused(const QString& key) {
    SRuntime& rt = Runtime();
    std::lock_guard lock(rt.mutex);
    const auto it = rt.libraries.find(key);
    if (it == rt.libraries.end())
        return;
    // A library without DllCanUnloadNow stays in the map for the rest of the run.
    if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
        dlclose(it->second.handle);
        rt.libraries.erase(it);
    }
}

platform::com::SServerCallResult CallRegistrationEntry(const QString& libraryPath,
                                                       const char* entryName) {
    using platform::com::SServerCallResult;
    SLibrary lib;
    const HRESULT loaded = LoadLibraryAt(QDir::cleanPath(libraryPath), lib);
    if (FAILED(loaded))
        return {SServerCallResult::EStatus::LibraryNotLoaded, loaded};
    const auto entry = reinterpret_cast<PFN_DllRegisterServer>(Symbol(lib.handle, entryName));
    // Stands as the result when the library lacks the entry point.
    SServerCallResult result{SServerCallResult::EStatus::NoEntryPoint, CO_E_ERRORINDLL};
    if (entry)
        result = {SServerCallResult::EStatus::Called, entry()};
    // The library is offered for release right after the call, so one with no live objects is
    // forgotten at once.
    ReleaseIfUnused(QFileInfo(libraryPath).canonicalFilePath());
    return result;
}

} // namespace

HRESULT CoInitializeEx(void*, DWORD coInit) {
    // Flags outside the accepted set are refused.
    if (coInit & ~(COINIT_APARTMENTTHREADED | 0xC))
        return E_INVALIDARG;
    const DWORD model = coInit & COINIT_APARTMENTTHREADED;
    // A second call asking for the other model fails and leaves the count as it is; the first
    // model stays.
    if (t_initCount > 0 && model != t_model)
        return RPC_E_CHANGED_MODE;
    t_model = model;
    // The first call gives S_OK and later ones S_FALSE; two calls leave the count at 2, which
    // takes two CoUninitialize calls to reach 0.
    return t_initCount++ == 0 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(void* reserved) {
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

void CoUninitialize() {
    // Extra calls at zero do nothing; reaching zero offers every loaded library for release.
    if (t_initCount > 0 && --t_initCount == 0)
        CoFreeUnusedLibraries();
}

HRESULT OleInitialize(void* reserved) {
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

void OleUninitialize() {
    CoUninitialize();
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid) {
    if (!progId || !clsid)
        return E_INVALIDARG;
    *clsid = CLSID_NULL;
    const std::optional<GUID> g =
        platform::com::RegisteredClassOfProgId(QString::fromUtf16(progId));
    if (!g)
        return CO_E_CLASSSTRING;
    *clsid = *g;
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD clsContext, void*, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (t_initCount == 0)
        return CO_E_NOTINITIALIZED;
    // Only in-process servers exist here, so any other context is reported as not registered.
    if (!(clsContext & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    const std::optional<QString> path = platform::com::RegisteredServerPath(rclsid);
    if (!path)
        return REGDB_E_CLASSNOTREG;
    SLibrary lib;
    if (const HRESULT hr = LoadLibraryAt(*path, lib); FAILED(hr))
        return hr;
    const auto getClassObject =
        reinterpret_cast<PFN_DllGetClassObject>(Symbol(lib.handle, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    const HRESULT hr = getClassObject(rclsid, riid, ppv);
    // Cleared on failure so the caller never keeps a pointer the server half filled.
    if (FAILED(hr))
        *ppv = nullptr;
    return hr;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* outer, DWORD clsContext, REFIID riid,
                         void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(rclsid, clsContext, nullptr, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    // A success without a factory is reported as E_NOINTERFACE.
    if (!factory)
        return E_NOINTERFACE;
    hr = factory->CreateInstance(outer, riid, ppv);
    // The factory is released after making one instance; the object keeps its own reference.
    factory->Release();
    if (FAILED(hr))
        *ppv = nullptr;
    return hr;
}

HRESULT CoCreateInstance(REFCLSID rclsid, REFIID riid, void** ppv) {
    return CoCreateInstance(rclsid, nullptr, CLSCTX_INPROC_SERVER, riid, ppv);
}

void CoFreeUnusedLibraries() {
    SRuntime& rt = Runtime();
    std::lock_guard lock(rt.mutex);
    // Keys are copied first because ReleaseIfUnused erases from the map while this walks it.
    std::vector<QString> keys;
    for (const auto& [key, lib] : rt.libraries)
        keys.push_back(key);
    for (const QString& key : keys)
        ReleaseIfUnused(key);
}

namespace platform::com {

void SetMessageSink(ComMessageSink sink) {
    SRuntime& rt = Runtime();
    std::lock_guard lock(rt.mutex);
    rt.sink = sink;
    for (const auto& [key, lib] : rt.libraries)
        if (lib.setMessageSink)
            lib.setMessageSink(sink);
}

ComMessageSink InstalledMessageSink() {
    SRuntime& rt = Runtime();
    std::lock_guard lock(rt.mutex);
    return rt.sink;
}

SServerCallResult RegisterServerLibrary(const QString& libraryPath) {
    return CallRegistrationEntry(libraryPath, "DllRegisterServer");
}

SServerCallResult UnregisterServerLibrary(const QString& libraryPath) {
    return CallRegistrationEntry(libraryPath, "DllUnregisterServer");
}

} // namespace platform::com
