// Measurix.so as the program uses it: registration, creation through the component run time,
// calls through the interface, and unloading.
#include "tests/measurix/MeasurixFixture.h"

#include "platform/SettingsStore.h"
#include "platform/com/ClassRegistry.h"

#include <QDir>
#include <dlfcn.h>
#include <map>

namespace {

using platform::CSettingsStore;
using platform::SettingsTree;

// Every text value below a key of the machine store, as "key|value name" -> text.
void Collect(const CSettingsStore& store, const QString& key, std::map<QString, QString>& out) {
    // Recurses through every sub key; a value that is not text is recorded as "<not text>" so it
    // still shows, and a key's default value appears with an empty name, as in "key|".
    for (const QString& name : store.ValueNames(key))
        out[key + u'|' + name] = store.ReadText(key, name).value_or(QStringLiteral("<not text>"));
    for (const QString& sub : store.SubKeys(key))
        Collect(store, key + u'/' + sub, out);
}

// The whole Classes tree of the machine store of the fixture's temporary environment, flattened
// into one map.
std::map<QString, QString> ClassRoot() {
    std::map<QString, QString> out;
    Collect(CSettingsStore(SettingsTree::Machine), QStringLiteral("Classes"), out);
    return out;
}

HRESULT ServerCanUnloadNow(const QString& path) {
    // RTLD_NOLOAD hands back a handle only if the library is already loaded, here by the creation
    // in SetUp; it never loads it, so E_FAIL means not loaded.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return E_FAIL;
    const auto fn = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(handle, "DllCanUnloadNow"));
    const HRESULT hr = fn ? fn() : E_FAIL;
    // Drops only the reference this dlopen added.
    dlclose(handle);
    return hr;
}

using MeasurixServer = MeasurixFixture;

// Whole-map equality, so any extra entry fails as well as a missing one: both prog IDs, the class
// with its server path and apartment model, the type library and the interface.
TEST_F(MeasurixServer, RegistersExactlyItsClassProgIdsAndTypeLibrary) {
    const QString path = LibraryPath();
    const QString clsid = QStringLiteral("{5B5D331F-1F3C-44E9-8337-18EF7EADDED2}");
    const QString libid = QStringLiteral("{9445DE3E-0879-4C52-A8F8-A83AADBB38C6}");
    const QString cls = QStringLiteral("Classes/CLSID/") + clsid;
    const QString lib = QStringLiteral("Classes/TypeLib/") + libid + QStringLiteral("/1.0");
    const QString itf = QStringLiteral("Classes/Interface/{43BBE1E5-B433-4786-A3FA-F291E2306859}");
    const std::map<QString, QString> expected = {
        {"Classes/Measurix.UnitUtilsObj.1|", "UnitUtilsObj Class"},
        {"Classes/Measurix.UnitUtilsObj.1/CLSID|", clsid},
        {"Classes/Measurix.UnitUtilsObj|", "UnitUtilsObj Class"},
        {"Classes/Measurix.UnitUtilsObj/CLSID|", clsid},
        {"Classes/Measurix.UnitUtilsObj/CurVer|", "Measurix.UnitUtilsObj.1"},
        {cls + "|", "UnitUtilsObj Class"},
        {cls + "/ProgID|", "Measurix.UnitUtilsObj.1"},
        {cls + "/VersionIndependentProgID|", "Measurix.UnitUtilsObj"},
        {cls + "/Programmable|", ""},
        {cls + "/InprocServer32|", path},
        {cls + "/InprocServer32|ThreadingModel", "Apartment"},
        {cls + "/TypeLib|", libid},
        {lib + "|", "Measurix 1.0 Type Library"},
        {lib + "/409/linux64|", path},
        {lib + "/FLAGS|", "0"},
        {lib + "/HELPDIR|", QFileInfo(path).absolutePath()},
        {itf + "|", "IUnitUtilsObj"},
        {itf + "/TypeLib|", libid},
        {itf + "/TypeLib|Version", "1.0"},
    };
    // Needs the tree to hold nothing but what SetUp's registration wrote.
    EXPECT_EQ(ClassRoot(), expected);
}

// A foreign entry is written first so the test can show unregistration leaves it alone.
TEST_F(MeasurixServer, UnregistrationRemovesOnlyItsOwnEntries) {
    CSettingsStore store(SettingsTree::Machine);
    ASSERT_TRUE(store.WriteText(QStringLiteral("Classes/Other.Class/CLSID"), QString(),
                                QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
    m_obj->Release();
    // Nulled so TearDown does not release the object a second time.
    m_obj = nullptr;
    const platform::com::SServerCallResult r =
        platform::com::UnregisterServerLibrary(LibraryPath());
    EXPECT_EQ(r.result, S_OK);
    const std::map<QString, QString> left = {
        {"Classes/Other.Class/CLSID|", "{00000000-0000-0000-0000-000000000001}"}};
    EXPECT_EQ(ClassRoot(), left);
    void* object = nullptr;
    // With the entries gone, creation fails as an unregistered class.
    EXPECT_EQ(CoCreateInstance(CLSID_UnitUtilsObj, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    // Unregistering twice is no error.
    EXPECT_EQ(platform::com::UnregisterServerLibrary(LibraryPath()).result, S_OK);
}

TEST_F(MeasurixServer, CreatesByProgIdAndAnswersThroughTheInterface) {
    // The version-independent and the versioned prog ID both resolve to the class.
    for (const char16_t* progId : {u"Measurix.UnitUtilsObj", u"Measurix.UnitUtilsObj.1"}) {
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        IUnitUtilsObj* obj = nullptr;
        ASSERT_EQ(CoCreateInstance(clsid, IID_IUnitUtilsObj, reinterpret_cast<void**>(&obj)), S_OK);
        double out = 0;
        // Calls go straight through the interface; one mile at two decimals gives 1.60.
        EXPECT_EQ(obj->MilesToKilometers(1, &out, 2), S_OK);
        EXPECT_EQ(out, 1.60);
        EXPECT_EQ(obj->PSIToKiloPascal(1, &out, 2), S_OK);
        EXPECT_EQ(out, 6.89);
        obj->Release();
    }
    // One object behind every interface it hands out.
    IDispatch* dispatch = nullptr;
    IUnknown* unknown = nullptr;
    ASSERT_EQ(m_obj->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    ASSERT_EQ(m_obj->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // COM identity: the IDispatch pointer, taken as IUnknown, is the very pointer QueryInterface
    // gives for IUnknown.
    EXPECT_EQ(static_cast<IUnknown*>(dispatch), unknown);
    dispatch->Release();
    unknown->Release();
    void* none = nullptr;
    // The class factory is not one of the object's own interfaces.
    EXPECT_EQ(m_obj->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
}

TEST_F(MeasurixServer, NullResultPointerIsRefusedNotWrittenThrough) {
    // A null out pointer is refused; the call after it shows the object still works, 10 kilometers
    // giving 6.21.
    EXPECT_EQ(m_obj->KilometersToMiles(10, nullptr, 2), E_POINTER);
    double untouched = -1;
    EXPECT_EQ(m_obj->KilometersToMiles(10, &untouched, 2), S_OK);
    EXPECT_EQ(untouched, 6.21);
}

TEST_F(MeasurixServer, UnknownClassesAndMissingLibrariesHaveTheirCodes) {
    // Seeded non-null so the last check can show a failed creation writes null.
    void* object = reinterpret_cast<void*>(1);
    const CLSID unknown = platform::com::GuidLiteral("{5B5D331F-1F3C-44E9-8337-18EF7EADDED3}");
    EXPECT_EQ(CoCreateInstance(unknown, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);

    // A class registered for Measurix.so that Measurix does not serve.
    CSettingsStore store(SettingsTree::Machine);
    // Registering an unknown class id with Measurix's path lets the library load, but it serves no
    // such class, so creation is CLASS_E_CLASSNOTAVAILABLE.
    const QString server = platform::com::ClassKey(unknown) + QStringLiteral("/InprocServer32");
    ASSERT_TRUE(store.WriteText(server, QString(), LibraryPath()));
    EXPECT_EQ(CoCreateInstance(unknown, IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);

    // Measurix registered, then its file gone.
    ASSERT_TRUE(store.WriteText(platform::com::ClassKey(CLSID_UnitUtilsObj) +
                                    QStringLiteral("/InprocServer32"),
                                QString(), m_env.FilePath(QStringLiteral("Measurix.so"))));
    EXPECT_EQ(CoCreateInstance(CLSID_UnitUtilsObj, IID_IUnknown, &object), CO_E_DLLNOTFOUND);
    EXPECT_EQ(object, nullptr);
}

TEST_F(MeasurixServer, CanUnloadOnlyWhenNoObjectLives) {
    // S_FALSE while the fixture's object is alive, S_OK once it is released.
    EXPECT_EQ(ServerCanUnloadNow(LibraryPath()), S_FALSE);
    m_obj->Release();
    m_obj = nullptr;
    EXPECT_EQ(ServerCanUnloadNow(LibraryPath()), S_OK);
}

} // namespace
