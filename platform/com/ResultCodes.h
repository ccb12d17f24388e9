#pragma once
// Result codes of the component run time, with the values the component model gives them, and the
// system's message text for each (what a client shows when a call fails).

#include "platform/com/ComTypes.h"

#include <QString>

namespace platform::com {
constexpr HRESULT Code(std::uint32_t value) {
    return static_cast<HRESULT>(value);
}
} // namespace platform::com

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT NOERROR = 0;

inline constexpr HRESULT E_NOTIMPL = platform::com::Code(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = platform::com::Code(0x80004002);
inline constexpr HRESULT E_POINTER = platform::com::Code(0x80004003);
inline constexpr HRESULT E_ABORT = platform::com::Code(0x80004004);
inline constexpr HRESULT E_FAIL = platform::com::Code(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = platform::com::Code(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = platform::com::Code(0x80070005);
inline constexpr HRESULT E_HANDLE = platform::com::Code(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = platform::com::Code(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = platform::com::Code(0x80070057);

inline constexpr HRESULT CLASS_E_NOAGGREGATION = platform::com::Code(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = platform::com::Code(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = platform::com::Code(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = platform::com::Code(0x80040151);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = platform::com::Code(0x80040154);
inline constexpr HRESULT SELFREG_E_TYPELIB = platform::com::Code(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = platform::com::Code(0x80040201);
inline constexpr HRESULT CO_E_NOTINITIALIZED = platform::com::Code(0x800401F0);
inline constexpr HRESULT CO_E_CLASSSTRING = platform::com::Code(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = platform::com::Code(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = platform::com::Code(0x800401F9);
inline constexpr HRESULT RPC_E_CHANGED_MODE = platform::com::Code(0x80010106);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = platform::com::Code(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = platform::com::Code(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = platform::com::Code(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = platform::com::Code(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = platform::com::Code(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = platform::com::Code(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = platform::com::Code(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = platform::com::Code(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = platform::com::Code(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = platform::com::Code(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = platform::com::Code(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = platform::com::Code(0x8002000F);
inline constexpr HRESULT TYPE_E_REGISTRYACCESS = platform::com::Code(0x8002801C);
inline constexpr HRESULT TYPE_E_LIBNOTREGISTERED = platform::com::Code(0x8002801D);

namespace platform::com {

// The symbolic name of a known code ("E_FAIL"), or an empty text.
QString ResultCodeName(HRESULT hr);
// The system's message for a known code ("Class not registered"), or an empty text when there is
// none; the caller then words its own (for instance with the code in hexadecimal).
QString ResultCodeMessage(HRESULT hr);
// The text shown for a failed component call: the system's message for the code, else
// "IDispatch error #n" for an automation error code, else "Unknown error 0x...".
QString ComErrorText(HRESULT hr);

} // namespace platform::com
