// The recordset behaviours the windows rely on: walking, reading by name, NULLs and bad stored
// values, what Update writes, shared transactions, bound names and damaged files.
#include "db/Tables.h"
#include "db/WriteTransaction.h"
#include "platform/SqliteHandle.h"
#include "tests/support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

namespace {

// Every case runs twice: reading through SQLite's own API and through Qt SQL.
class RecordsetTest : public DbFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        platform::SetNativeReads(GetParam());
        DbFixture::SetUp();
    }
    void TearDown() override {
        DbFixture::TearDown();
        platform::SetNativeReads(true);
    }

    // Adds a ride through the record class.
    void AddRide(qint32 id, double distance, const QString& notes = QString()) {
        CCranksheetSet rides(connect);
        ASSERT_TRUE(rides.Open());
        ASSERT_TRUE(rides.AddNew());
        rides.SetLong("ID", id);
        rides.SetLong("CyclistID", 1);
        rides.SetDouble("Distance", distance);
        rides.SetText("Notes", notes);
        ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written)
            << rides.LastError().toStdString();
    }
    QList<qint32> WalkIds(CRecordset& set) {
        QList<qint32> ids;
        if (!set.IsBOF()) {
            EXPECT_TRUE(set.MoveFirst());
        }
        while (!set.IsEOF()) {
            ids << set.GetLong("ID");
            EXPECT_TRUE(set.MoveNext()) << set.LastError().toStdString();
        }
        return ids;
    }
};

TEST_P(RecordsetTest, WalkCountsRowsAndMoveFirstStartsAgain) {
    for (qint32 id : {2003070401, 2003070402, 2003070501, 2003080101})
        AddRide(id, 10.5);
    CCranksheetSet rides(connect);
    ASSERT_TRUE(rides.Open("SELECT * FROM Rides WHERE CyclistID = ? ORDER BY ID", {1}));
    EXPECT_FALSE(rides.IsBOF());
    EXPECT_EQ(rides.GetRecordCount(), 1);
    EXPECT_EQ(WalkIds(rides), (QList<qint32>{2003070401, 2003070402, 2003070501, 2003080101}));
    EXPECT_EQ(rides.GetRecordCount(), 4);
    EXPECT_FALSE(rides.MoveNext());
    EXPECT_FALSE(rides.LastError().isEmpty());

    ASSERT_TRUE(rides.MoveFirst());
    EXPECT_EQ(rides.GetLong("ID"), 2003070401);
    EXPECT_EQ(rides.GetRecordCount(), 4);

    // After an added row is stored the row that was current is current again.
    ASSERT_TRUE(rides.MoveNext());
    ASSERT_TRUE(rides.AddNew());
    EXPECT_EQ(rides.GetLong("ID"), 0);
    rides.SetLong("ID", 2003070403);
    rides.SetLong("CyclistID", 1);
    ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written);
    EXPECT_EQ(rides.GetLong("ID"), 2003070402);

    // Deleting while walking: the walk goes on with the next row.
    ASSERT_TRUE(rides.Delete());
    EXPECT_TRUE(rides.IsDeleted());
    EXPECT_FALSE(rides.Edit());
    ASSERT_TRUE(rides.MoveNext());
    EXPECT_FALSE(rides.IsDeleted());
    ASSERT_TRUE(rides.Requery());
    EXPECT_EQ(WalkIds(rides), (QList<qint32>{2003070401, 2003070403, 2003070501, 2003080101}));
}

TEST_P(RecordsetTest, UpdateWritesOnlyChangedColumnsAndSaysWhetherItWrote) {
    AddRide(2003070401, 10.0, "before");
    CCranksheetSet rides(connect);
    ASSERT_TRUE(rides.Open("SELECT * FROM Rides WHERE ID = ?", {2003070401}));

    ASSERT_TRUE(rides.Edit());
    rides.SetDouble("Distance", 10.0); // the same value again
    rides.SetText("Notes", "before");
    EXPECT_EQ(rides.Update(), CRecordset::UpdateResult::NothingToWrite);
    EXPECT_TRUE(rides.LastError().isEmpty());
    EXPECT_EQ(rides.Update(), CRecordset::UpdateResult::Failed); // no edit in progress
    EXPECT_FALSE(rides.LastError().isEmpty());

    // Another writer changes the notes; an edit of the distance leaves them alone.
    Exec("UPDATE Rides SET Notes = 'changed elsewhere'");
    ASSERT_TRUE(rides.Edit());
    rides.SetDouble("Distance", 12.25);
    EXPECT_EQ(rides.Update(), CRecordset::UpdateResult::Written) << rides.LastError().toStdString();
    EXPECT_EQ(Scalar("SELECT Notes FROM Rides").toString(), "changed elsewhere");
    EXPECT_EQ(Scalar("SELECT Distance FROM Rides").toDouble(), 12.25);

    // CancelUpdate restores the row as read.
    ASSERT_TRUE(rides.Edit());
    rides.SetDouble("Distance", 99);
    rides.CancelUpdate();
    EXPECT_EQ(rides.GetDouble("Distance"), 12.25);

    // A row deleted behind the recordset's back is reported, not silently lost.
    Exec("DELETE FROM Rides");
    ASSERT_TRUE(rides.Edit());
    rides.SetDouble("Distance", 13);
    EXPECT_EQ(rides.Update(), CRecordset::UpdateResult::Failed);
    EXPECT_TRUE(rides.LastError().contains("no longer exists")) << rides.LastError().toStdString();
}

TEST_P(RecordsetTest, RefusedWritesLeaveTheTableAsItWas) {
    AddRide(2003070401, 10.0);
    CCranksheetSet rides(connect);
    ASSERT_TRUE(rides.Open("SELECT ID, Distance FROM Rides"));
    ASSERT_TRUE(rides.Edit());
    rides.SetText("Notes", QString(256, u'x'));
    EXPECT_EQ(rides.Update(), CRecordset::UpdateResult::Failed);
    EXPECT_TRUE(rides.LastError().contains("Notes")) << rides.LastError().toStdString();
    rides.CancelUpdate();

    // Without the key in the query a row cannot be identified.
    ASSERT_TRUE(rides.Open("SELECT Distance FROM Rides"));
    EXPECT_FALSE(rides.Edit());
    EXPECT_FALSE(rides.Delete());
    EXPECT_TRUE(rides.LastError().contains("ID")) << rides.LastError().toStdString();

    // A duplicate key gives the engine's message.
    ASSERT_TRUE(rides.AddNew());
    rides.SetLong("ID", 2003070401);
    EXPECT_EQ(rides.Update(), CRecordset::UpdateResult::Failed);
    EXPECT_TRUE(rides.LastError().contains("UNIQUE")) << rides.LastError().toStdString();
    EXPECT_EQ(Scalar("SELECT count(*) FROM Rides").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT Notes FROM Rides").toString(), "");
}

TEST_P(RecordsetTest, NullNumbersReadAsNotRecordedAndTheClassesWriteNoNull) {
    Exec("INSERT INTO Rides (ID) VALUES (2003070401)");
    CCranksheetSet rides(connect);
    ASSERT_TRUE(rides.Open());
    EXPECT_FALSE(rides.IsColumnNull("ID"));
    EXPECT_TRUE(rides.IsColumnNull("Distance"));
    EXPECT_EQ(rides.GetDouble("Distance"), 0.0);
    EXPECT_TRUE(rides.IsColumnNull("StartTemp"));
    EXPECT_TRUE(rides.IsColumnNull("Notes"));
    EXPECT_EQ(rides.GetColumnText("Notes"), "");
    EXPECT_EQ(rides.GetColumnText("HeartRateMax"), "");

    // An edit writes only what it sets; an added row has every column.
    ASSERT_TRUE(rides.Edit());
    rides.SetDouble("Distance", 0.0);
    ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written);
    EXPECT_EQ(Scalar("SELECT Distance IS NULL FROM Rides").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT Notes IS NULL FROM Rides").toInt(), 1);

    AddRide(2003070402, 5.0);
    QSqlQuery q(database);
    ASSERT_TRUE(q.exec("SELECT * FROM Rides WHERE ID = 2003070402"));
    ASSERT_TRUE(q.next());
    for (int i = 0; i < q.record().count(); ++i)
        EXPECT_FALSE(q.isNull(i)) << q.record().fieldName(i).toStdString();
}

TEST_P(RecordsetTest, ColumnsAreReadByNameWhateverTheResultShape) {
    AddRide(2003070401, 21.5, "hills");
    CCranksheetSet rides(connect);
    ASSERT_TRUE(rides.Open("SELECT Notes, Distance AS Distance, ID FROM Rides"));
    EXPECT_EQ(rides.GetLong("ID"), 2003070401);
    EXPECT_EQ(rides.GetDouble("Distance"), 21.5);
    EXPECT_EQ(rides.GetText("Notes"), "hills");
    EXPECT_TRUE(rides.IsColumnNull("CyclistID"));
    EXPECT_EQ(rides.GetLong("CyclistID"), 0);

    // A column set on one row of a partial result does not leak into the next row.
    AddRide(2003070402, 3.0, "flat");
    ASSERT_TRUE(rides.Open("SELECT ID, Distance FROM Rides ORDER BY ID"));
    ASSERT_TRUE(rides.Edit());
    rides.SetText("Notes", "edited");
    ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written);
    ASSERT_TRUE(rides.MoveNext());
    EXPECT_EQ(rides.GetLong("ID"), 2003070402);
    EXPECT_TRUE(rides.IsColumnNull("Notes"));
    EXPECT_EQ(Scalar("SELECT Notes FROM Rides WHERE ID = 2003070401").toString(), "edited");

    // A file whose table gained a column, and one whose columns stand in another order.
    Exec("ALTER TABLE Rides ADD COLUMN Extra INTEGER");
    Exec("UPDATE Rides SET Extra = 5");
    ASSERT_TRUE(rides.Open());
    EXPECT_EQ(rides.GetText("Notes"), "edited");
    EXPECT_EQ(rides.GetLong("CyclistID"), 1);

    rides.Close(); // an unfinished query keeps the schema from changing
    Exec("DROP TABLE Course");
    Exec("CREATE TABLE Course ([Course Distance] DOUBLE, CourseName VARCHAR(255), "
         "CourseID INTEGER PRIMARY KEY, CourseDescription VARCHAR(255))");
    Exec("INSERT INTO Course VALUES (12.5, 'Lake loop', 3, 'flat')");
    CCourseSet courses(connect);
    ASSERT_TRUE(courses.Open("SELECT * FROM Course ORDER BY CourseName"));
    EXPECT_EQ(courses.GetLong("CourseID"), 3);
    EXPECT_EQ(courses.GetText("CourseName"), "Lake loop");
    EXPECT_EQ(courses.GetDouble("Course Distance"), 12.5);
    EXPECT_EQ(courses.GetText(courses.ColumnIndex("coursedescription")), "flat");
}

TEST_P(RecordsetTest, WrongStoredValuesReadSafely) {
    // Text where numbers belong, numbers out of the column type's range, text as numbers.
    Exec("INSERT INTO Rides (ID, Distance, StartDate, HeartRateMax, RideType, CombineDay, Notes, "
         "Calories) VALUES (1, 'far', 'x7', 300, 70000, 5, 42, '  12 ')");
    CCranksheetSet rides(connect);
    ASSERT_TRUE(rides.Open());
    EXPECT_EQ(rides.GetDouble("Distance"), 0.0);
    EXPECT_FALSE(rides.IsColumnNull("Distance"));
    EXPECT_EQ(rides.GetLong("StartDate"), 0);
    EXPECT_EQ(rides.GetByte("HeartRateMax"), 255);
    EXPECT_EQ(rides.GetInt("RideType"), 32767);
    EXPECT_TRUE(rides.GetBool("CombineDay"));
    EXPECT_EQ(rides.GetText("Notes"), "42");
    EXPECT_EQ(rides.GetLong("Calories"), 12);
}

TEST_P(RecordsetTest, OneTransactionSpansSeveralRecordObjects) {
    CCranksheetSet rides(connect);
    CBikeSet bikes(connect);
    ASSERT_TRUE(rides.Open());
    ASSERT_TRUE(bikes.Open());
    for (bool commit : {false, true}) {
        {
            CWriteTransaction transaction(connect);
            ASSERT_TRUE(transaction.Begun()) << transaction.Error().toStdString();
            ASSERT_TRUE(rides.AddNew());
            rides.SetLong("ID", 2003070401);
            rides.SetLong("BikeID", 7);
            ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written)
                << rides.LastError().toStdString();
            ASSERT_TRUE(bikes.AddNew());
            bikes.SetLong("BikeID", 7);
            bikes.SetDouble("BikeDistance", 20.0);
            ASSERT_EQ(bikes.Update(), CRecordset::UpdateResult::Written)
                << bikes.LastError().toStdString();
            if (commit) {
                ASSERT_TRUE(transaction.Commit()) << transaction.Error().toStdString();
            }
        } // without Commit the guard rolls back
        EXPECT_EQ(Scalar("SELECT count(*) FROM Rides").toInt(), commit ? 1 : 0);
        EXPECT_EQ(Scalar("SELECT count(*) FROM Bikes").toInt(), commit ? 1 : 0);
    }
}

// Each step of the guard is checked and its failure reported, never taken for a success.
TEST_P(RecordsetTest, TheWriteTransactionReportsEveryRefusedStep) {
    {
        CWriteTransaction unknown(QStringLiteral("ODBC;DSN=NoSuchSource"));
        EXPECT_FALSE(unknown.Begun());
        EXPECT_FALSE(unknown.Error().isEmpty());
        EXPECT_FALSE(unknown.Commit());
    }
    CWriteTransaction outer(connect);
    ASSERT_TRUE(outer.Begun());
    {
        CWriteTransaction nested(connect); // the engine has no nested transactions
        EXPECT_FALSE(nested.Begun());
        EXPECT_FALSE(nested.Error().isEmpty());
    }
    Exec("INSERT INTO Course (CourseID, CourseName) VALUES (1, 'Loop')");
    ASSERT_TRUE(outer.Commit()) << outer.Error().toStdString();
    EXPECT_FALSE(outer.Commit()); // nothing left to commit
    EXPECT_FALSE(outer.Begun());
}

TEST_P(RecordsetTest, NamesReachSqlOnlyAsBoundValues) {
    const QString hostile = QStringLiteral("O'Brien\"); DROP TABLE Rides; --");
    CCyclistSet cyclists(connect);
    ASSERT_TRUE(cyclists.Open());
    ASSERT_TRUE(cyclists.AddNew());
    cyclists.SetLong("ID", 1);
    cyclists.SetText("Cyclist", hostile);
    ASSERT_EQ(cyclists.Update(), CRecordset::UpdateResult::Written)
        << cyclists.LastError().toStdString();

    const QString byName = QStringLiteral("SELECT * FROM Cyclist WHERE Cyclist = ?");
    ASSERT_TRUE(cyclists.Open(CRecordset::dynaset, byName, {hostile}));
    EXPECT_EQ(cyclists.GetRecordCount(), 1);
    EXPECT_EQ(cyclists.GetText("Cyclist"), hostile);
    for (const db::TableDef* t : db::AllTables()) {
        CRecordset set(*t, connect);
        EXPECT_TRUE(set.Open()) << set.LastError().toStdString();
    }

    ASSERT_TRUE(cyclists.Open(CRecordset::dynaset, byName, {QStringLiteral("Nobody")}));
    EXPECT_EQ(cyclists.GetRecordCount(), 0);
    EXPECT_TRUE(cyclists.IsBOF() && cyclists.IsEOF());
}

// Files that are not sound databases of this layout: every open fails with the engine's message.
TEST_P(RecordsetTest, BadFilesFailToOpenWithTheEngineMessage) {
    // A real database with enough rides to span many pages, then cut in half.
    ASSERT_TRUE(database.transaction());
    for (int i = 1; i <= 400; ++i)
        AddRide(2003070400 + i, i, QString(200, u'n'));
    ASSERT_TRUE(database.commit());
    database = QSqlDatabase();
    platform::CloseAllConnections();
    QFile full(path);
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    full.close();

    const QString lacking = env.FilePath("lacking.mdb");
    ASSERT_TRUE(db::CreateBlankDatabase(lacking, nullptr));
    {
        QSqlDatabase raw;
        ASSERT_TRUE(platform::OpenConnection("DBQ=" + lacking, &raw, nullptr));
        ASSERT_TRUE(platform::ExecSql(raw, "DROP TABLE Rides", nullptr));
    }
    platform::CloseAllConnections();

    struct Case {
        const char* description;
        QByteArray content; // empty with a null array: keep the file as it is
        const char* message;
    } cases[] = {
        {"text file", QByteArray("Ride log\n") + QByteArray(3000, 'r'), "file is not a database"},
        {"empty file", QByteArray(""), "no such table: Rides"},
        {"truncated database", bytes.left(bytes.size() / 2), "malformed"},
        {"damaged header", QByteArray(100, '\xff') + bytes.mid(100), "file is not a database"},
        {"no Rides table", QByteArray(), "no such table: Rides"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        QString file = lacking;
        if (!c.content.isNull()) {
            file = env.FilePath(QStringLiteral("bad%1.mdb").arg(++n));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const QString dsn = QStringLiteral("Bad%1").arg(n);
        ASSERT_TRUE(platform::CreateDataSource(dsn, file));
        CCranksheetSet rides("ODBC;DSN=" + dsn);
        bool walked = rides.Open("SELECT * FROM Rides ORDER BY ID");
        while (walked && !rides.IsEOF())
            walked = rides.MoveNext();
        EXPECT_FALSE(walked);
        EXPECT_TRUE(rides.LastError().contains(c.message)) << rides.LastError().toStdString();
    }
}

// Closing the connections mid-walk (as a restore does) really closes the file, and the walk then
// fails with a message instead of crashing.
TEST_P(RecordsetTest, ClosingTheConnectionMidWalkEndsTheWalkCleanly) {
    for (qint32 id : {2003070401, 2003070402, 2003070403})
        AddRide(id, 1.0);
    CCranksheetSet rides(connect);
    ASSERT_TRUE(rides.Open("SELECT * FROM Rides ORDER BY ID"));
    database = QSqlDatabase();
    platform::CloseAllConnections();
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
        EXPECT_NE(fd.symLinkTarget(), QFileInfo(path).absoluteFilePath());
    // The walk stops: either at the end or with the reason.
    const bool moved = rides.MoveNext();
    EXPECT_TRUE(moved ? rides.IsEOF() : !rides.LastError().isEmpty());

    ASSERT_TRUE(rides.Open("SELECT * FROM Rides ORDER BY ID"));
    EXPECT_EQ(WalkIds(rides).size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Reads, RecordsetTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Native" : "QtSql";
                         });

} // namespace
