/*
 * Implements automation strings on the C heap. Each block is a 32-bit byte-length prefix, the
 * UTF-16 characters and one null character, and the BSTR points just past the prefix. PrefixOf
 * steps back from that pointer to reach the length and the block start that free needs. CBstr
 * wraps one such pointer with move-only ownership.
 */
#include "platform/com/BStr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using Prefix = std::uint32_t;

Prefix* PrefixOf(BSTR bstr) {
    return reinterpret_cast<Prefix*>(reinterpret_cast<char*>(bstr) - sizeof(Prefix));
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    // The byte length must fit the 32-bit prefix.
    if (length > (std::numeric_limits<Prefix>::max() - sizeof(Prefix)) / sizeof(OLECHAR) - 1)
        return nullptr;
    const std::size_t bytes = std::size_t(length) * sizeof(OLECHAR);
    // For 3 characters: 4 + 6 + 2 = 12 bytes, the prefix then holding 6.
    void* block = std::malloc(sizeof(Prefix) + bytes + sizeof(OLECHAR));
    if (!block)
        return nullptr;
    *static_cast<Prefix*>(block) = static_cast<Prefix>(bytes);
    BSTR bstr = reinterpret_cast<BSTR>(static_cast<char*>(block) + sizeof(Prefix));
    if (text)
        std::memcpy(bstr, text, bytes);
    else
        std::memset(bstr, 0, bytes);
    bstr[length] = u'\0';
    return bstr;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text)
        return nullptr;
    // The length stops at the first null, so this form cannot carry embedded nulls while AllocBstr
    // can.
    return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR bstr) {
    if (bstr)
        std::free(PrefixOf(bstr));
}

UINT SysStringByteLen(BSTR bstr) {
    return bstr ? *PrefixOf(bstr) : 0;
}

UINT SysStringLen(BSTR bstr) {
    // The byte length is halved; an odd byte count rounds down.
    return SysStringByteLen(bstr) / sizeof(OLECHAR);
}

namespace platform::com {

BSTR AllocBstr(const QString& text) {
    if (text.size() > qsizetype(std::numeric_limits<UINT>::max()))
        return nullptr;
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()),
                             static_cast<UINT>(text.size()));
}

QString BstrToQString(BSTR bstr) {
    return bstr ? QString::fromUtf16(bstr, SysStringLen(bstr)) : QString();
}

CBstr& CBstr::operator=(CBstr&& other) noexcept {
    if (this != &other) {
        SysFreeString(m_bstr);
        // Detach leaves other empty, so its destructor frees nothing.
        m_bstr = other.Detach();
    }
    return *this;
}

BSTR* CBstr::Receive() {
    SysFreeString(m_bstr);
    m_bstr = nullptr;
    return &m_bstr;
}

BSTR CBstr::Detach() {
    BSTR b = m_bstr;
    m_bstr = nullptr;
    return b;
}

} // namespace platform::com
