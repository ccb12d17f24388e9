// A log laid down on an empty server database: the tables and columns of a new file, the
// program's own parts, the seeded lookup lists and the marks that tell a second computer the
// database is ready.

#include "db/ServerDatabase.h"
#include "db/BlankDatabase.h"
#include "db/DatabaseFile.h"
#include "db/LayoutHistory.h"
#include "db/Schema.h"
#include "db/ServiceIntervals.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"
#include "tests/support/ServerDatabase.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

const QString kServer = QStringLiteral("ODBC;DSN=Cranksheet");

QStringList Rows(const QSqlDatabase& db, const QString& table, const QString& key) {
    QStringList rows;
    QSqlQuery q(db);
    EXPECT_TRUE(platform::PrepareSql(
        q, db, QStringLiteral("SELECT * FROM [%1] ORDER BY [%2]").arg(table, key)));
    EXPECT_TRUE(q.exec()) << table.toStdString();
    QStringList names;
    for (int i = 0; i < q.record().count(); ++i)
        names << q.record().fieldName(i).toLower();
    rows << table + QStringLiteral(": ") + names.join(u',');
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < names.size(); ++i)
            values << q.value(i).toString();
        rows << values.join(u'|');
    }
    return rows;
}

// Everything a reader can see of a database: each table's columns and its rows in key order, the
// leading columns of the ride indexes and the marks.
QStringList Contents(const QSqlDatabase& db) {
    QStringList lines;
    for (const db::TableDef* table : db::AllTables())
        lines << Rows(db, table->name, table->keyColumn);
    lines << Rows(db, QStringLiteral("ServiceIntervals"), QStringLiteral("ID"));
    QStringList leading;
    QString error;
    EXPECT_TRUE(platform::IndexLeadingColumns(db, QStringLiteral("Rides"), &leading, &error))
        << error.toStdString();
    // The server keeps an index for every key as well; the file's rides need none for theirs.
    leading.removeAll(QStringLiteral("id"));
    leading.sort();
    lines << QStringLiteral("ride indexes: ") + leading.join(u',');
    int mark = -1;
    EXPECT_TRUE(db::ReadUpgradeMark(db, &mark, &error)) << error.toStdString();
    QVariant id;
    EXPECT_TRUE(platform::ReadMark(db, platform::DatabaseMark::ApplicationId, &id, &error));
    lines << QStringLiteral("marks: %1 %2").arg(mark).arg(id.toLongLong());
    return lines;
}

std::string Text(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

QSqlDatabase Server() {
    QSqlDatabase db;
    QString error;
    EXPECT_TRUE(platform::OpenConnection(kServer, &db, &error)) << error.toStdString();
    return db;
}

// The same log as a new installation's file holds.
QStringList NewFileContents(const TempEnvironment& env) {
    const QString file = env.FilePath(QStringLiteral("New.mdb"));
    QString error;
    EXPECT_TRUE(db::CreateStartingDatabase(file, &error)) << error.toStdString();
    QStringList lines;
    {
        QSqlDatabase db;
        EXPECT_TRUE(platform::OpenConnection(QStringLiteral("DBQ=") + file, &db, &error));
        lines = Contents(db);
    }
    platform::CloseConnection(QStringLiteral("DBQ=") + file);
    return lines;
}

class ServerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestServerDatabase::Configured())
            GTEST_SKIP() << TestServerDatabase::SkipReason();
        QString error;
        ASSERT_TRUE(server.Create(&error)) << error.toStdString();
    }
    void Prepare() {
        QString error;
        ASSERT_TRUE(db::PrepareServerDatabase(kServer, &error)) << error.toStdString();
    }

    TestServerDatabase server;
};

TEST_F(ServerDatabaseTest, AnEmptyDatabaseGetsTheLogOfANewFile) {
    Prepare();
    const QStringList contents = Contents(Server());
    EXPECT_EQ(Text(contents), Text(NewFileContents(server.env)));
    // The lists are seeded: a ride type follows the heading of its table.
    const qsizetype rideTypes =
        contents.indexOf(QRegularExpression(QStringLiteral("^RideTypes: .*")));
    ASSERT_GE(rideTypes, 0);
    EXPECT_FALSE(contents.value(rideTypes + 1).contains(u':'));
    QString error;
    EXPECT_EQ(db::ServerDatabaseVersion(kServer, &error), QStringLiteral(CRANKSHEET_VERSION));
}

// The column types as the server keeps them: the one type map of the layout.
TEST_F(ServerDatabaseTest, ColumnsHaveTheServerTypesOfTheLayout) {
    Prepare();
    const struct {
        const char* table;
        const char* column;
        const char* type;
    } cases[] = {
        {"rides", "id", "integer"},
        {"rides", "distance", "double precision"},
        {"rides", "combineday", "smallint"},
        {"rides", "heartratemax", "smallint"},
        {"rides", "notes", "character varying(255)"},
        {"course", "course distance", "double precision"},
        {"serviceintervals", "slotcolumn", "character varying(64)"},
    };
    QSqlDatabase db = Server();
    for (const auto& c : cases) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "SELECT format_type(a.atttypid, a.atttypmod) FROM pg_attribute a JOIN pg_class t ON "
            "t.oid = a.attrelid WHERE t.relname = ? AND a.attname = ?")));
        q.addBindValue(QLatin1String(c.table));
        q.addBindValue(QLatin1String(c.column));
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.next()) << c.table << '.' << c.column;
        EXPECT_EQ(q.value(0).toString(), QLatin1String(c.type)) << c.table << '.' << c.column;
    }
}

// A second computer, or the same one at its next start, finds the database ready and changes
// nothing; rows added meanwhile stay as they are.
TEST_F(ServerDatabaseTest, ASecondOpenChangesNothing) {
    Prepare();
    QString error;
    ASSERT_TRUE(platform::ExecSql(Server(),
                                  QStringLiteral("INSERT INTO [Course] (CourseID, CourseName, "
                                                 "CourseDescription, [Course Distance]) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  &error, {1, QStringLiteral("Loop"), QString(), 21.5}))
        << error.toStdString();
    const QStringList before = Contents(Server());
    platform::CloseAllConnections();
    Prepare();
    EXPECT_EQ(Text(Contents(Server())), Text(before));
}

// A first open cut off after the tables were made is completed at the next open.
TEST_F(ServerDatabaseTest, ALayDownCutOffAfterTheTablesIsCompleted) {
    {
        QSqlDatabase db = Server();
        CWriteTransaction transaction(db);
        QString error;
        ASSERT_TRUE(db::CreateSchema(db, &error)) << error.toStdString();
        ASSERT_TRUE(transaction.Commit());
    }
    Prepare();
    EXPECT_EQ(Text(Contents(Server())), Text(NewFileContents(server.env)));
}

} // namespace
