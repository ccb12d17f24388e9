#pragma once
// The hierarchical settings store that stands in for the registry: two files, the machine part and
// the user part, each holding keys (paths such as "Software/Tallwyn/Cranksheet/System
// Configuration") with typed values: text or 32-bit number, as the registry keeps them. The files
// live in $XDG_CONFIG_HOME/Tallwyn and are read and written through QSettings with a format of our
// own that keeps each value's type, so a number never reads back as text or the other way round.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

namespace platform {

enum class SettingsTree { Machine, User };

// The folder that holds both parts: $XDG_CONFIG_HOME/Tallwyn, or ~/.config/Tallwyn.
QString SettingsFolder();
QString SettingsFilePath(SettingsTree tree);

class CSettingsStore {
public:
    explicit CSettingsStore(SettingsTree tree);
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // False when the file cannot be read or its folder cannot be made; every read then fails.
    bool IsOpen() const { return m_open; }
    SettingsTree Tree() const { return m_tree; }

    // An empty value name is the key's default value.
    std::optional<QString> ReadText(const QString& key, const QString& name) const;
    std::optional<qint32> ReadNumber(const QString& key, const QString& name) const;
    bool HasValue(const QString& key, const QString& name) const;

    // Each write goes to the file at once; false when the file could not be written completely.
    bool WriteText(const QString& key, const QString& name, const QString& text);
    bool WriteNumber(const QString& key, const QString& name, qint32 number);
    bool DeleteValue(const QString& key, const QString& name);
    // Removes the key with all its values and subkeys.
    bool DeleteKey(const QString& key);

    bool KeyExists(const QString& key) const;
    QStringList SubKeys(const QString& key) const;
    QStringList ValueNames(const QString& key) const;

private:
    bool Commit();

    SettingsTree m_tree;
    bool m_open = false;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
