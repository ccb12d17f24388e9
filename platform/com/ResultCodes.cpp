/*
 * Turns result codes into readable text by looking them up in a fixed table of known codes, each
 * paired with its symbolic name and system message. ResultCodeName and ResultCodeMessage share one
 * lookup and differ only in which column they return. ComErrorText calls ResultCodeMessage first
 * and only builds its own wording when the table has no entry, so a listed code always shows its
 * table message.
 */
#include "platform/com/ResultCodes.h"

#include <algorithm>
#include <iterator>

namespace platform::com {

namespace {

// One table row; name and message are static ASCII literals, turned into QString with fromLatin1
// on each lookup.
struct SResultCodeText {
    HRESULT code;
    const char* name;
    const char* message;
};

// Known codes with the system's own message for each.
constexpr SResultCodeText kTexts[] = {
    {S_OK, "S_OK", "The operation completed successfully."},
    {S_FALSE, "S_FALSE", "The operation completed."},
    {E_NOTIMPL, "E_NOTIMPL", "Not implemented"},
    {E_NOINTERFACE, "E_NOINTERFACE", "No such interface supported"},
    {E_POINTER, "E_POINTER", "Invalid pointer"},
    {E_ABORT, "E_ABORT", "Operation aborted"},
    {E_FAIL, "E_FAIL", "Unspecified error"},
    {E_UNEXPECTED, "E_UNEXPECTED", "Catastrophic failure"},
    {E_ACCESSDENIED, "E_ACCESSDENIED", "Access is denied."},
    {E_HANDLE, "E_HANDLE", "The handle is invalid."},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY",
     "Not enough memory resources are available to complete this operation."},
    {E_INVALIDARG, "E_INVALIDARG", "The parameter is incorrect."},
    {CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION", "Class does not support aggregation"},
    {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE",
     "ClassFactory cannot supply requested class"},
    {REGDB_E_READREGDB, "REGDB_E_READREGDB", "Could not read key from registry"},
    {REGDB_E_WRITEREGDB, "REGDB_E_WRITEREGDB", "Could not write key to registry"},
    {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG", "Class not registered"},
    {SELFREG_E_TYPELIB, "SELFREG_E_TYPELIB", "Could not register the type library"},
    {SELFREG_E_CLASS, "SELFREG_E_CLASS", "Could not register the class"},
    {CO_E_NOTINITIALIZED, "CO_E_NOTINITIALIZED", "CoInitialize has not been called."},
    {CO_E_CLASSSTRING, "CO_E_CLASSSTRING", "Invalid class string"},
    {CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND", "DLL for class not found"},
    {CO_E_ERRORINDLL, "CO_E_ERRORINDLL", "Error in the DLL"},
    {RPC_E_CHANGED_MODE, "RPC_E_CHANGED_MODE", "Cannot change thread mode after it is set."},
    {DISP_E_UNKNOWNINTERFACE, "DISP_E_UNKNOWNINTERFACE", "Unknown interface."},
    {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND", "Member not found."},
    {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND", "Parameter not found."},
    {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH", "Type mismatch."},
    {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME", "Unknown name."},
    {DISP_E_NONAMEDARGS, "DISP_E_NONAMEDARGS", "No named arguments."},
    {DISP_E_BADVARTYPE, "DISP_E_BADVARTYPE", "Bad variable type."},
    {DISP_E_EXCEPTION, "DISP_E_EXCEPTION", "Exception occurred."},
    {DISP_E_OVERFLOW, "DISP_E_OVERFLOW", "Out of present range."},
    {DISP_E_BADINDEX, "DISP_E_BADINDEX", "Invalid index."},
    {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT", "Invalid number of parameters."},
    {DISP_E_PARAMNOTOPTIONAL, "DISP_E_PARAMNOTOPTIONAL", "Parameter not optional."},
    {TYPE_E_REGISTRYACCESS, "TYPE_E_REGISTRYACCESS", "Error accessing the OLE registry."},
    {TYPE_E_LIBNOTREGISTERED, "TYPE_E_LIBNOTREGISTERED", "Library not registered."},
};

// Linear search in table order, where the first row whose code equals hr wins. The returned
// pointer aims into the static table and stays valid for the program's life. Null means an
// unlisted code, which both text functions turn into an empty QString.
const SResultCodeText* Find(HRESULT hr) {
    const auto it = std::find_if(std::begin(kTexts), std::end(kTexts),
                                 [hr](const SResultCodeText& t) { return t.code == hr; });
    return it == std::end(kTexts) ? nullptr : it;
}

} // namespace

QString ResultCodeName(HRESULT hr) {
    const SResultCodeText* t = Find(hr);
    return t ? QString::fromLatin1(t->name) : QString();
}

QString ResultCodeMessage(HRESULT hr) {
    const SResultCodeText* t = Find(hr);
    return t ? QString::fromLatin1(t->message) : QString();
}

QString ComErrorText(HRESULT hr) {
    const QString system = ResultCodeMessage(hr);
    if (!system.isEmpty())
        return system;
    // Cast to unsigned so the masks compare bit patterns rather than a negative signed value.
    // Example: 0x80040205 has upper half 0x8004 and low word 0x205, giving "IDispatch error #5".
    // Because the table is searched first, SELFREG_E_TYPELIB (0x80040200) and SELFREG_E_CLASS
    // (0x80040201) keep their own messages instead of "#0" and "#1".
    const quint32 code = static_cast<quint32>(hr);
    // Automation errors raised by a server live in FACILITY_ITF from 0x200 on.
    if ((code & 0xFFFF0000u) == 0x80040000u && (code & 0xFFFFu) >= 0x200u)
        return QStringLiteral("IDispatch error #%1").arg((code & 0xFFFFu) - 0x200u);
    // Any other code shows its 32-bit pattern in uppercase hexadecimal without leading zeros:
    // 0x8007000D gives "Unknown error 0x8007000D", and 2 gives "Unknown error 0x2".
    return QStringLiteral("Unknown error 0x%1").arg(QString::number(code, 16).toUpper());
}

} // namespace platform::com
