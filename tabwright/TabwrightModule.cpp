// The exports of Tabwright.so, the schema utility server: the class object of DbUtilsObj, the
// unload check, the registration of the class, its ProgIDs and its type library, and the sink
// through which the host shows the server's messages.
#include "platform/com/ClassRegistry.h"
#include "platform/com/MessageSink.h"
#include "tabwright/DbUtilsObj.h"

namespace {

using namespace platform::com;

SClassRegistration Registration() {
    STypeLibRegistration typeLib{LIBID_TABWRIGHTLib,
                                 QStringLiteral("Tabwright 1.0 Type Library"),
                                 1,
                                 0,
                                 0,
                                 {{IID_IDbUtilsObj, QStringLiteral("IDbUtilsObj")}}};
    return {CLSID_DbUtilsObj,
            QStringLiteral("DbUtilsObj Class"),
            QStringLiteral("Tabwright.DbUtilsObj.1"),
            QStringLiteral("Tabwright.DbUtilsObj"),
            QStringLiteral("Apartment"),
            std::move(typeLib)};
}

// No exception may leave an export; running out of memory is the only one possible here.
HRESULT Registering(HRESULT (*step)()) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace

COM_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return GetClassObject<tabwright::CDbUtilsObj>(CLSID_DbUtilsObj, rclsid, riid, ppv);
}

COM_SERVER_EXPORT HRESULT DllCanUnloadNow() {
    return CServerModule::CanUnloadNow();
}

COM_SERVER_EXPORT HRESULT DllRegisterServer() {
    return Registering([] {
        const QString path = CServerModule::ModulePath();
        return path.isEmpty() ? SELFREG_E_CLASS : RegisterServerClass(Registration(), path);
    });
}

COM_SERVER_EXPORT HRESULT DllUnregisterServer() {
    return Registering([] { return UnregisterServerClass(Registration()); });
}

COM_SERVER_EXPORT void DllSetMessageSink(ComMessageSink sink) {
    InstallServerMessageSink(sink);
}
