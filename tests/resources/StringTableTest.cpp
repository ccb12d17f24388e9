// The string table: every number names one text, found by number.
#include "resources/StringTable.h"

#include <algorithm>
#include <gtest/gtest.h>

// Only neighbouring duplicates are caught by adjacent_find, so this check needs AllStringIds to
// return its numbers sorted; a repeat with other numbers between its copies would not be reported.
TEST(StringTable, EveryNumberIsListedOnce) {
    const std::vector<int> ids = AllStringIds();
    ASSERT_FALSE(ids.empty());
    const auto twice = std::adjacent_find(ids.begin(), ids.end());
    // The streamed text is evaluated only when the expectation fails, so twice is dereferenced
    // only when it points at a repeated number.
    EXPECT_EQ(twice, ids.end()) << "string " << *twice << " is listed twice";
}

TEST(StringTable, LooksUpTextsByNumber) {
    EXPECT_EQ(LoadString(10604), QStringLiteral("ERROR Invalid Day of the Month"));
    EXPECT_EQ(LoadString(1017), QStringLiteral("C"));
    EXPECT_TRUE(HasString(10504));
    // A number with no text, such as -1, is reported as absent, and LoadString returns a null
    // QString for it rather than failing.
    EXPECT_FALSE(HasString(-1));
    EXPECT_EQ(LoadString(-1), QString());
}
