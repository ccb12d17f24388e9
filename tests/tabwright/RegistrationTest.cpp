// Registering and unregistering Tabwright, and creating its object by class id and by ProgID.
#include "platform/SettingsStore.h"
#include "platform/com/ClassRegistry.h"
#include "tests/tabwright/TabwrightFixture.h"

#include <QFileInfo>

namespace {

using platform::CSettingsStore;
using platform::SettingsTree;

// Settings keys for the class, the type library and the interface, as paths in the machine
// settings tree; the identifiers are taken as they stand.
const QString kClass = QStringLiteral("Classes/CLSID/{8B1A46DA-1A6C-4AE0-9D08-9C7EC133984C}");
const QString kTypeLib = QStringLiteral("Classes/TypeLib/{1EF7E7C7-F3F6-4BB4-8E01-65799C92273B}");
const QString kInterface =
    QStringLiteral("Classes/Interface/{39129717-51D2-4F09-80C8-0D0A41F190D8}");

using RegistrationTest = TabwrightFixture;

TEST_F(RegistrationTest, WritesTheClassProgIdsAndTypeLibrary) {
    // The server path is expected as an absolute file path, both under InprocServer32 and in the
    // type library's linux64 entry.
    const QString library = QFileInfo(kTabwrightLibrary).absoluteFilePath();
    struct SValue {
        // An empty name means the key's default value.
        QString key, name, text;
    };
    // Programmable is expected as present with an empty text. std::optional<QString>(QString())
    // differs from std::nullopt, which ReadText would return for a missing value.
    const SValue expected[] = {
        {kClass, {}, QStringLiteral("DbUtilsObj Class")},
        {kClass + QStringLiteral("/ProgID"), {}, QStringLiteral("Tabwright.DbUtilsObj.1")},
        {kClass + QStringLiteral("/VersionIndependentProgID"),
         {},
         QStringLiteral("Tabwright.DbUtilsObj")},
        {kClass + QStringLiteral("/InprocServer32"), {}, library},
        {kClass + QStringLiteral("/InprocServer32"), QStringLiteral("ThreadingModel"),
         QStringLiteral("Apartment")},
        {kClass + QStringLiteral("/Programmable"), {}, QString()},
        {kClass + QStringLiteral("/TypeLib"),
         {},
         QStringLiteral("{1EF7E7C7-F3F6-4BB4-8E01-65799C92273B}")},
        {QStringLiteral("Classes/Tabwright.DbUtilsObj"), {}, QStringLiteral("DbUtilsObj Class")},
        {QStringLiteral("Classes/Tabwright.DbUtilsObj/CurVer"),
         {},
         QStringLiteral("Tabwright.DbUtilsObj.1")},
        {QStringLiteral("Classes/Tabwright.DbUtilsObj/CLSID"),
         {},
         QStringLiteral("{8B1A46DA-1A6C-4AE0-9D08-9C7EC133984C}")},
        {QStringLiteral("Classes/Tabwright.DbUtilsObj.1/CLSID"),
         {},
         QStringLiteral("{8B1A46DA-1A6C-4AE0-9D08-9C7EC133984C}")},
        {kTypeLib + QStringLiteral("/1.0"), {}, QStringLiteral("Tabwright 1.0 Type Library")},
        {kTypeLib + QStringLiteral("/1.0/0/linux64"), {}, library},
        {kInterface, {}, QStringLiteral("IDbUtilsObj")},
        {kInterface + QStringLiteral("/TypeLib"), QStringLiteral("Version"), QStringLiteral("1.0")},
    };
    CSettingsStore store(SettingsTree::Machine);
    for (const SValue& v : expected)
        EXPECT_EQ(store.ReadText(v.key, v.name), std::optional<QString>(v.text))
            << v.key.toStdString() << " " << v.name.toStdString();
}

TEST_F(RegistrationTest, CreatesByClassIdAndByEitherProgId) {
    // Both the version-independent ProgID and the versioned one must resolve to the same class id.
    for (const char16_t* progId : {u"Tabwright.DbUtilsObj", u"Tabwright.DbUtilsObj.1"}) {
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        EXPECT_EQ(clsid, CLSID_DbUtilsObj);
    }
    IDispatch* dispatch = nullptr;
    // Creation through IDispatch must also work, not just through IDbUtilsObj as in the fixture.
    ASSERT_EQ(
        CoCreateInstance(CLSID_DbUtilsObj, IID_IDispatch, reinterpret_cast<void**>(&dispatch)),
        S_OK);
    IUnknown* unknown = nullptr;
    EXPECT_EQ(dispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    void* none = nullptr;
    // The object must refuse IClassFactory with E_NOINTERFACE and leave the out pointer null. The
    // two interfaces obtained are each released once.
    EXPECT_EQ(dispatch->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    unknown->Release();
    dispatch->Release();
}

TEST_F(RegistrationTest, UnregisteringRemovesEverything) {
    // The fixture's object is released first, so no object from the library is alive when it is
    // unregistered.
    obj->Release();
    obj = nullptr;
    const platform::com::SServerCallResult r =
        platform::com::UnregisterServerLibrary(kTabwrightLibrary);
    ASSERT_EQ(r.result, S_OK);
    CSettingsStore store(SettingsTree::Machine);
    // Each of the five key trees written by registration must be gone.
    for (const QString& key :
         {kClass, kTypeLib, kInterface, QStringLiteral("Classes/Tabwright.DbUtilsObj"),
          QStringLiteral("Classes/Tabwright.DbUtilsObj.1")})
        EXPECT_FALSE(store.KeyExists(key)) << key.toStdString();
    IDbUtilsObj* again = nullptr;
    // Once the keys are removed, creation fails with REGDB_E_CLASSNOTREG and ProgID lookup fails
    // with CO_E_CLASSSTRING.
    EXPECT_EQ(CoCreateInstance(CLSID_DbUtilsObj, IID_IDbUtilsObj, reinterpret_cast<void**>(&again)),
              REGDB_E_CLASSNOTREG);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Tabwright.DbUtilsObj", &clsid), CO_E_CLASSSTRING);
}

} // namespace
