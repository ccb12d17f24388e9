/*
 * Reads and writes the program's settings through a CSettingsStore that is opened on the user or
 * machine tree when the object is made. If that tree cannot be opened, an error is shown once, in
 * the constructor, and every later read or write returns false. Ordinary keys are built by FullKey
 * from three strings loaded from the string table plus the subkey. The machine-only reads use one
 * loaded key string as it stands and refuse empty text.
 */
#include "platform/RegistryKey.h"

#include "platform/Prompts.h"
#include "resources/StringTable.h"

namespace {
constexpr int kSoftwareId = 200, kCompanyId = 201, kProductId = 202;
constexpr int kAppPathsId = 204, kDataSourceId = 205;
} // namespace

CRegistryKey::CRegistryKey(Part part) : m_part(part) {
    m_store = std::make_unique<platform::CSettingsStore>(
        part == Part::User ? platform::SettingsTree::User : platform::SettingsTree::Machine);
    if (!m_store->IsOpen()) {
        platform::ShowError(
            part == Part::User
                ? QStringLiteral("ERROR Opening User Registry Key (SetUserRootKey())")
                : QStringLiteral("ERROR Opening Registry Key (SetRootKey())"));
    }
}

CRegistryKey::~CRegistryKey() = default;

// Joins the three loaded strings with '/', then adds '/' and the subkey. An empty subkey names the
// settings root itself.
QString CRegistryKey::FullKey(const QString& subkey) {
    QString key =
        LoadString(kSoftwareId) + u'/' + LoadString(kCompanyId) + u'/' + LoadString(kProductId);
    if (!subkey.isEmpty())
        key += u'/' + subkey;
    return key;
}

bool CRegistryKey::ReadText(const QString& subkey, const QString& name, QString& out,
                            int capacity) const {
    if (!IsOpen())
        return false;
    const auto text = m_store->ReadText(FullKey(subkey), name);
    // A text of `capacity` characters or more is refused and `out` is left untouched: with a
    // capacity of 10, at most 9 characters pass, which leaves room for a terminator.
    if (!text || text->size() >= capacity)
        return false;
    out = *text;
    return true;
}

bool CRegistryKey::ReadNumber(const QString& subkey, const QString& name, qint32& out) const {
    if (!IsOpen())
        return false;
    const auto number = m_store->ReadNumber(FullKey(subkey), name);
    if (!number)
        return false;
    out = *number;
    return true;
}

bool CRegistryKey::WriteText(const QString& subkey, const QString& name, const QString& text) {
    return IsOpen() && m_store->WriteText(FullKey(subkey), name, text);
}

bool CRegistryKey::WriteNumber(const QString& subkey, const QString& name, qint32 number) {
    return IsOpen() && m_store->WriteNumber(FullKey(subkey), name, number);
}

bool CRegistryKey::ReadMachineText(int keyStringId, const QString& name, QString& out) const {
    // Cleared first, so every false result, including one on a user-part object, leaves it empty.
    out.clear();
    if (!IsOpen() || IsUser())
        return false;
    const auto text = m_store->ReadText(LoadString(keyStringId), name);
    if (!text || text->isEmpty())
        return false;
    out = *text;
    return true;
}

bool CRegistryKey::InstallFolder(QString& out) const {
    return ReadMachineText(kAppPathsId, QStringLiteral("Path"), out);
}

bool CRegistryKey::DatabasePath(QString& out) const {
    return ReadMachineText(kDataSourceId, QStringLiteral("DBQ"), out);
}
