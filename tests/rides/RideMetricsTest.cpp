// Display rounding, the leading-number reading of typed texts, speeds, and the entry checks with
// their corrected texts and messages.
#include "rides/RideMetrics.h"
#include "rides/EntryChecks.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase {
    const char* name;
    double value;
    double expected;
};

TEST(RideMetrics, DisplayRoundCutsAndCarriesOnlyRepresentationError) {
    const RoundCase cases[] = {
        {"cut below the tolerance", 2.019, 2.01},
        {"carried within the tolerance", 2.0199999, 2.02},
        {"25.5 mi in km", 25.5 * 1.609344, 41.03},
        {"1200 ft in m", 1200 * 0.304800008827, 365.76},
        {"90 kcal of fat in grams", 90 * 0.111111, 9.99},
        {"negative cut toward zero", -6.6666, -6.66},
        {"exact", 13.33, 13.33},
    };
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(CRideMetrics::DisplayRound(c.value), c.expected) << c.name;
}

// The form's fields are read by the one reader of typed numbers (core/LeadingNumber.h); a whole
// number of a field is kept within 32 bits.
TEST(RideMetrics, FieldIntegersStayWithin32Bits) {
    // Digits beyond the 32-bit range clamp to the nearest limit instead of wrapping, and a
    // trailing letter only ends the number.
    EXPECT_EQ(CRideMetrics::LeadingInteger(QStringLiteral("99999999999")), 2147483647);
    EXPECT_EQ(CRideMetrics::LeadingInteger(QStringLiteral("-99999999999x")), -2147483647 - 1);
    // A comma is not a decimal point, so only the digits before it are read.
    EXPECT_DOUBLE_EQ(CRideMetrics::LeadingNumber(QStringLiteral("12,5")), 12);
}

TEST(RideMetrics, SpeedsAndDurations) {
    // Speed is distance over hours: 20 / (5400 / 3600) = 13.333..., then display-rounded to 13.33.
    EXPECT_DOUBLE_EQ(CRideMetrics::Speed(20.0, 5400), 13.33);
    // A zero distance or a zero duration gives 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(CRideMetrics::Speed(0.0, 5400), 0.0);
    EXPECT_DOUBLE_EQ(CRideMetrics::Speed(20.0, 0), 0.0);
    EXPECT_EQ(CRideMetrics::SecondsAtSpeed(20.0, 13.33), 5401); // 20 / 13.33 h, cut
    // A zero speed gives 0 seconds instead of an unbounded time.
    EXPECT_EQ(CRideMetrics::SecondsAtSpeed(20.0, 0.0), 0);
    EXPECT_EQ(CRideMetrics::Split(5400), (HoursMinutesSeconds{1, 30, 0}));
    // Hours do not wrap at a day: 94200 seconds splits into 26 hours and 10 minutes.
    EXPECT_EQ(CRideMetrics::Split(26 * 3600 + 600), (HoursMinutesSeconds{26, 10, 0}));
    // 365.76 / 41.03 = 8.9144..., cut to 8.91 and followed by a space and the unit text.
    EXPECT_EQ(CRideMetrics::ElevationRateText(365.76, 41.03, QStringLiteral("m/km")),
              QStringLiteral("8.91 m/km"));
}

// An entry check's input, together with the result it should give; message 0 means no message.
struct CheckCase {
    const char* name;
    const char* text;
    bool ok;
    const char* corrected;
    int message;
};

// Compares all three parts of a result and tags each failure with the case name.
void ExpectCase(const CheckResult& r, const CheckCase& c) {
    EXPECT_EQ(r.ok, c.ok) << c.name;
    EXPECT_EQ(r.text, QString::fromLatin1(c.corrected)) << c.name;
    EXPECT_EQ(r.messageId, c.message) << c.name;
}

// A rejected number is replaced by its leading value with two decimals, yet empty text becomes a
// bare "0". A negative value keeps its text and gets its own message.
TEST(EntryChecks, NumberCheck) {
    const CheckCase cases[] = {
        {"a comma", "12,5", false, "12.00", kMsgNumber},
        {"negative keeps its text", "-3", false, "-3", kMsgNotNegative},
        {"empty", "", false, "0", kMsgNumber},
        {"letters", "abc", false, "0.00", kMsgNumber},
        {"decimal", "12.5", true, "12.5", 0},
        {"zero", "0", true, "0", 0},
    };
    for (const CheckCase& c : cases)
        ExpectCase(CEntryChecks::Number(QString::fromLatin1(c.text)), c);
}

// With a maximum of 59, text that is too large, negative, letters or empty resets to "0". A
// fraction is cut to its whole part.
TEST(EntryChecks, WholeNumberCheckOfMinutes) {
    const CheckCase cases[] = {
        {"too large", "75", false, "0", kMsgTooLarge},
        {"a fraction", "1.5", false, "1", kMsgWholeNumber},
        {"negative", "-5", false, "0", kMsgNotNegative},
        {"letters", "abc", false, "0", kMsgWholeNumber},
        {"empty", "", false, "0", kMsgWholeNumber},
        {"fine", "59", true, "59", 0},
    };
    for (const CheckCase& c : cases)
        ExpectCase(CEntryChecks::WholeNumber(QString::fromLatin1(c.text), 59), c);
    // The same check takes the maximum as an argument, here 255.
    ExpectCase(CEntryChecks::WholeNumber(QStringLiteral("300"), 255),
               {"heart rate too high", "300", false, "0", kMsgTooLarge});
}

// The third argument allows negatives. Blank is accepted, and a fraction is cut to its whole part.
// A value beyond 32 bits, or letters, blanks the field instead of zeroing it.
TEST(EntryChecks, WholeNumberOrBlankOfWeather) {
    const CheckCase temperatures[] = {
        {"negative temperature", "-3", true, "-3", 0},
        {"a fraction", "12.5", false, "12", kMsgWholeOrBlank},
        {"blank", "", true, "", 0},
        {"too large", "3000000000", false, "", kMsgTooLarge},
        {"letters", "warm", false, "", kMsgWholeOrBlank},
    };
    for (const CheckCase& c : temperatures)
        ExpectCase(CEntryChecks::WholeNumberOrBlank(QString::fromLatin1(c.text), 2147483647, true),
                   c);
    // Without negatives allowed, "-3" is blanked and reports kMsgNotNegative.
    ExpectCase(CEntryChecks::WholeNumberOrBlank(QStringLiteral("-3"), 2147483647, false),
               {"negative wind", "-3", false, "", kMsgNotNegative});
}

// DurationCode accepts any number of hours and formats them unpadded ("1000:00:00"); only the
// minute and second must be valid. The hours' limit comes later, from the SaveRule range.
TEST(EntryChecks, DurationLeavesLongHoursToTheRangeOnSaving) {
    QString text;
    EXPECT_EQ(CEntryChecks::DurationCode(26, 10, 0, &text), 0);
    EXPECT_EQ(text, QStringLiteral("26:10:00"));
    EXPECT_EQ(CEntryChecks::DurationCode(26, 75, 0, &text), 4); // invalid minute
    EXPECT_EQ(CEntryChecks::DurationCode(1000, 0, 0, &text), 0);
    EXPECT_EQ(text, QStringLiteral("1000:00:00"));

    // A whole-number rule for 0 to 999; the message names the range, and a value in range yields
    // no message.
    const SaveRule hours{0, SaveRule::Integer, 0, 999};
    EXPECT_EQ(CEntryChecks::SaveRuleMessage(QStringLiteral("1000"), hours),
              QStringLiteral("Please enter a whole number between 0 and 999."));
    EXPECT_FALSE(CEntryChecks::SaveRuleMessage(QStringLiteral("999"), hours));
    EXPECT_EQ(CEntryChecks::SaveRuleMessage(QStringLiteral("12,5"), {0, SaveRule::Number}),
              QStringLiteral("Please enter a number."));
    // Empty text passes an optional whole-number rule whatever its range.
    EXPECT_FALSE(CEntryChecks::SaveRuleMessage(QString(), {0, SaveRule::OptionalInteger, -5, 5}));
}

} // namespace
