// Automation strings and variant conversions.
#include "platform/com/BStr.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using platform::com::CBstr;
using platform::com::VariantOf;

// A BSTR points just past a 4-byte prefix that holds the length in bytes: "Rad" has 3 UTF-16
// characters, so the prefix is 6.
TEST(ComBstr, IsLengthPrefixedAndNullTerminated) {
    BSTR s = SysAllocString(u"Rad");
    ASSERT_NE(s, nullptr);
    std::uint32_t prefix = 0;
    // memcpy reads the prefix without assuming its alignment or type.
    std::memcpy(&prefix, reinterpret_cast<const char*>(s) - 4, 4);
    EXPECT_EQ(prefix, 6u); // bytes, not characters
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(SysStringByteLen(s), 6u);
    EXPECT_EQ(std::u16string_view(s), u"Rad");
    // The counted characters are followed by a terminator, so the string also works as a plain
    // null-terminated one.
    EXPECT_EQ(s[3], u'\0');
    SysFreeString(s);
}

// The length comes from the prefix, not from a terminator, so an embedded null and non-Latin
// characters survive the round trip through CBstr.
TEST(ComBstr, KeepsEmbeddedNullsAndNonLatinText) {
    const char16_t text[] = {u'a', u'\0', u'b', u'\u00fc', u'\u20ac'};
    CBstr s(QString::fromUtf16(text, 5));
    EXPECT_EQ(SysStringLen(s.Get()), 5u);
    EXPECT_EQ(s.ToQString(), QString::fromUtf16(text, 5));

    // With a null source, SysAllocStringLen still allocates the requested length; the check shows
    // the first character is zero.
    BSTR zeroed = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(SysStringLen(zeroed), 4u);
    EXPECT_EQ(zeroed[0], u'\0');
    SysFreeString(zeroed);
}

// A null BSTR behaves as the empty string: its length is 0, freeing it does nothing and it
// converts to an empty QString. SysAllocString(u"") still returns a real, non-null string.
TEST(ComBstr, NullIsTheEmptyString) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    EXPECT_TRUE(platform::com::BstrToQString(nullptr).isEmpty());
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
}

TEST(ComBstr, OwnerFreesAndHandsOver) {
    CBstr a(QStringLiteral("first"));
    // Receive frees the held string first and returns its emptied slot for the callee to fill.
    BSTR* slot = a.Receive(); // what an out argument does: the old string is freed first
    EXPECT_EQ(*slot, nullptr);
    *slot = SysAllocString(u"second");
    // Moving leaves the source holding null, so only b frees the string.
    CBstr b(std::move(a));
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.ToQString(), "second");
    // Detach hands ownership to the caller, who must free the string with SysFreeString.
    BSTR taken = b.Detach();
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(std::u16string_view(taken), u"second");
    SysFreeString(taken);
}

// Only the type is set; the value fields are left as VariantInit left them.
VARIANT Of(VARTYPE vt) {
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}

// The variant owns a new BSTR, which VariantClear releases.
VARIANT Text(const QString& s) {
    VARIANT v = Of(VT_BSTR);
    v.bstrVal = platform::com::AllocBstr(s);
    return v;
}

// Conversions to integers round halves to even (2.5 gives 2, 3.5 gives 4) and refuse values out of
// range and NaN with DISP_E_OVERFLOW. Text with surrounding spaces parses as a number, true
// becomes -1, a reference is followed and a null reference gives E_POINTER.
TEST(ComVariant, ConvertsByTheAutomationRules) {
    double ref = 7.25;
    VARIANT byRef = platform::com::VariantRefOf(&ref);
    VARIANT boolean = Of(VT_BOOL);
    boolean.boolVal = VARIANT_TRUE;

    struct {
        const char* what;
        VARIANT from;
        VARTYPE to;
        HRESULT hr;
        double expected;
    } cases[] = {
        {"half rounds to even (down)", VariantOf(2.5), VT_I2, S_OK, 2},
        {"half rounds to even (up)", VariantOf(3.5), VT_I2, S_OK, 4},
        {"negative to short", VariantOf(-3.2), VT_I2, S_OK, -3},
        {"too big for a short", VariantOf(LONG(40000)), VT_I2, DISP_E_OVERFLOW, 0},
        {"not a number to an integer", VariantOf(NAN), VT_I4, DISP_E_OVERFLOW, 0},
        {"integer to double", VariantOf(LONG(-12)), VT_R8, S_OK, -12},
        {"text to double", Text(QStringLiteral(" 12.5 ")), VT_R8, S_OK, 12.5},
        {"text that is no number", Text(QStringLiteral("twelve")), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {"true is minus one", boolean, VT_R8, S_OK, -1},
        {"reference to a double", byRef, VT_R8, S_OK, 7.25},
        {"null reference", Of(VT_BYREF | VT_I2), VT_R8, E_POINTER, 0},
        {"null value", Of(VT_NULL), VT_R8, DISP_E_TYPEMISMATCH, 0},
        {"unsupported target", VariantOf(LONG(1)), VT_DISPATCH, DISP_E_BADVARTYPE, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        VARIANT to;
        VariantInit(&to);
        // A failed conversion leaves the destination VT_EMPTY, as the else branch checks.
        EXPECT_EQ(VariantChangeType(&to, &c.from, 0, c.to), c.hr);
        if (c.hr == S_OK) {
            EXPECT_EQ(to.vt, c.to);
            // A short target is read from iVal and a double target from dblVal; both compare as
            // double.
            EXPECT_EQ(c.to == VT_I2 ? to.iVal : to.dblVal, c.expected);
        } else {
            EXPECT_EQ(to.vt, VT_EMPTY);
        }
        // Frees the strings made by Text. For the by-reference case this clears only the variant,
        // and ref stays untouched.
        VariantClear(&c.from);
    }
}

TEST(ComVariant, ChangesInPlaceAndCopiesStrings) {
    VARIANT v = Text(QStringLiteral("42"));
    // Source and destination may be the same variant: the string "42" is replaced in place by the
    // integer 42.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 42);

    VARIANT from = VariantOf(1.5);
    VARIANT text;
    VariantInit(&text);
    ASSERT_EQ(VariantChangeType(&text, &from, 0, VT_BSTR), S_OK);
    EXPECT_EQ(platform::com::BstrToQString(text.bstrVal), "1.5");

    VARIANT copy;
    VariantInit(&copy);
    // VariantCopy duplicates the string, so clearing the original leaves the copy intact.
    // VariantClear resets the original's type to VT_EMPTY.
    ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(platform::com::BstrToQString(copy.bstrVal), "1.5");
    VariantClear(&text);
    EXPECT_EQ(text.vt, VT_EMPTY);
    EXPECT_EQ(platform::com::BstrToQString(copy.bstrVal), "1.5");
    VariantClear(&copy);
}

} // namespace
