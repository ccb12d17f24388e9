#pragma once
// The hierarchical settings store that stands in for the registry: two files, the machine part and
// the user part, each holding keys (paths such as "Software/Tallwyn/Cranksheet/System
// Configuration") with typed values: text or 32-bit number, as the registry keeps them. The files
// live in $XDG_CONFIG_HOME/Tallwyn, in a text format that keeps each value's type, so a number
// never reads back as text or the other way round. Every change rewrites the file through the safe
// file writer: a write that fails (a full disk) leaves the file as it was, and the user is told
// once per run. A line that cannot be read (bytes that are not UTF-8, a damaged line) counts as
// missing, so its default applies, and stays in the file as it was.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

enum class SettingsTree { Machine, User };

// The folder that holds both parts: $XDG_CONFIG_HOME/Tallwyn, or ~/.config/Tallwyn.
QString SettingsFolder();
QString SettingsFilePath(SettingsTree tree);

// A failed write of either settings file is reported once per run; a test that stands for a new
// run starts afresh.
void ResetSettingsSaveReport();

// Holds this process's writes to the settings files while it lives, then writes each file that
// changed once. Saving many values together (the exit saves every setting) then costs one write of
// the file, however large it is, and not one write per value. Batches may nest: the outermost one
// writes. Reads meanwhile see the held values; a failed write is reported as any other.
class CSettingsBatch {
public:
    CSettingsBatch();
    ~CSettingsBatch();
    CSettingsBatch(const CSettingsBatch&) = delete;
    CSettingsBatch& operator=(const CSettingsBatch&) = delete;

    // Ends the batch now: the outermost one writes what it held and says whether every file was
    // written completely; writes after it go to the files at once.
    bool Commit();

private:
    bool m_holding = true;
};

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

    // Each write goes to the file at once; false when the file could not be written completely,
    // and the file and this object then keep their previous values. Writing a value that is
    // already stored leaves the file untouched.
    bool WriteText(const QString& key, const QString& name, const QString& text);
    bool WriteNumber(const QString& key, const QString& name, qint32 number);
    bool DeleteValue(const QString& key, const QString& name);
    // Removes the key with all its values and subkeys.
    bool DeleteKey(const QString& key);

    bool KeyExists(const QString& key) const;
    QStringList SubKeys(const QString& key) const;
    QStringList ValueNames(const QString& key) const;

    // The values and kept lines of one file (known only to the store's own code).
    struct SFileModel;

private:
    // Takes the file's newest content: what this process last read or wrote, or the file read
    // again when something else changed it since; false when it cannot be read.
    bool Refresh(int* error = nullptr) const;
    QVariant Value(const QString& key, const QString& name) const;
    bool WriteValue(const QString& key, const QString& name, const QVariant& value);
    // Applies `edit` to the current values and writes the file when it changed something.
    bool Change(const std::function<bool(SFileModel&)>& edit);

    SettingsTree m_tree;
    QString m_path;
    bool m_open = false;
    // The content this object works on, shared with the other objects of the same file.
    mutable std::shared_ptr<const SFileModel> m_model;
};

} // namespace platform
