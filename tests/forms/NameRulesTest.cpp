// The name rules and the numbers of the edit dialogs: duplicates, quote characters, the display
// rounding and the range checks.
#include "forms/NameRules.h"
#include "core/UnitPrefs.h"
#include "forms/FieldText.h"

#include <gtest/gtest.h>

namespace {

// One row of the duplicate table: `what` labels a failing row, `name` is the typed text, `editing`
// says whether an existing entry is being renamed, `remembered` is that entry's stored name, and
// `duplicate` is the answer expected.
struct DuplicateCase {
    const char* what;
    const char* name;
    bool editing;
    const char* remembered;
    bool duplicate;
};

// Per the rows, blanks at both ends of the typed and the listed names are ignored, as is case, but
// blanks inside count; when editing, matching the entry's own remembered name is no duplicate,
// while adding is refused even if the remembered name matches.
TEST(NameRulesTest, DuplicatesIgnoreCaseAndBlanksExceptARenameOfItself) {
    // "Road Bike " keeps a trailing blank to show that listed names are trimmed as well as typed
    // ones.
    const QStringList listed = {"Hill Loop", "Tempo Work", "River Road", "Road Bike "};
    const DuplicateCase cases[] = {
        {"a listed name, adding", "Tempo Work", false, "Default", true},
        {"another case of a listed name", "tempo work", false, "Default", true},
        {"a trailing blank", "River Road ", false, "Default", true},
        {"blanks before and after", "  Hill Loop\t", false, "Default", true},
        {"a listed name stored with a blank", "road bike", false, "Default", true},
        {"a new name", "Lakeside", false, "Default", false},
        {"a blank inside is another name", "River  Road", false, "Default", false},
        {"editing, another case of itself", "HILL LOOP", true, "Hill Loop", false},
        {"editing, unchanged", "Hill Loop", true, "Hill Loop", false},
        {"editing, its stored blank taken off", "Road Bike", true, "Road Bike ", false},
        {"editing, renamed onto another", "River Road", true, "Hill Loop", true},
        {"editing, renamed onto another's case", "river road ", true, "Hill Loop", true},
        {"adding, the remembered name is no excuse", "Hill Loop", false, "Hill Loop", true},
    };
    // Streaming `what` after each expectation names the row that failed.
    for (const DuplicateCase& c : cases) {
        EXPECT_EQ(CNameRules::IsDuplicate(QString::fromUtf8(c.name), listed, c.editing,
                                          QString::fromUtf8(c.remembered)),
                  c.duplicate)
            << c.what;
    }
}

// Both quote kinds are taken out while semicolons, dashes and percent signs stay; the character
// handed back is the apostrophe, which comes before the double quote in this text.
TEST(NameRulesTest, QuoteCharactersAreTakenOutAndNamed) {
    QChar removed;
    EXPECT_EQ(
        CNameRules::WithoutQuotes(QStringLiteral("O'Brien\"); DROP TABLE Rides; --"), &removed),
        QStringLiteral("OBrien); DROP TABLE Rides; --"));
    EXPECT_EQ(removed, QChar(u'\''));
    // QuoteMessage puts the character in parentheses; it also takes a plain character, as in the
    // next call.
    EXPECT_EQ(CNameRules::QuoteMessage(removed),
              QStringLiteral("(') Is an Invalid Character for this field."));
    EXPECT_EQ(CNameRules::QuoteMessage(u'"'),
              QStringLiteral("(\") Is an Invalid Character for this field."));
    // The same `removed` still holds the apostrophe here, so a text without quotes must reset it
    // to null.
    EXPECT_EQ(CNameRules::WithoutQuotes(QStringLiteral("Col du Galibier; 50%"), &removed),
              QStringLiteral("Col du Galibier; 50%"));
    EXPECT_TRUE(removed.isNull());
}

// Two decimals are kept by cutting toward zero, not rounding: 2.019 gives 2.01 and -1.239 gives
// -1.23, yet 2.0199999, just short of 2.02, shows as 2.02, so values within a small margin of the
// next hundredth are absorbed before the cut.
TEST(FieldTextTest, DisplayRoundingCutsAndAbsorbsRepresentationError) {
    const std::pair<double, double> cases[] = {
        {2.019, 2.01},
        {2.0199999, 2.02},
        {16.09344, 16.09},
        {10.0, 10.0},
        {0.29, 0.29}, // 100 x 0.29 is 28.999999999999996: cut alone would give
                      // 0.28
        {-1.239, -1.23},
        {0.0, 0.0},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_DOUBLE_EQ(CFieldText::RoundForDisplay(value), shown) << value;
}

TEST(FieldTextTest, MeasuresShowInTheUsersUnitInTheirShortestForm) {
    CUnitPrefs units;
    // With the default preferences a distance shows unchanged, and a whole number shows without
    // decimals.
    EXPECT_EQ(CFieldText::ShowMeasure(10.0, kUnitDistance, units), QStringLiteral("10"));
    // ASSERT because the lines below are only meaningful once the unit change has taken effect.
    ASSERT_TRUE(units.SetUnitCode(kUnitDistance, 1001));
    EXPECT_EQ(CFieldText::ShowMeasure(10.0, kUnitDistance, units), QStringLiteral("16.09"));
    // Zero shows as "0", not "0.00": trailing zeros are dropped.
    EXPECT_EQ(CFieldText::ShowMeasure(0.0, kUnitDistance, units), QStringLiteral("0"));
    ASSERT_TRUE(units.SetUnitCode(kUnitWeight, 1020));
    EXPECT_EQ(CFieldText::ShowMeasure(154.0, kUnitWeight, units), QStringLiteral("69.85"));
}

// The bounds are inclusive and blanks around the number are trimmed; a failure returns no value
// and writes the range message.
TEST(FieldTextTest, TypedNumbersAreCheckedAgainstTheirRange) {
    QString message;
    EXPECT_EQ(CFieldText::ParseNumber(QStringLiteral("4000000"), 0, 4000000, &message), 4000000.0);
    EXPECT_EQ(CFieldText::ParseNumber(QStringLiteral(" 12.5 "), 0, 4000000, &message), 12.5);
    // An empty field reads as zero instead of being refused.
    EXPECT_EQ(CFieldText::ParseNumber(QString(), 0, 4000000, &message), 0.0);
    // "nan" and "1e400" (beyond the range of a double) are refused like words, along with the
    // values one past each bound.
    for (const char* bad : {"4000001", "-1", "twelve", "nan", "1e400"}) {
        // Cleared so each refused text has to write its own message.
        message.clear();
        EXPECT_FALSE(CFieldText::ParseNumber(QString::fromLatin1(bad), 0, 4000000, &message))
            << bad;
        EXPECT_EQ(message, QStringLiteral("Please enter a number between 0 and 4000000.")) << bad;
    }
    // ParseWhole keeps the same inclusive bounds for integers; "60.5" is refused although it lies
    // in range.
    EXPECT_EQ(CFieldText::ParseWhole(QStringLiteral("255"), 0, 255, &message), 255);
    for (const char* bad : {"256", "-1", "60.5", "sixty"}) {
        message.clear();
        EXPECT_FALSE(CFieldText::ParseWhole(QString::fromLatin1(bad), 0, 255, &message)) << bad;
        EXPECT_EQ(message, QStringLiteral("Please enter an integer between 0 and 255.")) << bad;
    }
}

} // namespace
