// The test server library: one class, CLSID_TestEcho, registered as "CranksheetTest.Echo.1".
#include "tests/platform/ComTestServer.h"

#include "platform/com/BStr.h"
#include "platform/com/MessageSink.h"
#include "platform/com/ServerExports.h"

namespace {

using namespace platform::com;

// CServerObject is given this class and ITestEcho as template arguments; the class itself writes
// only the interface lookup and the two ITestEcho methods.
class CTestEcho final : public CServerObject<CTestEcho, ITestEcho> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        // IUnknown and ITestEcho both get the same ITestEcho pointer, so the class has one
        // identity; *ppv was cleared first, so a caller sees null with E_NOINTERFACE.
        if (riid == IID_IUnknown || riid == IID_ITestEcho)
            return Give(static_cast<ITestEcho*>(this), ppv);
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE Echo(BSTR text, BSTR* result) override {
        if (!result)
            return E_POINTER;
        *result = AllocBstr(QStringLiteral("echo: ") + BstrToQString(text));
        return *result ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE Notify(BSTR text, int kind) override {
        // The caption is fixed and the result is S_OK whatever kind or text is passed.
        ServerMessage(BstrToQString(text), QStringLiteral("Echo Server"), MessageKind(kind));
        return S_OK;
    }
};

// The class id, display name, two program ids and threading model handed to COM_SERVER_EXPORTS
// below; the last field is left empty.
SClassRegistration Registration() {
    return {CLSID_TestEcho,
            QStringLiteral("Echo Class"),
            QStringLiteral("CranksheetTest.Echo.1"),
            QStringLiteral("CranksheetTest.Echo"),
            QStringLiteral("Apartment"),
            std::nullopt};
}

} // namespace

COM_SERVER_EXPORTS(CTestEcho, CLSID_TestEcho, Registration)

COM_SERVER_EXPORT void DllSetMessageSink(ComMessageSink sink) {
    // The host hands this library its message sink through this export.
    InstallServerMessageSink(sink);
}
