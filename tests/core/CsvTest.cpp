// Comma-separated text: what is written reads back the same, what spreadsheets write is read, and
// the headers, dates, times and numbers of other ride logs are understood.

#include "core/CsvText.h"
#include "core/CsvValues.h"

#include <gtest/gtest.h>

namespace {

// One case checked both ways: Row must give exactly encoded, Parse must turn encoded back into
// values, and what labels any failure.
struct RowCase {
    const char* what;
    QStringList values;
    QByteArray encoded;
};

// Rows end in CRLF and empty values stay bare. A value is quoted when it holds a comma, a quote, a
// line break or spaces at its ends, and quotes inside it are doubled.
TEST(CsvText, RowsAreWrittenAsSpreadsheetsReadThem) {
    const RowCase cases[] = {
        {"plain values", {"Date", "Distance (mi)"}, "Date,Distance (mi)\r\n"},
        {"empty values stay empty", {"", "a", ""}, ",a,\r\n"},
        {"a comma is quoted", {"Hills, then wind"}, "\"Hills, then wind\"\r\n"},
        {"a quote is doubled", {"the \"big\" loop"}, "\"the \"\"big\"\" loop\"\r\n"},
        {"a line break is quoted", {"one\r\ntwo", "x"}, "\"one\r\ntwo\",x\r\n"},
        {"spaces at the ends are kept", {" lead"}, "\" lead\"\r\n"},
        {"non-ASCII is UTF-8",
         {QStringLiteral(u"Côte d’Azur – 5 °C")},
         QStringLiteral(u"Côte d’Azur – 5 °C\r\n").toUtf8()},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(CCsvText::Row(c.values), c.encoded) << c.what;
        CCsvText::Rows rows;
        QString error;
        // ASSERT returns from the whole test, so a parse failure here skips every later case.
        ASSERT_TRUE(CCsvText::Parse(c.encoded, &rows, &error)) << c.what;
        ASSERT_EQ(rows.values.size(), 1) << c.what;
        EXPECT_EQ(rows.values.front(), c.values) << c.what;
    }
}

TEST(CsvText, ReadsWhatOtherWritersWrite) {
    // The text mixes LF and CRLF endings, leads with three bytes that must not reach the first
    // value, and ends without a line break.
    const QByteArray text = "\xEF\xBB\xBF"
                            "Date,Notes\n"
                            "2024-05-01,\"first\nsecond\"\n"
                            "\n"
                            "2024-05-02,\r\n"
                            "2024-05-03,last";
    CCsvText::Rows rows;
    QString error;
    ASSERT_TRUE(CCsvText::Parse(text, &rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.values.size(), 4);
    EXPECT_EQ(rows.values[0], QStringList({"Date", "Notes"}));
    EXPECT_EQ(rows.values[1], QStringList({"2024-05-01", "first\nsecond"}));
    EXPECT_EQ(rows.values[2], QStringList({"2024-05-02", ""}));
    EXPECT_EQ(rows.values[3], QStringList({"2024-05-03", "last"}));
    EXPECT_EQ(rows.lines, QList<int>({1, 2, 5, 6}));
}

TEST(CsvText, RefusesTextItCannotRead) {
    CCsvText::Rows rows;
    QString error;
    EXPECT_FALSE(CCsvText::Parse("Date,Notes\r\n2024-05-01,\"open\r\n", &rows, &error));
    EXPECT_EQ(error, "a quoted value that begins on line 2 is never closed");
    // error is overwritten by this second failure, whose last value ends in a byte that is not
    // valid UTF-8.
    EXPECT_FALSE(CCsvText::Parse("Date,Notes\r\n2024-05-01,caf\xE9\r\n", &rows, &error));
    EXPECT_EQ(error, "the file is not UTF-8 text");
}

// Names are lowercased and trimmed, runs of spaces are collapsed, and dashes or underscores read
// as spaces. The unit is lowercased and comes from parentheses, brackets, an underscore suffix or
// a last separate word, though Moving Time shows a last word is not always a unit.
TEST(CsvValues, HeadersAreMatchedWithoutCaseOrUnit) {
    const struct {
        const char* header;
        const char* name;
        const char* unit;
    } cases[] = {
        {"Distance (mi)", "distance", "mi"},
        {"DISTANCE [Km]", "distance", "km"},
        {"distance_km", "distance", "km"},
        {"Elevation Gain (ft)", "elevation gain", "ft"},
        {"elevation-gain m", "elevation gain", "m"},
        {"  Avg  HR ", "avg hr", ""},
        {"Moving Time", "moving time", ""},
        {"Start Temp (°F)", "start temp", "°f"},
        {"Notes", "notes", ""},
    };
    for (const auto& c : cases) {
        const CCsvValues::Header h = CCsvValues::SplitHeader(QString::fromUtf8(c.header));
        EXPECT_EQ(h.name, QString::fromUtf8(c.name)) << c.header;
        EXPECT_EQ(h.unit, QString::fromUtf8(c.unit)) << c.header;
    }
}

// Dashes read year first, slashes month first and dots day first, so 05/04/2024 and 04.05.2024 are
// both 4 May. Two-digit years and impossible days give a null QDate.
TEST(CsvValues, TheThreeDateFormsAndTheAmbiguousFile) {
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"2024-05-31", QDate(2024, 5, 31)},
        {"5/31/2024", QDate(2024, 5, 31)},
        {"31.5.2024", QDate(2024, 5, 31)},
        {"05/04/2024", QDate(2024, 5, 4)},
        {"04.05.2024", QDate(2024, 5, 4)},
        {"2024-02-30", QDate()},
        {"31/5/2024", QDate()},
        {"5/31/24", QDate()},
        {"yesterday", QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCsvValues::ParseDate(QString::fromLatin1(c.text)), c.date) << c.text;

    // The first set mixes slash and dot dates that each read one way. The second set fails at
    // 13/4/2024, which cannot be month first, and bad holds that first failing value.
    QString bad;
    EXPECT_TRUE(CCsvValues::DatesUnambiguous({"5/31/2024", "12/1/2024", "1.2.2024"}, &bad));
    EXPECT_FALSE(CCsvValues::DatesUnambiguous({"5/4/2024", "13/4/2024", "14/4/2024"}, &bad));
    EXPECT_EQ(bad, "13/4/2024");
    EXPECT_TRUE(CCsvValues::AmbiguousDatesText(bad).contains("YYYY-MM-DD"));
}

TEST(CsvValues, TimesDurationsAndNumbers) {
    EXPECT_EQ(CCsvValues::ParseTime("07:05:09"), QTime(7, 5, 9));
    EXPECT_EQ(CCsvValues::ParseTime("7:05"), QTime(7, 5));
    EXPECT_EQ(CCsvValues::ParseTime("12:30 AM"), QTime(0, 30));
    EXPECT_EQ(CCsvValues::ParseTime("1:15:00 pm"), QTime(13, 15));
    EXPECT_FALSE(CCsvValues::ParseTime("24:00"));
    EXPECT_FALSE(CCsvValues::ParseTime("13:00 PM"));

    // Durations have no 24-hour cap: 1:30:05 is 3600 + 1800 + 5 = 5405 s. Two parts mean hours and
    // minutes, so 0:45 is 2700 s, and a bare number is seconds.
    EXPECT_EQ(CCsvValues::ParseDuration("1:30:05"), 5405);
    EXPECT_EQ(CCsvValues::ParseDuration("120:00:00"), 432000);
    EXPECT_EQ(CCsvValues::ParseDuration("0:45"), 2700);
    EXPECT_EQ(CCsvValues::ParseDuration("3600"), 3600);
    EXPECT_FALSE(CCsvValues::ParseDuration("1:75:00"));
    EXPECT_FALSE(CCsvValues::ParseDuration("-5"));

    // A decimal comma, an overflow such as 1e400, and nan are all refused.
    EXPECT_EQ(CCsvValues::ParseNumber("12.5"), 12.5);
    EXPECT_EQ(CCsvValues::ParseNumber(" 7 "), 7.0);
    EXPECT_EQ(CCsvValues::ParseNumber(".5"), 0.5);
    EXPECT_FALSE(CCsvValues::ParseNumber("12,5"));
    EXPECT_FALSE(CCsvValues::ParseNumber("1e400"));
    EXPECT_FALSE(CCsvValues::ParseNumber("nan"));
}

} // namespace
