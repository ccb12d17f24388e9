#pragma once
// Automation strings: UTF-16 text preceded by its length in bytes (a 32-bit number) and followed by
// a null character; a BSTR points at the first character, so it also reads as a C string. A null
// BSTR is the empty string. Memory comes from the C library's heap, which the program and every
// server library share, so a string may be freed on the other side of a call; the rule is still
// that each side frees what it allocates, and strings passed into a call stay the caller's.

#include "platform/com/ComTypes.h"

#include <QString>

BSTR SysAllocString(const OLECHAR* text);
// A string of `length` characters copied from text, or left zero-filled when text is null.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);

namespace platform::com {

// A new BSTR holding text (embedded nulls included); null only when memory runs out.
BSTR AllocBstr(const QString& text);
QString BstrToQString(BSTR bstr);

// Owns one BSTR and frees it when it goes.
class CBstr {
public:
    CBstr() = default;
    explicit CBstr(const QString& text) : m_bstr(AllocBstr(text)) {}
    ~CBstr() { SysFreeString(m_bstr); }
    CBstr(CBstr&& other) noexcept : m_bstr(other.Detach()) {}
    CBstr& operator=(CBstr&& other) noexcept;
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;

    BSTR Get() const { return m_bstr; }
    // For an out argument: frees what is held and gives the address the callee fills.
    BSTR* Receive();
    BSTR Detach();
    QString ToQString() const { return BstrToQString(m_bstr); }

private:
    BSTR m_bstr = nullptr;
};

} // namespace platform::com
