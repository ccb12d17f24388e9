#pragma once
// Globally unique identifiers in the component binary layout {uint32, uint16, uint16, uint8[8]},
// with their text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hexadecimal when
// written; either case when read).

#include "platform/com/ComTypes.h"

#include <QString>
#include <compare>
#include <optional>
#include <string_view>
#include <type_traits>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16 && std::is_standard_layout_v<GUID> &&
              std::is_trivially_copyable_v<GUID>);

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPCLSID = CLSID*;
using LPIID = IID*;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

inline constexpr bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
inline constexpr bool IsEqualIID(REFIID a, REFIID b) {
    return a == b;
}
inline constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) {
    return a == b;
}

namespace platform::com {

namespace detail {
template <class Char> constexpr int HexDigit(Char c) {
    if (c >= Char('0') && c <= Char('9'))
        return int(c - Char('0'));
    if (c >= Char('a') && c <= Char('f'))
        return int(c - Char('a')) + 10;
    if (c >= Char('A') && c <= Char('F'))
        return int(c - Char('A')) + 10;
    return -1;
}

// Reads `digits` hexadecimal digits starting at pos; -1 when any is not a digit.
template <class Char>
constexpr std::int64_t HexField(std::basic_string_view<Char> s, std::size_t pos, int digits) {
    std::int64_t v = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexDigit(s[pos + i]);
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}
} // namespace detail

// Parses exactly "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": braces, dashes and 32 hexadecimal
// digits, nothing before or after. Anything else gives nothing.
template <class Char> constexpr std::optional<GUID> ParseGuid(std::basic_string_view<Char> s) {
    if (s.size() != 38 || s[0] != Char('{') || s[37] != Char('}'))
        return std::nullopt;
    for (std::size_t dash : {9u, 14u, 19u, 24u})
        if (s[dash] != Char('-'))
            return std::nullopt;
    GUID g{};
    const std::int64_t d1 = detail::HexField(s, 1, 8);
    const std::int64_t d2 = detail::HexField(s, 10, 4);
    const std::int64_t d3 = detail::HexField(s, 15, 4);
    if (d1 < 0 || d2 < 0 || d3 < 0)
        return std::nullopt;
    g.Data1 = std::uint32_t(d1);
    g.Data2 = std::uint16_t(d2);
    g.Data3 = std::uint16_t(d3);
    // Data4: two bytes before the last dash, six after it.
    constexpr std::size_t kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        const std::int64_t b = detail::HexField(s, kBytePos[i], 2);
        if (b < 0)
            return std::nullopt;
        g.Data4[i] = std::uint8_t(b);
    }
    return g;
}

inline constexpr std::optional<GUID> ParseGuid(std::string_view s) {
    return ParseGuid<char>(s);
}
inline constexpr std::optional<GUID> ParseGuid(std::u16string_view s) {
    return ParseGuid<char16_t>(s);
}
std::optional<GUID> ParseGuid(const QString& s);

// A GUID written in source as its text form; a malformed literal does not compile.
consteval GUID GuidLiteral(std::string_view s) {
    const std::optional<GUID> g = ParseGuid(s);
    if (!g)
        throw "malformed GUID literal";
    return *g;
}

// "{5B5D331F-1F3C-44E9-8337-18EF7EADDED2}"
QString FormatGuid(const GUID& g);

} // namespace platform::com

// Writes the text form with its terminating null into buffer; returns the characters written
// (39) or 0 when the buffer is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int bufferSize);
// Reads a class id: the braced text form, or else a registered ProgID. CO_E_CLASSSTRING when it is
// neither.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
// Reads an interface id in the braced text form; E_INVALIDARG when malformed.
HRESULT IIDFromString(LPCOLESTR text, LPIID iid);
