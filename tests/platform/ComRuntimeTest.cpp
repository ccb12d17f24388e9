// Creating objects of a built server library through the component run time, as the program does.
#include "platform/com/ComRuntime.h"
#include "platform/SettingsStore.h"
#include "platform/com/BStr.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ServerExports.h"
#include "tests/platform/ComTestServer.h"
#include "tests/support/TempEnvironment.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using platform::CSettingsStore;
using platform::SettingsTree;
using platform::com::SServerCallResult;
using Status = SServerCallResult::EStatus;

// Paths of the built test server and of the module that exports no server entry points, taken from
// the macros.
const QString kServerPath = QStringLiteral(COM_TEST_SERVER);
const QString kBarePath = QStringLiteral(COM_BARE_MODULE);

// What the message sink received.
struct SMessage {
    std::u16string text, caption;
    int kind;
};
// Filled by RecordMessage and cleared in SetUp, so each test counts only its own messages.
std::vector<SMessage> g_messages;

// C linkage so it can be handed to SetMessageSink as a plain callback. The texts are copied into
// std::u16string so they outlive the call.
extern "C" void RecordMessage(const char16_t* text, const char16_t* caption, int kind) {
    g_messages.push_back({text, caption, kind});
}

// The server library's DllCanUnloadNow, reached through its already loaded image.
HRESULT ServerCanUnloadNow() {
    // RTLD_NOLOAD returns a handle only if the library is already loaded, so this never loads it.
    // An unloaded library shows up as E_FAIL. The dlclose balances the reference this dlopen
    // added.
    void* handle = dlopen(COM_TEST_SERVER, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return E_FAIL;
    const auto fn = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(handle, "DllCanUnloadNow"));
    const HRESULT hr = fn ? fn() : E_FAIL;
    dlclose(handle);
    return hr;
}

class ComRuntimeTest : public ::testing::Test {
protected:
    // Every fixture test starts with the component run time initialised on this thread and an
    // empty message record.
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        g_messages.clear();
    }
    void TearDown() override {
        // The sink is cleared before uninitialising, so no later test inherits this test's
        // callback.
        platform::com::SetMessageSink(nullptr);
        CoUninitialize();
    }

    // Registers through the library's own registration entry point. An ASSERT failure here leaves
    // only this helper, so the calling test runs on and fails at its later checks.
    void Register() {
        const SServerCallResult r = platform::com::RegisterServerLibrary(kServerPath);
        ASSERT_EQ(r.status, Status::Called);
        ASSERT_EQ(r.result, S_OK);
    }

    // Registers CLSID_TestEcho by hand with the given library path.
    void RegisterPath(const QString& path) {
        // Writes the default value of the class's InprocServer32 key in the machine tree, which is
        // where creation looks up the library path.
        CSettingsStore store(SettingsTree::Machine);
        ASSERT_TRUE(store.WriteText(platform::com::ClassKey(CLSID_TestEcho) +
                                        QStringLiteral("/InprocServer32"),
                                    QString(), path));
    }

    // Returns null on failure after recording it, so callers ASSERT on the result before using it.
    ITestEcho* Create() {
        ITestEcho* echo = nullptr;
        EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, IID_ITestEcho, reinterpret_cast<void**>(&echo)),
                  S_OK);
        return echo;
    }

    TempEnvironment m_env;
};

// Before initialisation, creation fails with CO_E_NOTINITIALIZED and nulls the out pointer.
// OleInitialize counts as an initialisation, so CoInitialize then returns S_FALSE, and asking for
// the multithreaded model gives RPC_E_CHANGED_MODE. The refused call adds no count, so one
// CoUninitialize and one OleUninitialize balance the two that succeeded.
TEST(ComInitialisation, CountsPerThreadAndKeepsItsModel) {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, IID_IUnknown, &object), CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    OleUninitialize();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
}

TEST_F(ComRuntimeTest, CreatesARegisteredClassByClassIdAndByProgId) {
    Register();
    // Registration records the library's own path for the class.
    EXPECT_EQ(platform::com::RegisteredServerPath(CLSID_TestEcho), kServerPath);

    for (const char16_t* progId :
         {u"CranksheetTest.Echo.1", u"CranksheetTest.Echo", u"cranksheettest.echo"}) {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        EXPECT_EQ(clsid, CLSID_TestEcho);
    }

    ITestEcho* echo = Create();
    ASSERT_NE(echo, nullptr);
    // A string allocated by the server is freed here; the one passed in stays ours.
    platform::com::CBstr in(QStringLiteral("Grüße"));
    platform::com::CBstr out;
    EXPECT_EQ(echo->Echo(in.Get(), out.Receive()), S_OK);
    EXPECT_EQ(out.ToQString(), QStringLiteral("echo: Grüße"));
    EXPECT_EQ(in.ToQString(), QStringLiteral("Grüße"));
    // A null out pointer is refused with E_POINTER rather than written through.
    EXPECT_EQ(echo->Echo(in.Get(), nullptr), E_POINTER);

    IUnknown* unknown = nullptr;
    EXPECT_EQ(echo->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    unknown->Release();
    // The sentinel 1 shows that a failed QueryInterface writes null into the out pointer.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(echo->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    echo->Release();

    // A non-null outer object asks for aggregation, which this class refuses.
    EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, echo, CLSCTX_INPROC_SERVER, IID_IUnknown, &none),
              CLASS_E_NOAGGREGATION);
    // Creation fails with the interface's own error when the object lacks it, and with E_POINTER
    // when there is nowhere to store the result.
    EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, IID_IDispatch, &none), E_NOINTERFACE);
    EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ComRuntimeTest, AVersionIndependentProgIdFollowsItsCurrentVersion) {
    Register();
    CSettingsStore store(SettingsTree::Machine);
    // With the CLSID value under the version-independent ProgID deleted, the lookup must still
    // succeed through the ProgID's current version. CLSIDFromString accepts the ProgID text as
    // well.
    ASSERT_TRUE(store.DeleteKey(QStringLiteral("Classes/CranksheetTest.Echo/CLSID")));
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"CranksheetTest.Echo", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestEcho);
    EXPECT_EQ(CLSIDFromString(u"CranksheetTest.Echo", &clsid), S_OK);
}

TEST_F(ComRuntimeTest, UnregisteredClassesAndProgIdsHaveTheirCodes) {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    CLSID clsid{};
    // An unregistered ProgID and a registry key path both give CO_E_CLASSSTRING, and a null ProgID
    // gives E_INVALIDARG.
    EXPECT_EQ(CLSIDFromProgID(u"CranksheetTest.Echo", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(u"Classes/CLSID", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);

    Register();
    // Only an in-process server is registered, so asking for a local server stays
    // REGDB_E_CLASSNOTREG even after registration.
    EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    const SServerCallResult r = platform::com::UnregisterServerLibrary(kServerPath);
    EXPECT_EQ(r.status, Status::Called);
    EXPECT_EQ(r.result, S_OK);
    EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CLSIDFromProgID(u"CranksheetTest.Echo.1", &clsid), CO_E_CLASSSTRING);
    // Unregistering removes every entry it made, down to the Classes key itself.
    EXPECT_FALSE(CSettingsStore(SettingsTree::Machine).KeyExists(QStringLiteral("Classes")));
}

TEST_F(ComRuntimeTest, BrokenRegistrationsGiveCodesNotCrashes) {
    // A text file named like a library, to show that a file which cannot be loaded counts as a
    // missing library.
    QFile text(m_env.FilePath(QStringLiteral("NotALibrary.so")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text\n");
    text.close();
    // Anything that cannot be loaded as a library gives CO_E_DLLNOTFOUND, including a relative
    // path and a folder. A library that loads but lacks DllGetClassObject gives CO_E_ERRORINDLL.
    // An empty path counts as no registration.
    const struct {
        const char* what;
        QString path;
        HRESULT hr;
    } cases[] = {
        {"library missing", m_env.FilePath(QStringLiteral("Gone.so")), CO_E_DLLNOTFOUND},
        {"relative path", QStringLiteral("ComTestServer.so"), CO_E_DLLNOTFOUND},
        {"a folder", m_env.Root(), CO_E_DLLNOTFOUND},
        {"not a library", text.fileName(), CO_E_DLLNOTFOUND},
        {"no DllGetClassObject", kBarePath, CO_E_ERRORINDLL},
        {"empty path", QString(), REGDB_E_CLASSNOTREG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same key, replacing the path left by the previous case.
        RegisterPath(c.path);
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(CoCreateInstance(CLSID_TestEcho, IID_IUnknown, &object), c.hr);
        EXPECT_EQ(object, nullptr);
    }
}

// The registration helper tells a library that cannot load (LibraryNotLoaded with
// CO_E_DLLNOTFOUND) apart from one without the register or unregister entry (NoEntryPoint).
TEST_F(ComRuntimeTest, RegistrationHelperReportsWhatWentWrong) {
    const SServerCallResult missing =
        platform::com::RegisterServerLibrary(m_env.FilePath(QStringLiteral("Gone.so")));
    EXPECT_EQ(missing.status, Status::LibraryNotLoaded);
    EXPECT_EQ(missing.result, CO_E_DLLNOTFOUND);
    const SServerCallResult bare = platform::com::RegisterServerLibrary(kBarePath);
    EXPECT_EQ(bare.status, Status::NoEntryPoint);
    EXPECT_EQ(platform::com::UnregisterServerLibrary(kBarePath).status, Status::NoEntryPoint);
}

TEST_F(ComRuntimeTest, LibraryCanUnloadOnlyWithoutObjectsAndLocks) {
    Register();
    ITestEcho* echo = Create();
    ASSERT_NE(echo, nullptr);
    // A live object keeps DllCanUnloadNow at S_FALSE until its last Release.
    EXPECT_EQ(ServerCanUnloadNow(), S_FALSE);
    echo->Release();
    EXPECT_EQ(ServerCanUnloadNow(), S_OK);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_TestEcho, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // The lock outlives the factory that set it, so releasing the factory still leaves S_FALSE.
    EXPECT_EQ(factory->LockServer(1), S_OK);
    factory->Release();
    EXPECT_EQ(ServerCanUnloadNow(), S_FALSE);
    // The locked library stays loaded here. Otherwise the final ServerCanUnloadNow would find no
    // loaded image and return E_FAIL instead of S_OK.
    CoFreeUnusedLibraries(); // a locked library stays
    ASSERT_EQ(CoGetClassObject(CLSID_TestEcho, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(factory->LockServer(0), S_OK);
    factory->Release();
    EXPECT_EQ(ServerCanUnloadNow(), S_OK);
}

TEST_F(ComRuntimeTest, ServerMessagesGoToTheHostSink) {
    Register();
    ITestEcho* echo = Create();
    ASSERT_NE(echo, nullptr);
    platform::com::CBstr text(QStringLiteral("Log file cannot be written"));

    // A sink installed after the library was loaded reaches it too.
    platform::com::SetMessageSink(RecordMessage);
    EXPECT_EQ(echo->Notify(text.Get(), platform::com::MessageError), S_OK);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].text, u"Log file cannot be written");
    EXPECT_EQ(g_messages[0].caption, u"Echo Server");
    EXPECT_EQ(g_messages[0].kind, platform::com::MessageError);

    // Without a sink the server writes to standard error instead.
    platform::com::SetMessageSink(nullptr);
    // gtest's CaptureStderr collects what the server writes to standard error so it can be
    // compared.
    testing::internal::CaptureStderr();
    echo->Notify(text.Get(), platform::com::MessageWarning);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Echo Server: Log file cannot be written\n");
    // Still one message: nothing reached the sink that was removed.
    EXPECT_EQ(g_messages.size(), 1u);
    echo->Release();

    // A library loaded afresh gets the sink installed before.
    CoFreeUnusedLibraries();
    platform::com::SetMessageSink(RecordMessage);
    echo = Create();
    ASSERT_NE(echo, nullptr);
    echo->Notify(text.Get(), platform::com::MessageInformation);
    EXPECT_EQ(g_messages.size(), 2u);
    echo->Release();
}

} // namespace

// Every export of a server runs guarded: no exception crosses the library's C boundary.
TEST(ServerExports, ExceptionsBecomeResultCodes) {
    using platform::com::GuardedExport;
    // The lambda's own result passes through. std::bad_alloc becomes E_OUTOFMEMORY, and any other
    // exception, even a thrown int, becomes E_UNEXPECTED.
    EXPECT_EQ(GuardedExport([] { return S_FALSE; }), S_FALSE);
    EXPECT_EQ(GuardedExport([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    EXPECT_EQ(GuardedExport([]() -> HRESULT { throw std::runtime_error("any"); }), E_UNEXPECTED);
    EXPECT_EQ(GuardedExport([]() -> HRESULT { throw 42; }), E_UNEXPECTED);
}
