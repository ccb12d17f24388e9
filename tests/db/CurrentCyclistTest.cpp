/*
 * Tests LookupCurCyclist against a blank database made for each test and reached through its own
 * named data source. A known ID fills the state's cyclist name, an unknown ID empties the name but
 * keeps the ID, and a database error shows exactly one error message and leaves the ID with an
 * empty name. CyclistDatabase creates the file, registers the data source, writes the given rows
 * through CCyclistSet and closes every connection when it goes out of scope.
 */
#include "db/CurrentCyclist.h"

#include "core/AppState.h"
#include "db/BlankDatabase.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A blank database reached through its own data source, with the given cyclists.
struct CyclistDatabase {
    TempEnvironment env;
    // Names the data source that the constructor registers as "CyclistLookup"; the two names must
    // match or nothing can be opened.
    QString connect = QStringLiteral("ODBC;DSN=CyclistLookup");

    explicit CyclistDatabase(const QList<QPair<int, QString>>& cyclists) {
        const QString file = env.FilePath(QStringLiteral("Cranksheet.mdb"));
        QString error;
        EXPECT_TRUE(db::CreateBlankDatabase(file, &error)) << qPrintable(error);
        EXPECT_TRUE(platform::CreateDataSource(QStringLiteral("CyclistLookup"), file));
        CCyclistSet set(connect);
        EXPECT_TRUE(set.Open(CRecordset::dynaset));
        // Each pair becomes one new record, and the write must report Written so that a row that
        // did not land fails the test here rather than in the lookup.
        for (const auto& [id, name] : cyclists) {
            set.AddNew();
            set.SetLong(QStringLiteral("ID"), id);
            set.SetText(QStringLiteral("Cyclist"), name);
            EXPECT_EQ(set.Update(), CRecordset::UpdateResult::Written)
                << qPrintable(set.LastError());
        }
        set.Close();
    }
    // The destructor body runs before the members are destroyed, so every connection is closed
    // before env removes the temporary folder that holds the database file.
    ~CyclistDatabase() { platform::CloseAllConnections(); }
};

} // namespace

TEST(CurrentCyclist, LookupFindsTheNameOrLeavesItEmpty) {
    // The apostrophe in the second name checks that a quote in a stored name comes back unchanged.
    CyclistDatabase db({{100, QStringLiteral("Ann")}, {101, QStringLiteral("O'Brien")}});
    CAppState state;
    state.SetCurCyclistID(101);
    EXPECT_TRUE(LookupCurCyclist(state, db.connect));
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("O'Brien"));

    state.SetCurCyclistID(555); // no such cyclist: name empty, ID kept
    EXPECT_TRUE(LookupCurCyclist(state, db.connect));
    EXPECT_EQ(state.CurCyclistName(), QString());
    EXPECT_EQ(state.CurCyclistID(), 555);
}

TEST(CurrentCyclist, LookupReportsADatabaseErrorAndKeepsTheCyclist) {
    CyclistDatabase db({{100, QStringLiteral("Ann")}});
    {
        QSqlDatabase conn;
        ASSERT_TRUE(platform::OpenConnection(db.connect, &conn, nullptr));
        // Dropping the table makes the lookup's query fail; the block ends first so that this
        // connection handle is released before the lookup runs.
        QSqlQuery(conn).exec(QStringLiteral("DROP TABLE Cyclist"));
    }
    ScriptedPrompts prompts;
    CAppState state;
    state.SetCurCyclistID(100);
    // The lookup returns true even after a database error, which is reported through a message
    // instead.
    EXPECT_TRUE(LookupCurCyclist(state, db.connect));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral(
        "Cannot Load the Current Cyclist\nERROR - DB Exception - LookupCurCyclist()\n")));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(state.CurCyclistID(), 100);
    EXPECT_EQ(state.CurCyclistName(), QString());
}
