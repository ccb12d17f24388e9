// The one display rounding: values are cut toward zero, and carried a step further from zero only
// when the cut remainder is representation error.
#include "core/DisplayRounding.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(DisplayRounding, CutsAndCarriesOnlyRepresentationError) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.019, 2, "2.01"},
        {2.0199999, 2, "2.02"},
        {25.5459, 2, "25.54"},
        {0.29, 2, "0.29"}, // 100 x 0.29 is 28.999999999999996
        {16.09344, 2, "16.09"},
        // 591 m and 46 m stored in feet and shown in metres again, alone and summed.
        {590.9999999999839, 0, "591"},
        {636.9999999999826, 0, "637"},
        {636.99, 0, "636"},
        {1234.9, 0, "1234"},
        // Negative values are cut and carried by their size.
        {-1.239, 2, "-1.23"},
        {-4.9999999, 0, "-5"},
        {-4.9, 0, "-4"},
        {-0.3, 0, "0"},
        {-0.001, 2, "0.00"},
        {0.0, 2, "0.00"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
        {std::numeric_limits<double>::infinity(), 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayText(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
    EXPECT_DOUBLE_EQ(DisplayRound(636.9999999999826, 0), 637.0);
    EXPECT_DOUBLE_EQ(DisplayRound(2.0199999), 2.02);
}

} // namespace
