#pragma once
// The component run time: apartment initialisation, class ids from ProgIDs, and creation of objects
// served by in-process server libraries registered in the class root
// (platform/com/ClassRegistry.h). A server library is a shared library exporting, with C linkage,
//     HRESULT DllGetClassObject(REFCLSID, REFIID, void**);  HRESULT DllCanUnloadNow();
//     HRESULT DllRegisterServer();  HRESULT DllUnregisterServer();
// and optionally DllSetMessageSink (platform/com/MessageSink.h). A library, once loaded, stays
// loaded while any object it serves lives.

#include "platform/com/Interfaces.h"
#include "platform/com/MessageSink.h"
#include "platform/com/ResultCodes.h"

#include <QString>

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_ALL = 0x17;

extern "C" {
typedef HRESULT (*PFN_DllGetClassObject)(REFCLSID rclsid, REFIID riid, void** ppv);
typedef HRESULT (*PFN_DllCanUnloadNow)();
typedef HRESULT (*PFN_DllRegisterServer)();
typedef HRESULT (*PFN_DllUnregisterServer)();
}

// Initialises the calling thread: S_OK the first time, S_FALSE when already initialised in the same
// model, RPC_E_CHANGED_MODE when in the other. Each successful call needs one CoUninitialize.
HRESULT CoInitializeEx(void* reserved, DWORD coInit);
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
// Initialisation with automation support: a single-threaded apartment.
HRESULT OleInitialize(void* reserved);
void OleUninitialize();

// CO_E_CLASSSTRING when the ProgID is not registered or names no valid class id.
HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);

// Finds the library registered for rclsid, loads it and asks it for its class object.
// REGDB_E_CLASSNOTREG when the class is not registered for an in-process server,
// CO_E_DLLNOTFOUND when its library cannot be loaded (missing, not a full path, not a library),
// CO_E_ERRORINDLL when it does not export DllGetClassObject, CO_E_NOTINITIALIZED before
// CoInitialize; otherwise what the library answers (CLASS_E_CLASSNOTAVAILABLE, E_NOINTERFACE).
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD clsContext, void* serverInfo, REFIID riid,
                         void** ppv);
// Creates one object of the class and gives its interface riid; the codes of CoGetClassObject, and
// those of the class factory (CLASS_E_NOAGGREGATION, E_NOINTERFACE).
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* outer, DWORD clsContext, REFIID riid,
                         void** ppv);
HRESULT CoCreateInstance(REFCLSID rclsid, REFIID riid, void** ppv);
// Unloads every loaded library that answers DllCanUnloadNow with S_OK.
void CoFreeUnusedLibraries();

namespace platform::com {

// How a call of DllRegisterServer or DllUnregisterServer went.
struct SServerCallResult {
    enum class EStatus { Called, LibraryNotLoaded, NoEntryPoint };
    EStatus status;
    HRESULT result; // the entry point's answer when called, else the run time's code
};

// Loads the server library at libraryPath (a full path), calls its DllRegisterServer or
// DllUnregisterServer, and unloads it again unless it still serves live objects.
SServerCallResult RegisterServerLibrary(const QString& libraryPath);
SServerCallResult UnregisterServerLibrary(const QString& libraryPath);

} // namespace platform::com
