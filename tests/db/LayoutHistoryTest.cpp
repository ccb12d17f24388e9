// The older layouts and the upgrade scripts written from them.
#include "db/LayoutHistory.h"

#include <QStringList>
#include <gtest/gtest.h>

using db::TableId;

// For every table, the version each column arrived in must never drop while walking its column
// list, starting from 1. For example, a version-1 column listed after a version-2 column fails.
TEST(LayoutHistory, OlderColumnsComeFirstSoAppendedColumnsKeepTheOrder) {
    for (const db::TableDef* table : db::AllTables()) {
        int previous = 1;
        for (const db::ColumnDef& c : table->columns) {
            const int since = db::ColumnSince(table->id, c.name);
            EXPECT_GE(since, previous) << table->name.toStdString() << "." << c.name.toStdString();
            previous = since;
        }
    }
}

TEST(LayoutHistory, ColumnCountsOfEachVersion) {
    struct Case {
        TableId table;
        size_t v1, v2, v3;
    };
    // Each row gives a table's column count at versions 1, 2 and 3. RideTypes (0, 0, 3) exists
    // only from version 3, and Bikes grows from 60 to 137 at version 2 but not at 3.
    const Case cases[] = {
        {TableId::Bikes, 60, 137, 137},        {TableId::Fork, 9, 30, 30},
        {TableId::Wheels, 15, 44, 44},         {TableId::Tires, 7, 8, 8},
        {TableId::Cassette, 6, 7, 7},          {TableId::Rides, 57, 57, 65},
        {TableId::MaintenanceLog, 15, 15, 16}, {TableId::Cyclist, 16, 16, 16},
        {TableId::RideTypes, 0, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db::ColumnsOfVersion(c.table, 1).size(), c.v1) << int(c.table);
        EXPECT_EQ(db::ColumnsOfVersion(c.table, 2).size(), c.v2) << int(c.table);
        EXPECT_EQ(db::ColumnsOfVersion(c.table, 3).size(), c.v3) << int(c.table);
    }
}

TEST(LayoutHistory, ScriptsConnectFirstAndUseOnlyTheirKeywords) {
    for (int version : {2, 3}) {
        const QString script = db::UpgradeScript(version, QStringLiteral("ODBC;DSN=Cranksheet"));
        ASSERT_TRUE(script.endsWith(QStringLiteral("\r\n")));
        // chopped(2) drops the closing CRLF, so the split yields no trailing empty line.
        const QStringList lines = script.chopped(2).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("connect"));
        EXPECT_EQ(lines[1], QStringLiteral("ODBC;DSN=Cranksheet"));
        // i jumps by the whole entry's length, so keywords are checked only where an entry starts:
        // two lines for "new table", three for "new field".
        for (int i = 2; i < lines.size();) {
            if (lines[i] == QStringLiteral("new table")) {
                i += 2;
            } else {
                ASSERT_EQ(lines[i], QStringLiteral("new field")) << i;
                EXPECT_TRUE(lines[i + 2].startsWith(QStringLiteral("COLUMN ")));
                i += 3;
            }
        }
        // The +2 counts the CRLF, so each line with its terminator must stay under 259 characters.
        for (const QString& line : lines)
            EXPECT_LT(line.size() + 2, 259) << line.toStdString(); // the reader's line limit
    }
    const QString v3 = db::UpgradeScript(3, QStringLiteral("ODBC;DSN=Cranksheet"));
    EXPECT_TRUE(v3.contains(QStringLiteral("new table\r\n[RideTypes] (")));
    EXPECT_TRUE(
        v3.contains(QStringLiteral("new field\r\n[MaintenanceLog]\r\nCOLUMN [YearDateServiced]")));
    // Bikes gains no columns at version 3, so the version-3 script must not name it.
    EXPECT_FALSE(v3.contains(QStringLiteral("[Bikes]")));
}
