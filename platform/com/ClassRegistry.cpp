/*
 * Writes, removes and looks up class registrations in the machine tree of the settings store.
 * ClassEntries and TypeLibEntries flatten a registration into key, value name and text triples,
 * which WriteAll stores inside one CSettingsBatch so the file is committed once. Lookups go
 * through FindSubKey, which matches a key name exactly first and then without regard to case, and
 * DefaultValueOf, which reads a subkey's default value. RegisteredServerPath and
 * RegisteredClassOfProgId are what the run time's activation and ProgID lookup call.
 */
#include "platform/com/ClassRegistry.h"

#include "platform/SettingsStore.h"
#include "platform/com/ResultCodes.h"

#include <QFileInfo>

namespace platform::com {

namespace {

bool ValidName(const QString& name) {
    // A slash or backslash would make the name reach into another key of the path, so such names
    // never match or get written.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

// Names of the class root are compared without regard to case; the exact spelling is preferred.
std::optional<QString> FindSubKey(const CSettingsStore& store, const QString& parent,
                                  const QString& name) {
    if (!ValidName(name))
        return std::nullopt;
    const QStringList keys = store.SubKeys(parent);
    // The exact spelling wins over a case variant: with both Server.Class and server.class
    // present, asking for server.class returns the second.
    if (keys.contains(name))
        return parent + u'/' + name;
    // Otherwise the first case-insensitive match, in the order SubKeys lists them.
    for (const QString& k : keys)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return parent + u'/' + k;
    return std::nullopt;
}

// The default value of the subkey `name` of parent.
std::optional<QString> DefaultValueOf(const CSettingsStore& store, const QString& parent,
                                      const QString& name) {
    const std::optional<QString> key = FindSubKey(store, parent, name);
    // The empty value name selects the default value; nullopt when the subkey itself is missing.
    return key ? store.ReadText(*key, QString()) : std::nullopt;
}

std::optional<GUID> ClassIdUnder(const CSettingsStore& store, const QString& progIdKey) {
    const std::optional<QString> text = DefaultValueOf(store, progIdKey, QStringLiteral("CLSID"));
    // A CLSID text that ParseGuid rejects gives nullopt, the same as a missing key.
    return text ? ParseGuid(*text) : std::nullopt;
}

QString VersionText(const STypeLibRegistration& lib) {
    // Decimal major and minor: 1 and 0 give 1.0.
    return QStringLiteral("%1.%2").arg(lib.majorVersion).arg(lib.minorVersion);
}

// Each entry: a key below the class root, a value name (empty: the default value), the text.
struct SEntry {
    QString key;
    QString name;
    QString text;
};

std::vector<SEntry> ClassEntries(const SClassRegistration& reg, const QString& modulePath) {
    const QString clsid = FormatGuid(reg.clsid);
    const QString classKey = ClassKey(reg.clsid);
    const QString root = ClassesKey() + u'/';
    // The version-independent ProgID repeats description and CLSID and adds CurVer naming the
    // versioned one; the two InprocServer32 entries fill the default value and the ThreadingModel
    // value of the same key.
    std::vector<SEntry> entries = {
        {root + reg.progId, {}, reg.description},
        {root + reg.progId + QStringLiteral("/CLSID"), {}, clsid},
        {root + reg.versionIndependentProgId, {}, reg.description},
        {root + reg.versionIndependentProgId + QStringLiteral("/CLSID"), {}, clsid},
        {root + reg.versionIndependentProgId + QStringLiteral("/CurVer"), {}, reg.progId},
        {classKey, {}, reg.description},
        {classKey + QStringLiteral("/ProgID"), {}, reg.progId},
        {classKey + QStringLiteral("/VersionIndependentProgID"), {}, reg.versionIndependentProgId},
        {classKey + QStringLiteral("/Programmable"), {}, {}},
        {classKey + QStringLiteral("/InprocServer32"), {}, modulePath},
        {classKey + QStringLiteral("/InprocServer32"), QStringLiteral("ThreadingModel"),
         reg.threadingModel},
    };
    // The class points at its library only when one is given; the library's own keys come from
    // TypeLibEntries.
    if (reg.typeLib)
        entries.push_back(
            {classKey + QStringLiteral("/TypeLib"), {}, FormatGuid(reg.typeLib->libid)});
    return entries;
}

std::vector<SEntry> TypeLibEntries(const STypeLibRegistration& lib, const QString& modulePath) {
    const QString libid = FormatGuid(lib.libid);
    const QString version = VersionText(lib);
    const QString key = TypeLibKey(lib.libid) + u'/' + version;
    std::vector<SEntry> entries = {
        {key, {}, lib.helpText},
        {key + QStringLiteral("/%1/linux64").arg(lib.lcid, 0, 16), {}, modulePath},
        {key + QStringLiteral("/FLAGS"), {}, QStringLiteral("0")},
        {key + QStringLiteral("/HELPDIR"), {}, QFileInfo(modulePath).absolutePath()},
    };
    // Each interface adds three entries: its name, and the library id and version under its
    // TypeLib subkey.
    for (const SInterfaceRegistration& itf : lib.interfaces) {
        const QString ikey = InterfaceKey(itf.iid);
        entries.push_back({ikey, {}, itf.name});
        entries.push_back({ikey + QStringLiteral("/TypeLib"), {}, libid});
        entries.push_back({ikey + QStringLiteral("/TypeLib"), QStringLiteral("Version"), version});
    }
    return entries;
}

bool WriteAll(CSettingsStore& store, const std::vector<SEntry>& entries) {
    // Stops at the first write that fails and reports false.
    for (const SEntry& e : entries)
        if (!store.WriteText(e.key, e.name, e.text))
            return false;
    return true;
}

} // namespace

QString ClassesKey() {
    return QStringLiteral("Classes");
}

QString ClassKey(const GUID& clsid) {
    return ClassesKey() + QStringLiteral("/CLSID/") + FormatGuid(clsid);
}

QString TypeLibKey(const GUID& libid) {
    return ClassesKey() + QStringLiteral("/TypeLib/") + FormatGuid(libid);
}

QString InterfaceKey(const GUID& iid) {
    return ClassesKey() + QStringLiteral("/Interface/") + FormatGuid(iid);
}

HRESULT RegisterServerClass(const SClassRegistration& reg, const QString& modulePath) {
    // Names are checked before anything is written, so an invalid registration leaves the store
    // untouched.
    if (!ValidName(reg.progId) || !ValidName(reg.versionIndependentProgId) || modulePath.isEmpty())
        return E_INVALIDARG;
    // One write of the settings file for the whole registration.
    CSettingsBatch batch;
    CSettingsStore store(SettingsTree::Machine);
    // Class entries go first, so a failure there is told apart from one in the type library
    // entries by the code returned.
    if (!store.IsOpen() || !WriteAll(store, ClassEntries(reg, modulePath)))
        return SELFREG_E_CLASS;
    if (reg.typeLib && !WriteAll(store, TypeLibEntries(*reg.typeLib, modulePath)))
        return SELFREG_E_TYPELIB;
    return batch.Commit() ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterServerClass(const SClassRegistration& reg) {
    CSettingsStore store(SettingsTree::Machine);
    if (!store.IsOpen())
        return SELFREG_E_CLASS;
    // Each DeleteKey below runs even after an earlier one failed, because the call comes before
    // the && ok; ok only records that something failed.
    bool ok = store.DeleteKey(ClassKey(reg.clsid));
    for (const QString& progId : {reg.progId, reg.versionIndependentProgId})
        if (ValidName(progId))
            ok = store.DeleteKey(ClassesKey() + u'/' + progId) && ok;
    if (!ok)
        return SELFREG_E_CLASS;
    if (reg.typeLib) {
        const QString libKey = TypeLibKey(reg.typeLib->libid);
        // Only the subkey of this registration's version is removed; other versions of the library
        // stay.
        ok = store.DeleteKey(libKey + u'/' + VersionText(*reg.typeLib));
        // The library's key goes with its last registered version.
        if (ok && store.SubKeys(libKey).isEmpty())
            ok = store.DeleteKey(libKey);
        for (const SInterfaceRegistration& itf : reg.typeLib->interfaces)
            ok = store.DeleteKey(InterfaceKey(itf.iid)) && ok;
        if (!ok)
            return SELFREG_E_TYPELIB;
    }
    return S_OK;
}

std::optional<QString> RegisteredServerPath(const GUID& clsid) {
    const CSettingsStore store(SettingsTree::Machine);
    const std::optional<QString> classKey =
        FindSubKey(store, ClassesKey() + QStringLiteral("/CLSID"), FormatGuid(clsid));
    std::optional<QString> path =
        classKey ? DefaultValueOf(store, *classKey, QStringLiteral("InprocServer32"))
                 : std::nullopt;
    // An InprocServer32 key with an empty default value counts as no server at all.
    if (path && path->isEmpty())
        return std::nullopt;
    return path;
}

std::optional<GUID> RegisteredClassOfProgId(const QString& progId) {
    const CSettingsStore store(SettingsTree::Machine);
    const std::optional<QString> key = FindSubKey(store, ClassesKey(), progId);
    if (!key)
        return std::nullopt;
    if (const std::optional<GUID> clsid = ClassIdUnder(store, *key))
        return clsid;
    // A version-independent ProgID without a class id of its own names its current version.
    const std::optional<QString> curVer = DefaultValueOf(store, *key, QStringLiteral("CurVer"));
    // Stops when CurVer is missing or names the same ProgID, so a self-reference cannot loop; only
    // one CurVer step is ever followed.
    if (!curVer || curVer->compare(progId, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const std::optional<QString> curKey = FindSubKey(store, ClassesKey(), *curVer);
    return curKey ? ClassIdUnder(store, *curKey) : std::nullopt;
}

} // namespace platform::com
