#pragma once
// Access to the program's settings trees: "Software/Tallwyn/Cranksheet" in the machine part or in
// the user part of the settings store. An object is made for one access and discarded after it.
// A tree that cannot be opened is reported once per object and every read then fails, so callers
// fall back to their defaults.

#include "platform/SettingsStore.h"

#include <QString>
#include <memory>

class CRegistryKey {
public:
    enum class Part { Machine, User };

    explicit CRegistryKey(Part part = Part::Machine);
    ~CRegistryKey();

    bool IsOpen() const { return m_store && m_store->IsOpen(); }
    bool IsUser() const { return m_part == Part::User; }

    // Subkeys are relative to "Software/Tallwyn/Cranksheet", for example "System Configuration"
    // or "System Configuration/Font/LogFont". A read is true only when the value exists with the
    // expected type; a text read also needs the text to fit `capacity` characters (the buffer the
    // caller keeps for it, terminator included), as the store refuses a value too long to hold.
    bool ReadText(const QString& subkey, const QString& name, QString& out, int capacity) const;
    bool ReadNumber(const QString& subkey, const QString& name, qint32& out) const;
    bool WriteText(const QString& subkey, const QString& name, const QString& text);
    bool WriteNumber(const QString& subkey, const QString& name, qint32 number);

    // Machine part only: the installation folder from the program's App Paths entry, and the
    // database file of the "Cranksheet" data source. False with an empty text otherwise.
    bool InstallFolder(QString& out) const;
    bool DatabasePath(QString& out) const;

private:
    static QString FullKey(const QString& subkey);
    bool ReadMachineText(int keyStringId, const QString& name, QString& out) const;

    Part m_part;
    std::unique_ptr<platform::CSettingsStore> m_store;
};
