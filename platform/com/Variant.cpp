/*
 * Manages the lifetime of variants and converts between the types the run time supports.
 * VariantClear releases what a variant owns, and VariantCopy makes a deep copy: strings are
 * duplicated and object pointers get one more reference. VariantChangeType passes every non-string
 * source through NumberOf as a double and then narrows it to the target type. Strings are parsed
 * and formatted in the C locale. Copy and conversion build the result in a local variant and clear
 * dest only once it is ready, so on failure dest keeps its old value. The VariantOf helpers return
 * initialized, typed variants ready to pass as call arguments.
 */
#include "platform/com/Variant.h"

#include "platform/com/BStr.h"
#include "platform/com/Interfaces.h"
#include "platform/com/ResultCodes.h"

#include <QLocale>
#include <cmath>
#include <limits>

// A null pointer is ignored rather than reported.
void VariantInit(VARIANT* v) {
    if (!v)
        return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    // The static_assert in the header makes the union exactly two pointers wide, so setting
    // brecVal zeroes every byte of the value.
    v->brecVal = BRECORD{nullptr, nullptr};
}

// Only plain strings and object pointers are owned. A VT_BYREF tag matches none of these cases, so
// the value it points to is never freed or released.
HRESULT VariantClear(VARIANT* v) {
    if (!v)
        return E_INVALIDARG;
    switch (v->vt) {
    case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (v->punkVal)
            v->punkVal->Release();
        break;
    default:
        break;
    }
    // Leaves the variant VT_EMPTY, so clearing it a second time does nothing.
    VariantInit(v);
    return S_OK;
}

// dest must already hold a valid variant, because it is cleared before the copy is stored.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
    if (!dest || !src)
        return E_INVALIDARG;
    if (dest == src)
        return S_OK;
    // Starts as a bitwise copy; references and null strings stay shared pointers, and only owned
    // values are duplicated below.
    VARIANT copy = *src;
    if (src->vt == VT_BSTR && src->bstrVal) {
        // Copying by length keeps every character of the string, including embedded nulls. On
        // failure dest has not been touched yet.
        copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    } else if ((src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) && src->punkVal) {
        src->punkVal->AddRef();
    }
    // Done last so dest is only released once the copy is complete.
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

namespace {

// The value of a variant as a number, following references; nothing for types without one.
struct SNumber {
    // A failing hr always comes with value 0.
    HRESULT hr = S_OK;
    double value = 0;
};

// Booleans map to -1 for true and 0 for false. A string is trimmed and parsed in the C locale, so
// " 42 " gives 42, "1.5" gives 1.5 and "abc" gives DISP_E_TYPEMISMATCH. A reference with a null
// pointer gives E_POINTER.
SNumber NumberOf(const VARIANT& v) {
    const bool ref = (v.vt & VT_BYREF) != 0;
    if (ref && !v.byref)
        return {E_POINTER};
    switch (v.vt & ~VT_BYREF) {
    case VT_EMPTY:
        return {S_OK, 0};
    case VT_UI1:
        return {S_OK, double(ref ? *v.pbVal : v.bVal)};
    case VT_I2:
        return {S_OK, double(ref ? *v.piVal : v.iVal)};
    case VT_I4:
        return {S_OK, double(ref ? *v.plVal : v.lVal)};
    case VT_I8:
        // The union has no pointer members for 64-bit integers or floats, so these go through the
        // untyped byref pointer.
        return {S_OK, double(ref ? *static_cast<std::int64_t*>(v.byref) : v.llVal)};
    case VT_R4:
        return {S_OK, double(ref ? *static_cast<float*>(v.byref) : v.fltVal)};
    case VT_R8:
        return {S_OK, ref ? *v.pdblVal : v.dblVal};
    case VT_BOOL:
        return {S_OK, (ref ? *v.pboolVal : v.boolVal) ? -1.0 : 0.0};
    case VT_BSTR: {
        bool ok = false;
        const QString text = platform::com::BstrToQString(ref ? *v.pbstrVal : v.bstrVal).trimmed();
        const double d = QLocale::c().toDouble(text, &ok);
        return ok ? SNumber{S_OK, d} : SNumber{DISP_E_TYPEMISMATCH};
    }
    case VT_VARIANT:
        // A plain VT_VARIANT has no value of its own; only a reference to another variant is
        // followed, recursively.
        return ref ? NumberOf(*v.pvarVal) : SNumber{DISP_E_BADVARTYPE};
    case VT_NULL:
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_ERROR:
        return {DISP_E_TYPEMISMATCH};
    default:
        return {DISP_E_BADVARTYPE};
    }
}

// The range check runs on the rounded value. For a SHORT, 32767.4 becomes 32767 and fits, while
// 32767.5 becomes 32768 and overflows. 2.5 becomes 2 and 3.5 becomes 4. NaN and infinities also
// report DISP_E_OVERFLOW.
template <class Int> HRESULT ToInteger(double d, Int& out) {
    const double r = std::nearbyint(d); // the default rounding mode rounds halves to even
    if (!std::isfinite(r) || r < double(std::numeric_limits<Int>::min()) ||
        r > double(std::numeric_limits<Int>::max()))
        return DISP_E_OVERFLOW;
    out = static_cast<Int>(r);
    return S_OK;
}

// Follows a chain of variant references to the last one. A reference with a null pointer is
// returned as it is, and NumberOf then reports E_POINTER for it.
const VARIANT& Dereferenced(const VARIANT& v) {
    return (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal) ? Dereferenced(*v.pvarVal) : v;
}

} // namespace

// The flags argument is ignored. When dest equals src, from is read completely (its text copied or
// its number taken) before VariantClear runs, so converting in place works.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT, VARTYPE vt) {
    if (!dest || !src)
        return E_INVALIDARG;
    VARIANT result;
    VariantInit(&result);
    result.vt = vt;
    const VARIANT& from = Dereferenced(*src);
    // A string source is copied as text. Other sources are formatted: booleans become "True" or
    // "False", numbers are written with up to 15 significant digits (0.5 gives "0.5", and VT_EMPTY
    // gives "0").
    if (vt == VT_BSTR) {
        QString text;
        if ((from.vt & ~VT_BYREF) == VT_BSTR) {
            text =
                platform::com::BstrToQString((from.vt & VT_BYREF) ? *from.pbstrVal : from.bstrVal);
        } else {
            const SNumber n = NumberOf(from);
            if (FAILED(n.hr))
                return n.hr;
            // The source tag is checked so a boolean becomes a word rather than "-1".
            text = (from.vt & ~VT_BYREF) == VT_BOOL
                       ? QString::fromLatin1(n.value ? "True" : "False")
                       : QLocale::c().toString(n.value, 'g', 15);
        }
        result.bstrVal = platform::com::AllocBstr(text);
        if (!result.bstrVal)
            return E_OUTOFMEMORY;
    } else {
        const SNumber n = NumberOf(from);
        if (FAILED(n.hr))
            return n.hr;
        HRESULT hr = S_OK;
        // Only these targets are handled; any other, such as VT_UI1, VT_I8 or VT_R4, gives
        // DISP_E_BADVARTYPE. For VT_BOOL any non-zero value is true, so 0.5 gives true and the
        // string "0" gives false.
        switch (vt) {
        case VT_EMPTY:
            break;
        case VT_I2:
            hr = ToInteger(n.value, result.iVal);
            break;
        case VT_I4:
            hr = ToInteger(n.value, result.lVal);
            break;
        case VT_R8:
            result.dblVal = n.value;
            break;
        case VT_BOOL:
            result.boolVal = n.value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        default:
            hr = DISP_E_BADVARTYPE;
        }
        if (FAILED(hr))
            return hr;
    }
    VariantClear(dest);
    *dest = result;
    return S_OK;
}

namespace platform::com {

namespace {
// An initialized variant with its tag set; the caller fills the matching member.
VARIANT Typed(VARTYPE vt) {
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}
} // namespace

VARIANT VariantOf(double value) {
    VARIANT v = Typed(VT_R8);
    v.dblVal = value;
    return v;
}

VARIANT VariantOf(SHORT value) {
    VARIANT v = Typed(VT_I2);
    v.iVal = value;
    return v;
}

VARIANT VariantOf(LONG value) {
    VARIANT v = Typed(VT_I4);
    v.lVal = value;
    return v;
}

// The variant does not own target: VariantClear leaves it alone, and the caller must keep the
// double alive until the call has written it.
VARIANT VariantRefOf(double* target) {
    VARIANT v = Typed(VT_BYREF | VT_R8);
    v.pdblVal = target;
    return v;
}

} // namespace platform::com
