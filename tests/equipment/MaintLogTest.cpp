// The maintenance log on a real database: entries are appended whole and read back in the order
// of a query, a pass rewrites the rows it reads, and closing the log leaves the shared connection
// (and every other query on it) alone.
#include "db/MaintLog.h"
#include "db/ItemTypes.h"
#include "db/Tables.h"
#include "tests/support/DbFixture.h"

namespace {

// Each test gets a fresh database from the fixture. Entry builds a bike entry whose item fields
// are fixed, so a test varies only the date, component, distance and time. ReadAll drains a query
// and closes it.
class MaintLogTest : public DbFixture {
protected:
    // SetDate fills both date fields from the packed date. The test below shows that 7042004 keeps
    // dateServiced at 7042004 and sets yearDateServiced to 20040704.
    static MaintLogEntry Entry(qint32 date, const QString& component, double miles,
                               qint32 seconds) {
        MaintLogEntry e;
        e.SetDate(date);
        e.itemType = equip::kBike;
        e.itemId = 100;
        e.itemName = QStringLiteral("Red Racer");
        e.component = component;
        e.distance = miles;
        e.compTime = seconds;
        return e;
    }
    // The vector holds copies of each row, in the order the SQL returns them. Close runs before
    // returning, so the same CMaintLog can open the next query.
    std::vector<MaintLogEntry> ReadAll(CMaintLog& log, const QString& sql) {
        std::vector<MaintLogEntry> entries;
        EXPECT_TRUE(log.OpenQuery(sql)) << log.LastError().toStdString();
        MaintLogEntry e;
        while (log.ReadNext(&e))
            entries.push_back(e);
        // An empty LastError after the loop shows the loop stopped at the end of the rows, not on
        // a failed read.
        EXPECT_EQ(log.LastError(), QString());
        log.Close();
        return entries;
    }
};

TEST_F(MaintLogTest, EntriesAreStoredWholeAndReadBackInTheQuerysOrder) {
    CMaintLog log;
    MaintLogEntry chain = Entry(7042004, QStringLiteral("Chain"), 1234.56, 200000);
    EXPECT_EQ(chain.dateServiced, 7042004);
    EXPECT_EQ(chain.yearDateServiced, 20040704);
    // Longer than the 49 characters an entry once held: the history report's filters need all.
    chain.compInfo = QStringLiteral("KMC X10 silver, 116 links, waxed; replaced after the 2004 "
                                    "season with a quick link");
    // 12312003 gives the year key 20031231. That is smaller than the chain's 20040704, even though
    // the raw DateServiced 12312003 is larger than 7042004.
    MaintLogEntry tire = Entry(12312003, QStringLiteral("Tire"), 1500.25, 180000);
    tire.itemType = equip::kTire;
    tire.itemBrand = QStringLiteral("Conti");
    tire.exFld1Desc = QStringLiteral("Flat Tires");
    tire.exFld1Data = 3;
    ASSERT_TRUE(log.Append(chain)) << log.LastError().toStdString();
    ASSERT_TRUE(log.Append(tire)) << log.LastError().toStdString();
    EXPECT_EQ(Count(QStringLiteral("MaintenanceLog")), 2);

    // Ordering by YearDateServiced puts the tire first, although it was appended second. Ordering
    // by the raw date would put it last.
    const auto byDate = ReadAll(log, QStringLiteral("SELECT * FROM MaintenanceLog ORDER BY "
                                                    "YearDateServiced"));
    ASSERT_EQ(byDate.size(), 2u);
    // The comparison is of whole entries, so the extra field, the brand and a compInfo longer than
    // 49 characters must all come back unchanged.
    EXPECT_EQ(byDate[0], tire);
    EXPECT_EQ(byDate[1], chain);
    // Each Append gets its own ID, so two appends give two distinct IDs.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(DISTINCT ID) FROM MaintenanceLog")).toInt(), 2);
}

TEST_F(MaintLogTest, AnEmptyLogReadsNothingAndAPassRewritesTheRowsItReads) {
    CMaintLog log;
    // A query over an empty table yields no entries and no error.
    EXPECT_TRUE(ReadAll(log, QStringLiteral("SELECT * FROM MaintenanceLog")).empty());

    // Rows of an older layout have no date key yet; a pass fills it in place.
    for (int day : {5, 6, 7})
        Exec(QStringLiteral("INSERT INTO MaintenanceLog (DateServiced, ItemType, ItemID, "
                            "Component, YearDateServiced) VALUES (?, 2050, 100, 'Chain', 0)"),
             {7002004 + day * 10000});
    // Ordering by ID visits the rows in insertion order, so rows[0] is day 5 and rows[2] is day 7.
    ASSERT_TRUE(log.OpenQuery(QStringLiteral("SELECT * FROM MaintenanceLog ORDER BY ID")));
    // RewritePrevious acts on the row most recently returned by ReadNext, so before any read there
    // is nothing to write.
    EXPECT_FALSE(log.RewritePrevious(MaintLogEntry{})); // nothing read yet
    MaintLogEntry e;
    int rewritten = 0;
    while (log.ReadNext(&e)) {
        // Recomputing from the stored date turns 7052004 into the key 20040705.
        e.SetDate(e.dateServiced);
        // Writing while the query is still open must not disturb the cursor. The count of 3 shows
        // that every row was still visited once.
        ASSERT_TRUE(log.RewritePrevious(e)) << log.LastError().toStdString();
        ++rewritten;
    }
    log.Close();
    EXPECT_EQ(rewritten, 3);
    const auto rows = ReadAll(log, QStringLiteral("SELECT * FROM MaintenanceLog ORDER BY ID"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].yearDateServiced, 20040705);
    EXPECT_EQ(rows[2].yearDateServiced, 20040707);
    // The rewrite writes the whole entry back, so fields it did not change, such as the component,
    // keep their values.
    EXPECT_EQ(rows[2].component, QStringLiteral("Chain"));
}

TEST_F(MaintLogTest, ClosingTheLogLeavesTheSharedConnectionOpen) {
    Exec(QStringLiteral("INSERT INTO RideTypes (RideType, Rank) VALUES ('Road', 1), ('Trail', "
                        "2)"));
    CRideTypeSet types;
    // The ride-type query sits on its first row, Road, while the log writes and closes on the same
    // connection.
    ASSERT_TRUE(types.Open(QStringLiteral("SELECT * FROM RideTypes ORDER BY Rank")));
    CMaintLog log;
    ASSERT_TRUE(log.Append(Entry(7042004, QStringLiteral("Chain"), 1, 1)));
    // Close ends only the log's own query.
    log.Close();
    // The other query on the connection goes on where it was.
    EXPECT_EQ(types.GetText(QStringLiteral("RideType")), QStringLiteral("Road"));
    ASSERT_TRUE(types.MoveNext()) << types.LastError().toStdString();
    EXPECT_EQ(types.GetText(QStringLiteral("RideType")), QStringLiteral("Trail"));
    EXPECT_TRUE(database.isOpen());
}

TEST_F(MaintLogTest, AFailedAppendSaysWhyAndWritesNothing) {
    CMaintLog log;
    // A 256-character component makes Append fail. The row count stays 0, so nothing partial was
    // written.
    MaintLogEntry tooLong = Entry(7042004, QString(256, u'x'), 1, 1);
    EXPECT_FALSE(log.Append(tooLong));
    EXPECT_FALSE(log.LastError().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("MaintenanceLog")), 0);

    Exec(QStringLiteral("DROP TABLE MaintenanceLog"));
    // With the table gone, Append fails and its error names the missing table.
    EXPECT_FALSE(log.Append(Entry(7042004, QStringLiteral("Chain"), 1, 1)));
    EXPECT_TRUE(log.LastError().contains(QStringLiteral("MaintenanceLog")))
        << log.LastError().toStdString();
}

} // namespace
