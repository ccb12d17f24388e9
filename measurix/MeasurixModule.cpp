// The exports of Measurix.so, the unit conversion server: the class object of UnitUtilsObj, the
// unload check, and the registration of the class, its ProgIDs and its type library.
#include "measurix/UnitUtilsObj.h"
#include "platform/com/ClassRegistry.h"

namespace {

using namespace platform::com;

SClassRegistration Registration() {
    STypeLibRegistration typeLib{LIBID_MEASURIXLib,
                                 QStringLiteral("Measurix 1.0 Type Library"),
                                 1,
                                 0,
                                 1033,
                                 {{IID_IUnitUtilsObj, QStringLiteral("IUnitUtilsObj")}}};
    return {CLSID_UnitUtilsObj,
            QStringLiteral("UnitUtilsObj Class"),
            QStringLiteral("Measurix.UnitUtilsObj.1"),
            QStringLiteral("Measurix.UnitUtilsObj"),
            QStringLiteral("Apartment"),
            std::move(typeLib)};
}

// No exception may leave an export; running out of memory is the only one possible here.
template <class Call> HRESULT Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace

COM_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    return GetClassObject<measurix::CUnitUtilsObj>(CLSID_UnitUtilsObj, rclsid, riid, ppv);
}

COM_SERVER_EXPORT HRESULT DllCanUnloadNow() {
    return CServerModule::CanUnloadNow();
}

COM_SERVER_EXPORT HRESULT DllRegisterServer() {
    return Guarded([] {
        const QString path = CServerModule::ModulePath();
        return path.isEmpty() ? SELFREG_E_CLASS : RegisterServerClass(Registration(), path);
    });
}

COM_SERVER_EXPORT HRESULT DllUnregisterServer() {
    return Guarded([] { return UnregisterServerClass(Registration()); });
}
