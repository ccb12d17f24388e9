#pragma once
// Class registrations in the machine part of the settings store, under "Classes", laid out as the
// component model's class root:
//
//   Classes/<ProgID>                      default: description; CLSID (default: class id);
//                                         CurVer (default: current ProgID, version-independent
//                                         only)
//   Classes/CLSID/{clsid}                 default: description; subkeys ProgID,
//                                         VersionIndependentProgID, Programmable (empty),
//                                         InprocServer32 (default: the library's full path;
//                                         ThreadingModel), TypeLib (default: library id)
//   Classes/TypeLib/{libid}/<maj.min>     default: help text; <lcid hex>/linux64 (default: path of
//                                         the file holding it); FLAGS; HELPDIR
//   Classes/Interface/{iid}               default: interface name; TypeLib (default: library id;
//                                         Version)
//
// A key without values (Programmable) is kept as a key whose default value is empty.

#include "platform/com/Guid.h"

#include <QString>
#include <optional>
#include <vector>

namespace platform::com {

struct SInterfaceRegistration {
    GUID iid;
    QString name;
};

struct STypeLibRegistration {
    GUID libid;
    QString helpText;
    WORD majorVersion = 1;
    WORD minorVersion = 0;
    LCID lcid = 0;
    // The interfaces the library describes.
    std::vector<SInterfaceRegistration> interfaces;
};

struct SClassRegistration {
    GUID clsid;
    QString description;
    QString progId;                   // version-dependent, "Server.Class.1"
    QString versionIndependentProgId; // "Server.Class"
    QString threadingModel;           // "Apartment"
    std::optional<STypeLibRegistration> typeLib;
};

// The key paths used above.
QString ClassesKey();
QString ClassKey(const GUID& clsid);
QString TypeLibKey(const GUID& libid);
QString InterfaceKey(const GUID& iid);

// Writes every entry of the class for the library at modulePath. SELFREG_E_CLASS (or
// SELFREG_E_TYPELIB for the type library part) when the store cannot be written.
HRESULT RegisterServerClass(const SClassRegistration& reg, const QString& modulePath);
// Removes the class id key, both ProgID keys and the type library entries; a class that is not
// registered is no error.
HRESULT UnregisterServerClass(const SClassRegistration& reg);

// The full path of the library registered for clsid, or nothing when there is none.
std::optional<QString> RegisteredServerPath(const GUID& clsid);
// The class id of a ProgID (names compared without regard to case, as the class root does),
// following CurVer when the key has no CLSID of its own.
std::optional<GUID> RegisteredClassOfProgId(const QString& progId);

} // namespace platform::com
