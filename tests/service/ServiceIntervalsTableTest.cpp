// The table of service intervals: the program adds it to a restored file that lacks it, and an
// item's intervals go with the item in the transaction that deletes it.
#include "core/AppState.h"
#include "db/BackupCommands.h"
#include "db/ServiceIntervals.h"
#include "equipment/EquipSetupDefs.h"
#include "forms/SetupList.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ScriptedPrompts.h"

using platform::MsgResult;

namespace {

class ServiceIntervalsTable : public DbFixture {
protected:
    // True only when sqlite_master lists exactly one table named ServiceIntervals, so the count is
    // 0 once the copy's table has been dropped.
    bool HasTable() {
        return Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                     "AND name = 'ServiceIntervals'"))
                   .toInt() == 1;
    }
    // Writes one chain interval of 2000 distance, with no time or day limit, for item type 2050
    // and the given ID; the first test writes it twice and expects a single row, so a write for
    // the same item and slot replaces rather than adds.
    void AddChainInterval(qint32 bike) {
        QString error;
        ASSERT_TRUE(db::WriteServiceIntervals(
            database, {{2050, bike, QStringLiteral("ChainReplace"), 2000.0, 0, 0}}, &error))
            << error.toStdString();
    }

    // Holds the answers the program's prompts receive, and records the texts those prompts showed.
    ScriptedPrompts prompts;
    CAppState state;
};

} // namespace

TEST_F(ServiceIntervalsTable, ARestoredFileWithoutTheTableGetsItAtOnce) {
    // A backup made before the program had intervals: the current layout without the table.
    const QString older = env.FilePath(QStringLiteral("Older.mdb"));
    QString error;
    ASSERT_TRUE(db::CreateBlankDatabase(older, &error)) << error.toStdString();
    {
        // The copy is edited over its own named connection; the inner scope closes the handle
        // before removeDatabase, as Qt expects no QSqlDatabase to still refer to a connection
        // being removed.
        const QString name = QStringLiteral("older");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(older);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(
                platform::ExecSql(db, QStringLiteral("DROP TABLE ServiceIntervals"), &error))
                << error.toStdString();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Only the copy lost the table; the fixture's own database still has it.
    EXPECT_TRUE(HasTable());

    // The Ok answers the close-all-windows notice and the file answer chooses the copy, matching
    // the two prompt texts checked below.
    prompts.answers.push_back(MsgResult::Ok);
    prompts.fileAnswers.push_back(older);
    // The callback drops the fixture's handle before the restore replaces the file, which is why
    // the connection is opened again afterwards.
    ASSERT_TRUE(db::RunRestoreCommand(state, [this] { database = QSqlDatabase(); }));
    EXPECT_EQ(prompts.Texts(), QStringList({"Restore Database - Must First Close All Windows",
                                            "File Successfully Restored From:\n" + older}));
    ASSERT_TRUE(platform::OpenConnection(connect, &database, &error)) << error.toStdString();
    EXPECT_TRUE(HasTable());
    // It takes intervals, one row per slot.
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (100, 'Road')"));
    // The same bike and slot written twice must still leave one row.
    AddChainInterval(100);
    AddChainInterval(100);
    EXPECT_EQ(Count(QStringLiteral("ServiceIntervals")), 1);
}

TEST_F(ServiceIntervalsTable, DeletingAnItemDeletesItsIntervalsInTheSameTransaction) {
    Exec(
        QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (100, 'Road'), (101, 'Town')"));
    // A wheel of the same number keeps its own interval.
    Exec(QStringLiteral("INSERT INTO Wheels (WheelID, WheelName) VALUES (100, 'Front')"));
    // Bikes 100 and 101 get a chain interval each, and a 2054 interval for ID 100 follows;
    // deleting bike 100 must take only its own row.
    AddChainInterval(100);
    AddChainInterval(101);
    QString error;
    ASSERT_TRUE(db::WriteServiceIntervals(
        database, {{2054, 100, QStringLiteral("BearingsRepackedDate"), 0.0, 0, 365}}, &error));

    CSetupList bikes(equip::EquipmentList(equip::kBike), state);
    ASSERT_TRUE(bikes.Open());

    // When the intervals cannot be deleted, the bike stays too.
    Exec(QStringLiteral("CREATE TRIGGER KeepIntervals BEFORE DELETE ON ServiceIntervals BEGIN "
                        "SELECT RAISE(ABORT, 'the intervals are kept'); END"));
    // Yes confirms the delete; the trigger's text then becomes the last message shown.
    prompts.answers.push_back(MsgResult::Yes);
    EXPECT_FALSE(bikes.Delete(bikes.FindKey(100)));
    EXPECT_EQ(prompts.messages.last().text, QStringLiteral("the intervals are kept"));
    EXPECT_EQ(Count(QStringLiteral("Bikes")), 2);
    // All three intervals are still there, none removed before the failure.
    EXPECT_EQ(Count(QStringLiteral("ServiceIntervals")), 3);

    Exec(QStringLiteral("DROP TRIGGER KeepIntervals"));
    prompts.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(bikes.Delete(bikes.FindKey(100)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(BikeName) FROM Bikes")).toString(),
              QStringLiteral("Town"));
    // Ordering by ItemType fixes the concatenation order, leaving bike 101's chain interval and
    // the 2054 interval for ID 100.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(ItemType || ':' || ItemID) FROM "
                                    "(SELECT * FROM ServiceIntervals ORDER BY ItemType)"))
                  .toString(),
              QStringLiteral("2050:101,2054:100"));
}
