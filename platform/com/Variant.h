#pragma once
// The variant of late-bound calls, in the component binary layout (a 16-bit type tag, three
// reserved words, then a 16-byte union on 64-bit platforms). The run time handles the types these
// servers exchange: empty, 16- and 32-bit integers, doubles, booleans, automation strings, object
// pointers, and references (VT_BYREF) to them, notably a double that a call fills as an out value.

#include "platform/com/ComTypes.h"
#include "platform/com/ResultCodes.h"

#include <cstddef>

struct IUnknown;
struct IDispatch;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_BYREF = 0x4000;
inline constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

struct VARIANT;

struct BRECORD {
    void* pvRecord;
    void* pRecInfo;
};

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        std::int64_t llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        BSTR* pbstrVal;
        VARIANT* pvarVal;
        void* byref;
        BRECORD brecVal;
    };
};
using VARIANTARG = VARIANT;
static_assert(offsetof(VARIANT, dblVal) == 8 && sizeof(VARIANT) == 8 + 2 * sizeof(void*));

void VariantInit(VARIANT* v);
// Frees what the variant owns (a string, an object reference) and leaves it empty.
HRESULT VariantClear(VARIANT* v);
// dest becomes an owning copy of src (strings copied, objects referenced once more).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Converts src (following references) to type vt into dest; dest may be src. Integers are rounded
// to even from doubles. DISP_E_OVERFLOW when the value does not fit, DISP_E_TYPEMISMATCH when it
// cannot be converted, DISP_E_BADVARTYPE for a type the run time does not handle.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt);

namespace platform::com {

// Variants of plain values, as a late-bound client builds its arguments; VariantRefOf refers to a
// double that the call fills.
VARIANT VariantOf(double value);
VARIANT VariantOf(SHORT value);
VARIANT VariantOf(LONG value);
VARIANT VariantRefOf(double* target);

} // namespace platform::com
