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

} // namespace
