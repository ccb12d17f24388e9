// What the ride editor's date and time pickers make of a typed text: a real date or time is taken
// as typed, anything else gets the code of the check that says what is wrong.
#include "rides/PickerText.h"
#include "core/DateTimeUtil.h"

#include <gtest/gtest.h>

namespace {

using D = CDateTimeUtil;

TEST(PickerText, TypedDatesAreTakenAsTypedOrRefusedWithTheirCode) {
    const struct {
        const char* typed;
        short code;
        QDate day;
    } cases[] = {
        {"7/04/2003", D::DateOk, QDate(2003, 7, 4)},
        {"07/04/2003", D::DateOk, QDate(2003, 7, 4)},
        {"7/4/2003", D::DateOk, QDate(2003, 7, 4)},
        {" 12/31/2026 ", D::DateOk, QDate(2026, 12, 31)},
        {"2/29/2004", D::DateOk, QDate(2004, 2, 29)},
        {"02/30/2026", D::DateBadDay, {}},
        {"2/29/2003", D::DateBadDay, {}},
        {"2/29/1900", D::DateBadDay, {}}, // the check's leap years still name no such day
        {"4/31/2026", D::DateBadDay, {}},
        {"13/01/2003", D::DateBadMonth, {}},
        {"0/10/2003", D::DateBadMonth, {}},
        {"7/04/1899", D::DateBadYear, {}},
        {"7/4/03", D::DateBadLength, {}},
        {"07-04-2003", D::DateMissingSlash, {}},
        {"1a/04/2003", D::DateBadMonth, {}},
        {"7/4a/2003", D::DateBadDay, {}},
        {"", D::DateEmpty, {}},
    };
    for (const auto& c : cases) {
        QDate day;
        EXPECT_EQ(CPickerText::ReadDate(QString::fromLatin1(c.typed), &day), c.code) << c.typed;
        EXPECT_EQ(day, c.day) << c.typed;
    }
    EXPECT_EQ(CPickerText::DateText(QDate(2003, 7, 4)), QStringLiteral("7/04/2003"));
}

} // namespace
