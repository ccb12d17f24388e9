#pragma once
// A small server class for the component run time tests: it echoes automation strings across the
// library boundary and sends messages to the host's message sink.

#include "platform/com/Interfaces.h"

inline constexpr CLSID CLSID_TestEcho =
    platform::com::GuidLiteral("{F1C3E2A0-5D6B-4C8E-9A71-2B3C4D5E6F70}");
inline constexpr IID IID_ITestEcho =
    platform::com::GuidLiteral("{0E8D1B52-7A3F-4B6C-8D9E-1F2A3B4C5D6E}");

struct ITestEcho : IUnknown {
    // result = "echo: " + text, allocated by the server and freed by the caller.
    virtual HRESULT STDMETHODCALLTYPE Echo(BSTR text, BSTR* result) = 0;
    // Sends text to the message sink with the caption "Echo Server".
    virtual HRESULT STDMETHODCALLTYPE Notify(BSTR text, int kind) = 0;

protected:
    ~ITestEcho() = default;
};
