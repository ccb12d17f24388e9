// GUID text forms and result codes.
#include "platform/com/ComRuntime.h"

#include <gtest/gtest.h>

namespace {

using platform::com::FormatGuid;
using platform::com::ParseGuid;

// One parse case: a label, the text, and whether it must parse.
struct SGuidCase {
    const char* what;
    const char* text;
    bool valid;
};

// Only the braced 8-4-4-4-12 hex form with nothing before or after it is valid. Hex letters may be
// in either case, but signs, moved dashes, missing digits and surrounding text are all refused.
const SGuidCase kGuidCases[] = {
    {"upper case", "{5B5D331F-1F3C-44E9-8337-18EF7EADDED2}", true},
    {"lower case", "{5b5d331f-1f3c-44e9-8337-18ef7eadded2}", true},
    {"all zero", "{00000000-0000-0000-0000-000000000000}", true},
    {"all ones", "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}", true},
    {"no braces", "5B5D331F-1F3C-44E9-8337-18EF7EADDED2", false},
    {"missing closing brace", "{5B5D331F-1F3C-44E9-8337-18EF7EADDED2", false},
    {"trailing text", "{5B5D331F-1F3C-44E9-8337-18EF7EADDED2}x", false},
    {"leading space", " {5B5D331F-1F3C-44E9-8337-18EF7EADDED2}", false},
    {"dash moved", "{5B5D331F1-F3C-44E9-8337-18EF7EADDED2}", false},
    {"non-hex digit", "{5B5D331G-1F3C-44E9-8337-18EF7EADDED2}", false},
    {"sign in a field", "{+B5D331F-1F3C-44E9-8337-18EF7EADDED2}", false},
    {"one digit short", "{5B5D331F-1F3C-44E9-8337-18EF7EADDED}", false},
    {"empty", "", false},
};

// The std::string_view and QString overloads must agree on every case. A valid text must format
// back to the same text in upper case, which is why the input is upper-cased before comparing.
TEST(ComGuid, ParsesOnlyTheBracedFormAndFormatsUpperCase) {
    for (const SGuidCase& c : kGuidCases) {
        SCOPED_TRACE(c.what);
        const std::optional<GUID> g = ParseGuid(std::string_view(c.text));
        ASSERT_EQ(g.has_value(), c.valid);
        EXPECT_EQ(ParseGuid(QString::fromLatin1(c.text)).has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(FormatGuid(*g), QString::fromLatin1(c.text).toUpper());
        }
    }
}

TEST(ComGuid, FieldsFollowTheBinaryLayout) {
    // The first three groups become Data1 to Data3 as numbers. The sixteen hex digits of the last
    // two groups become the eight Data4 bytes in text order, with no byte swapping.
    const GUID g = platform::com::GuidLiteral("{5B5D331F-1F3C-44E9-8337-18EF7EADDED2}");
    EXPECT_EQ(g.Data1, 0x5B5D331Fu);
    EXPECT_EQ(g.Data2, 0x1F3C);
    EXPECT_EQ(g.Data3, 0x44E9);
    const std::uint8_t data4[8] = {0x83, 0x37, 0x18, 0xEF, 0x7E, 0xAD, 0xDE, 0xD2};
    EXPECT_TRUE(std::equal(std::begin(data4), std::end(data4), g.Data4));
    // Known interface ids must format to their standard text, which ties the binary layout to the
    // text form.
    EXPECT_EQ(FormatGuid(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(FormatGuid(IID_IClassFactory), "{00000001-0000-0000-C000-000000000046}");
    EXPECT_EQ(FormatGuid(IID_IDispatch), "{00020400-0000-0000-C000-000000000046}");
    EXPECT_NE(IID_IUnknown, IID_IClassFactory);
}

TEST(ComGuid, WideCharacterFunctions) {
    OLECHAR buffer[39];
    // The text is 38 characters plus a terminator, so 39 fits and the return counts the
    // terminator. A buffer of 38 returns 0.
    EXPECT_EQ(StringFromGUID2(IID_IDispatch, buffer, 39), 39);
    EXPECT_EQ(std::u16string_view(buffer), u"{00020400-0000-0000-C000-000000000046}");
    EXPECT_EQ(StringFromGUID2(IID_IDispatch, buffer, 38), 0);

    IID iid{};
    EXPECT_EQ(IIDFromString(u"{00020400-0000-0000-c000-000000000046}", &iid), S_OK);
    EXPECT_EQ(iid, IID_IDispatch);
    // IIDFromString refuses malformed or null text with E_INVALIDARG, while CLSIDFromString
    // reports malformed or empty text as CO_E_CLASSSTRING.
    EXPECT_EQ(IIDFromString(u"{00020400-0000-0000-C000-00000000004}", &iid), E_INVALIDARG);
    EXPECT_EQ(IIDFromString(nullptr, &iid), E_INVALIDARG);

    CLSID clsid{};
    EXPECT_EQ(CLSIDFromString(u"{00000001-0000-0000-C000-000000000046}", &clsid), S_OK);
    EXPECT_EQ(clsid, IID_IClassFactory);
    EXPECT_EQ(CLSIDFromString(u"{bad}", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromString(u"", &clsid), CO_E_CLASSSTRING);
}

// Each result code must keep its fixed 32-bit value, resolve to its name and have a non-empty
// message.
TEST(ComResultCodes, HaveTheComponentModelValuesAndMessages) {
    struct {
        HRESULT code;
        std::uint32_t value;
        const char* name;
    } const cases[] = {
        {S_OK, 0, "S_OK"},
        {S_FALSE, 1, "S_FALSE"},
        {E_NOINTERFACE, 0x80004002, "E_NOINTERFACE"},
        {E_POINTER, 0x80004003, "E_POINTER"},
        {E_FAIL, 0x80004005, "E_FAIL"},
        {E_OUTOFMEMORY, 0x8007000E, "E_OUTOFMEMORY"},
        {E_INVALIDARG, 0x80070057, "E_INVALIDARG"},
        {CLASS_E_NOAGGREGATION, 0x80040110, "CLASS_E_NOAGGREGATION"},
        {CLASS_E_CLASSNOTAVAILABLE, 0x80040111, "CLASS_E_CLASSNOTAVAILABLE"},
        {REGDB_E_CLASSNOTREG, 0x80040154, "REGDB_E_CLASSNOTREG"},
        {CO_E_DLLNOTFOUND, 0x800401F8, "CO_E_DLLNOTFOUND"},
        {DISP_E_MEMBERNOTFOUND, 0x80020003, "DISP_E_MEMBERNOTFOUND"},
        {DISP_E_TYPEMISMATCH, 0x80020005, "DISP_E_TYPEMISMATCH"},
        {DISP_E_UNKNOWNNAME, 0x80020006, "DISP_E_UNKNOWNNAME"},
        {DISP_E_BADPARAMCOUNT, 0x8002000E, "DISP_E_BADPARAMCOUNT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<std::uint32_t>(c.code), c.value);
        // SUCCEEDED must be true exactly when the top bit is clear, that is for values below
        // 0x80000000.
        EXPECT_EQ(SUCCEEDED(c.code), c.value < 0x80000000u);
        EXPECT_EQ(platform::com::ResultCodeName(c.code), QLatin1String(c.name));
        EXPECT_FALSE(platform::com::ResultCodeMessage(c.code).isEmpty());
    }
    EXPECT_EQ(platform::com::ResultCodeMessage(REGDB_E_CLASSNOTREG), "Class not registered");
    // An unknown code gives an empty message, so callers must cope with empty text.
    EXPECT_TRUE(platform::com::ResultCodeMessage(platform::com::Code(0x8FFF1234)).isEmpty());
}

} // namespace
