// The report font: the stored description on screen, the point size on paper.
#include "reports/page/ReportFont.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(ReportFont, ScreenUsesTheStoredHeightAndPaperThePointSize) {
    FontSettings s;
    s.faceName = QStringLiteral("Arial");
    s.height = -13;
    s.pointSize = 120;
    s.weight = 700;
    s.italic = 1;
    s.underline = 1;

    const QFont screen = ReportFont(s, false);
    EXPECT_EQ(screen.pixelSize(), 13);
    EXPECT_EQ(screen.family(), QStringLiteral("Arial"));
    EXPECT_EQ(screen.weight(), QFont::Bold);
    EXPECT_TRUE(screen.italic());
    EXPECT_TRUE(screen.underline());
    EXPECT_FALSE(screen.strikeOut());

    const QFont paper = ReportFont(s, true);
    EXPECT_EQ(paper.pixelSize(), -1); // sized in points, whatever the printer's resolution
    EXPECT_DOUBLE_EQ(paper.pointSizeF(), 12.0);
    EXPECT_EQ(paper.weight(), QFont::Bold);
}

TEST(ReportFont, OddSettingsStillGiveAUsableFont) {
    struct Case {
        const char* what;
        qint32 height, pointSize;
        bool printer;
        int pixels;    // expected pixel size, or -1 for a point size
        double points; // expected point size when sized in points
    };
    const Case cases[] = {
        {"no stored height: the point size decides on screen", 0, 100, false, -1, 10.0},
        {"no point size: ten points", -13, 0, true, -1, 10.0},
        {"absurd point size is held", -13, 1000000, true, -1, 500.0},
        {"absurd height is held", -1000000, 100, false, 2000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontSettings s;
        s.height = c.height;
        s.pointSize = c.pointSize;
        const QFont f = ReportFont(s, c.printer);
        EXPECT_EQ(f.pixelSize(), c.pixels);
        if (c.pixels < 0) {
            EXPECT_DOUBLE_EQ(f.pointSizeF(), c.points);
        }
    }
    // A positive height is the whole character cell.
    FontSettings cell;
    cell.height = 20;
    EXPECT_NEAR(QFontMetrics(ReportFont(cell, false)).height(), 20, 1);
}

} // namespace
