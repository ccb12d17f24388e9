/*
 * Converts GUIDs to and from text and backs the C-style entry points. QString and null-pointer
 * inputs become UTF-16 views for the shared template parser.
 */
#include "platform/com/Guid.h"

#include "platform/com/ComRuntime.h"
#include "platform/com/ResultCodes.h"

namespace platform::com {

std::optional<GUID> ParseGuid(const QString& s) {
    return ParseGuid(std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()),
                                         static_cast<std::size_t>(s.size())));
}

// Each field is zero-padded to its full width, so the text is always 38 characters; Data4's first
// two bytes come before the last dash. Upper-casing turns, for example, 0x1f into "1F".
QString FormatGuid(const GUID& g) {
    QString out = QStringLiteral("{%1-%2-%3-")
                      .arg(g.Data1, 8, 16, QChar(u'0'))
                      .arg(g.Data2, 4, 16, QChar(u'0'))
                      .arg(g.Data3, 4, 16, QChar(u'0'));
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            out += u'-';
        out += QStringLiteral("%1").arg(g.Data4[i], 2, 16, QChar(u'0'));
    }
    out += u'}';
    return out.toUpper();
}

} // namespace platform::com

namespace {
std::u16string_view View(LPCOLESTR text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}
} // namespace

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int bufferSize) {
    const QString text = platform::com::FormatGuid(guid);
    // 39 characters are needed: the 38 of the text and its terminating null.
    if (!buffer || bufferSize < text.size() + 1)
        return 0;
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), buffer);
    buffer[text.size()] = u'\0';
    return static_cast<int>(text.size() + 1);
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
    if (!clsid)
        return E_INVALIDARG;
    *clsid = CLSID_NULL;
    const std::u16string_view s = View(text);
    // A leading brace commits to the GUID form, so a malformed braced string is not tried as a
    // ProgID.
    if (!s.empty() && s.front() == u'{') {
        const std::optional<GUID> g = platform::com::ParseGuid(s);
        if (!g)
            return CO_E_CLASSSTRING;
        *clsid = *g;
        return S_OK;
    }
    return s.empty() ? CO_E_CLASSSTRING : CLSIDFromProgID(text, clsid);
}

HRESULT IIDFromString(LPCOLESTR text, LPIID iid) {
    if (!iid)
        return E_INVALIDARG;
    const std::optional<GUID> g = platform::com::ParseGuid(View(text));
    *iid = g.value_or(IID_NULL);
    return g ? S_OK : E_INVALIDARG;
}
