// Typed numbers read the way the C library reads them, at the start of a text or as the whole
// text.
#include "core/LeadingNumber.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

TEST(LeadingNumber, ReadsLikeTheCLibrary) {
    const struct {
        const char* text;
        double number;
        qint64 integer;
        std::optional<double> whole; // the text as a number and nothing else
        std::optional<qint64> wholeInteger;
    } cases[] = {
        {"12,5", 12, 12, {}, {}},
        {"abc", 0, 0, {}, {}},
        {"  -3", -3, -3, -3, -3},
        {"\t7 \n", 7, 7, 7, 7},
        {"1.5", 1.5, 1, 1.5, {}},
        {"1e2x", 100, 1, {}, {}},
        {"1e2", 100, 1, 100, {}},
        {"1e", 1, 1, {}, {}},
        {"", 0, 0, {}, {}},
        {"-.5", -0.5, 0, -0.5, {}},
        {"5.", 5, 5, 5, {}},
        {"+7", 7, 7, 7, 7},
        {"0a", 0, 0, {}, {}},
        {".", 0, 0, {}, {}},
        {"1 2", 1, 1, {}, {}},
        {"1,000", 1, 1, {}, {}},
        {"nan", 0, 0, {}, {}},
        {"inf", 0, 0, {}, {}},
        {"1e400", 0, 1, {}, {}},
        {"99999999999", 99999999999.0, 99999999999, 99999999999.0, 99999999999},
        {"99999999999999999999", 1e20, kMax, 1e20, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_DOUBLE_EQ(core::LeadingNumber(text), c.number) << c.text;
        EXPECT_EQ(core::LeadingInteger(text), c.integer) << c.text;
        EXPECT_EQ(core::WholeTextNumber(text), c.whole) << c.text;
        EXPECT_EQ(core::WholeTextInteger(text), c.wholeInteger) << c.text;
    }
    EXPECT_EQ(core::LeadingInteger(QStringLiteral("-99999999999999999999")),
              std::numeric_limits<qint64>::min());
}

// What the typed fields of the dialogs hand the checked reader: the equipment editors and the
// conversion dialogs take any space around a figure, a no-break space pasted in with it among
// them; the rest of the number rule is the same for every caller.
TEST(LeadingNumber, TypedFieldsTakeAnySpaceAroundTheirFigure) {
    const struct {
        const char16_t* text;
        std::optional<double> cLibrary;
        std::optional<double> anySpace;
    } cases[] = {
        {u"12.5", 12.5, 12.5},     {u" 12.5\t", 12.5, 12.5},
        {u"\u00a012.5", {}, 12.5}, {u"12.5\u2003", {}, 12.5},
        {u"4e6", 4e6, 4e6},        {u"5.", 5, 5},
        {u"+.5", 0.5, 0.5},        {u"1,000", {}, {}},
        {u"12 km", {}, {}},        {u"1 2", {}, {}},
        {u"\u00a0", {}, {}},       {u"", {}, {}},
        {u"inf", {}, {}},          {u"1e400", {}, {}},
        {u"\u0663", {}, {}}, // a digit of another script
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(core::WholeTextNumber(text), c.cLibrary) << text.toStdString();
        EXPECT_EQ(core::WholeTextNumber(text, core::Blanks::AnySpace), c.anySpace)
            << text.toStdString();
    }
}

} // namespace
