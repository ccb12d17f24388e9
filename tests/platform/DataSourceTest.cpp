// Data source entries, connect strings and the shared connections they resolve to.
#include "platform/DataSource.h"
#include "tests/support/TempEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// A small SQLite file made without the data source layer.
void MakeSqliteFile(const QString& path) {
    {
        // A connection of its own name keeps this helper away from the default connection and from
        // the connections the data source layer opens; one test checks that no default connection
        // exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "maker");
        db.setDatabaseName(path);
        // A failed ASSERT here returns only from this helper, and the calling test then goes on.
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE T (A INTEGER)"));
        ASSERT_TRUE(q.exec("INSERT INTO T VALUES (7)"));
        db.close();
    }
    // The database handle went out of scope above, so no copy of it is alive when the name is
    // removed; Qt warns about a connection still in use otherwise.
    QSqlDatabase::removeDatabase("maker");
}

// Returns an invalid QVariant when the query fails or yields no row, so toInt() then gives 0 and a
// failed query shows up as a wrong count.
QVariant Scalar(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

// One row of the parse table: the text, whether it must parse, and the DSN, DBQ and DRIVER it must
// yield, with "" standing for a field left empty.
struct ParseCase {
    const char* description;
    const char* text;
    bool ok;
    const char* dsn;
    const char* dbq;
    const char* driver;
};

// For example, "DRIVER={QSQLITE};DBQ={/tmp/a;b.mdb}" parses because braces keep the ';' inside the
// value, while "DBQ={/tmp/a.mdb" with no closing brace is refused.
const ParseCase kParseCases[] = {
    {"program's own form", "ODBC;DSN=Cranksheet", true, "Cranksheet", "", ""},
    {"keys ignore case, trailing ';'", "odbc;dsn=Cranksheet;", true, "Cranksheet", "", ""},
    {"DSN with file override", "DSN=x;DBQ=/tmp/a.mdb", true, "x", "/tmp/a.mdb", ""},
    {"foreign keys ignored", "ODBC;DSN=x;UID=admin;PWD=;FIL=MS Access", true, "x", "", ""},
    {"braced values keep ';'", "DRIVER={QSQLITE};DBQ={/tmp/a;b.mdb}", true, "", "/tmp/a;b.mdb",
     "QSQLITE"},
    {"blanks around keys and values", "  DSN = Spaced Name ; ", true, "Spaced Name", "", ""},
    {"first occurrence wins", "DSN=first;DSN=second", true, "first", "", ""},
    {"file only", "DBQ=/data/Cranksheet.mdb", true, "", "/data/Cranksheet.mdb", ""},
    {"empty text", "", false, "", "", ""},
    {"ODBC alone", "ODBC", false, "", "", ""},
    {"no DSN or DBQ", "ODBC;UID=x", false, "", "", ""},
    {"stray token", "DSN=x;garbage", false, "", "", ""},
    {"ODBC not leading", "DSN=x;ODBC", false, "", "", ""},
    {"unclosed brace", "DBQ={/tmp/a.mdb", false, "", "", ""},
    {"missing key", "=x;DSN=y", false, "", "", ""},
};

TEST(ConnectStringTest, ParsesTableOfCases) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.description);
        QString error;
        const auto parsed = ParseConnectString(QString::fromUtf8(c.text), &error);
        // ASSERT_EQ ends the whole test at the first row whose success flag is wrong, and the
        // parser's message is printed with it.
        ASSERT_EQ(parsed.has_value(), c.ok) << error.toStdString();
        if (!c.ok) {
            // Every refused text must come with a message.
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(parsed->dsn, QString::fromUtf8(c.dsn));
        EXPECT_EQ(parsed->databaseFile, QString::fromUtf8(c.dbq));
        EXPECT_EQ(parsed->driver, QString::fromUtf8(c.driver));
    }
}

class DataSourceTest : public ::testing::Test {
protected:
    // The shared named connections outlive a test unless they are closed here, and the next test
    // expects to start with none.
    void TearDown() override { CloseAllConnections(); }
    TempEnvironment env;
};

// The lookup ignores case, but the entry keeps the spelling it was first written with, and QSQLITE
// is the driver when none is given.
TEST_F(DataSourceTest, EntriesAreWrittenFoundIgnoringCaseAndRemoved) {
    EXPECT_FALSE(FindDataSource("Cranksheet"));
    ASSERT_TRUE(CreateDataSource("Cranksheet", "/data/Cranksheet.mdb"));
    auto entry = FindDataSource("CRANKSHEET");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "Cranksheet");
    EXPECT_EQ(entry->driver, "QSQLITE");
    EXPECT_EQ(entry->databaseFile, "/data/Cranksheet.mdb");

    // Writing again under another spelling changes the one entry.
    ASSERT_TRUE(CreateDataSource("cranksheet", "/other.mdb", "QPSQL"));
    entry = FindDataSource("Cranksheet");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "Cranksheet");
    EXPECT_EQ(entry->driver, "QPSQL");
    EXPECT_EQ(entry->databaseFile, "/other.mdb");

    EXPECT_TRUE(RemoveDataSource("cranksheet"));
    EXPECT_FALSE(FindDataSource("Cranksheet"));
    // Removing an entry that is already gone still reports success.
    EXPECT_TRUE(RemoveDataSource("Cranksheet"));
}

TEST_F(DataSourceTest, UnwritableStoreIsReported) {
    const QString blocker = env.FilePath("not-a-folder");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // XDG_CONFIG_HOME now names a plain file, so no folder can be made under it. The write must
    // fail, and nothing can be found afterwards.
    qputenv("XDG_CONFIG_HOME", blocker.toUtf8());
    EXPECT_FALSE(CreateDataSource("Cranksheet", "/data/Cranksheet.mdb"));
    EXPECT_FALSE(FindDataSource("Cranksheet"));
}

TEST_F(DataSourceTest, OneSharedNamedConnectionPerDataSource) {
    // '#', '?' and '%' have special meanings in URIs; the open must still reach this exact file.
    const QString file = env.FilePath("db with #, ? and % in name.mdb");
    MakeSqliteFile(file);
    ASSERT_TRUE(CreateDataSource("Rides", file));

    QSqlDatabase a, b;
    QString error;
    ASSERT_TRUE(OpenConnection("ODBC;DSN=Rides", &a, &error)) << error.toStdString();
    ASSERT_TRUE(OpenConnection("dsn=rides", &b, &error)) << error.toStdString();
    // Both spellings of the connect string resolve to one connection name, and that name is the
    // one ConnectionName gives.
    EXPECT_EQ(a.connectionName(), b.connectionName());
    EXPECT_EQ(a.connectionName(), ConnectionName("ODBC;DSN=Rides"));
    EXPECT_NE(a.connectionName(), QLatin1String(QSqlDatabase::defaultConnection));
    EXPECT_FALSE(QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
    EXPECT_EQ(Scalar(a, "SELECT A FROM T").toInt(), 7);
    EXPECT_EQ(Scalar(a, "PRAGMA journal_mode").toString(), "delete");
    // Synchronous mode 2 is SQLite's FULL. A busy timeout above zero makes a locked database wait
    // rather than fail at once.
    EXPECT_EQ(Scalar(a, "PRAGMA synchronous").toInt(), 2);
    EXPECT_GT(Scalar(a, "PRAGMA busy_timeout").toInt(), 0);

    // A write through one handle is seen through the other inside one transaction.
    ASSERT_TRUE(a.transaction());
    ASSERT_TRUE(ExecSql(a, "INSERT INTO T VALUES (?)", &error, {8})) << error.toStdString();
    // b sees a's uncommitted row, so a and b are the same underlying connection; the commit
    // through b therefore ends a's transaction.
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM T").toInt(), 2);
    ASSERT_TRUE(b.commit());

    const QString name = a.connectionName();
    // Both handles are dropped before CloseAllConnections, so no copy of the connection is in use
    // when it is removed. The reopen then finds the committed row still in the file.
    a = b = QSqlDatabase();
    CloseAllConnections();
    EXPECT_FALSE(QSqlDatabase::contains(name));
    ASSERT_TRUE(OpenConnection("ODBC;DSN=Rides", &a, &error)) << error.toStdString();
    EXPECT_EQ(Scalar(a, "SELECT count(*) FROM T").toInt(), 2);
}

TEST_F(DataSourceTest, FileOverrideAndRepointedDataSourceOpenTheRightFile) {
    const QString first = env.FilePath("first.mdb"), second = env.FilePath("second.mdb");
    MakeSqliteFile(first);
    MakeSqliteFile(second);
    QString error;
    ASSERT_TRUE(CreateDataSource("Rides", first));
    QSqlDatabase db;
    // The DBQ override points this one open at the second file, which now holds 2 rows while the
    // first file keeps 1.
    ASSERT_TRUE(OpenConnection("DSN=Rides;DBQ=" + second, &db, &error)) << error.toStdString();
    ASSERT_TRUE(ExecSql(db, "INSERT INTO T VALUES (2)", &error));
    // A plain DSN open goes back to the file the entry names.
    ASSERT_TRUE(OpenConnection("DSN=Rides", &db, &error));
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM T").toInt(), 1); // still the first file

    ASSERT_TRUE(CreateDataSource("Rides", second));
    // The old handle is dropped before the open that must now reach the repointed file.
    db = QSqlDatabase();
    ASSERT_TRUE(OpenConnection("DSN=Rides", &db, &error));
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM T").toInt(), 2);
}

TEST_F(DataSourceTest, RefusedOpensSayWhyAndCreateNothing) {
    const QString missing = env.FilePath("missing.mdb");
    const QString text = env.FilePath("notes.txt");
    // Its size is compared at the end to show that the refused open wrote nothing into it.
    const QByteArray notes =
        "These are my riding notes, not a database at all.\n" + QByteArray(4096, 'x');
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(notes);
    f.close();
    ASSERT_TRUE(CreateDataSource("Missing", missing));
    ASSERT_TRUE(CreateDataSource("Text", text));
    // An entry with no file must be refused, with a message that names DBQ.
    ASSERT_TRUE(CreateDataSource("NoFile", ""));

    struct Case {
        const char* connect;
        const char* expected; // part of the message
    } cases[] = {
        {"ODBC;DSN=Nobody", "Nobody"},
        {"ODBC;DSN=Missing", "does not exist"},
        {"ODBC;DSN=Text", "file is not a database"},
        {"ODBC;DSN=NoFile", "DBQ"},
        {"DRIVER=NoSuchDriver;DBQ=/tmp/x", "NoSuchDriver"},
        {"ODBC;UID=x", "DSN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        QSqlDatabase db;
        QString error;
        // Each refusal must leave the handle closed and give a message that contains the fragment
        // in the table.
        EXPECT_FALSE(OpenConnection(c.connect, &db, &error));
        EXPECT_TRUE(error.contains(c.expected)) << error.toStdString();
        EXPECT_FALSE(db.isOpen());
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QFileInfo(text).size(), notes.size());
    // Refused opens leave no connection registered behind them.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

TEST_F(DataSourceTest, ExecSqlGivesTheEngineMessage) {
    const QString file = env.FilePath("a.mdb");
    MakeSqliteFile(file);
    ASSERT_TRUE(CreateDataSource("A", file));
    QSqlDatabase db;
    QString error;
    ASSERT_TRUE(OpenConnection("DSN=A", &db, &error));
    EXPECT_FALSE(ExecSql(db, "SELECT * FROM NoSuchTable", &error));
    // The engine's text is passed on word for word.
    EXPECT_EQ(error, "no such table: NoSuchTable");
    // Two placeholders and only one bound value: the statement fails, and a message is still
    // given.
    EXPECT_FALSE(ExecSql(db, "INSERT INTO T VALUES (?, ?)", &error, {1, 2}));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

// A program killed in a write transaction before it changed the file leaves a journal that SQLite
// does not need (its header not yet written) and so never removes. The next open removes it; a
// journal that is needed is rolled back as ever.
TEST_F(DataSourceTest, AJournalLeftByAKilledWriteIsGoneAfterTheNextOpen) {
    const QString file = env.FilePath("Cranksheet.mdb");
    // SQLite's rollback journal takes the database file's name with "-journal" added.
    const QString journal = file + QStringLiteral("-journal");
    MakeSqliteFile(file);
    ASSERT_TRUE(CreateDataSource("Cranksheet", file));
    // Many rows outgrow the page cache, so the killed transaction writes to the file itself.
    for (const int rows : {1, 20000}) {
        // The child does the write and ends inside it; the parent then checks what the child left
        // on disk.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            QSqlDatabase db;
            QString error;
            // The single ? is bound to rows, so the recursive count makes exactly that many rows
            // in one open transaction.
            const bool written =
                OpenConnection("ODBC;DSN=Cranksheet", &db, &error) &&
                ExecSql(db, "PRAGMA cache_size=10", &error) && ExecSql(db, "BEGIN", &error) &&
                ExecSql(db,
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                        "i < ?) INSERT INTO T SELECT randomblob(100) FROM n",
                        &error, {rows});
            // _exit runs no destructors and no exit handlers, so the transaction is never rolled
            // back or committed. 9 marks a child that got through every step; 1 marks one that
            // failed.
            _exit(written ? 9 : 1); // the way a killed process ends: no clean-up of any kind
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Any status other than a normal exit with 9 means the write never took place, and what
        // follows would test nothing.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
        // The small write left an unfinished header; the large one a journal that is needed.
        QFile left(journal);
        ASSERT_TRUE(left.open(QIODevice::ReadOnly)) << rows;
        // The journal must start with 8 zero bytes after 1 row (header not yet written) and with
        // something else after 20000 rows (a journal that is needed).
        EXPECT_EQ(left.read(8) != QByteArray(8, '\0'), rows > 1);
        left.close();

        QSqlDatabase db;
        QString error;
        ASSERT_TRUE(OpenConnection("ODBC;DSN=Cranksheet", &db, &error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(journal)) << rows;
        // A count of 1 in both rounds means neither killed insert survived: the small one never
        // reached the file, and the large one was rolled back.
        EXPECT_EQ(Scalar(db, "SELECT count(*) FROM T").toInt(), 1) << rows;
        EXPECT_EQ(Scalar(db, "PRAGMA integrity_check").toString(), "ok");
        db = QSqlDatabase();
        // The next round starts with no shared connection open.
        CloseAllConnections();
    }

    // The journal of a write at work stays, and the open does not wait for the write to end.
    QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "writer");
    writer.setDatabaseName(file);
    ASSERT_TRUE(writer.open());
    QSqlQuery write(writer);
    ASSERT_TRUE(write.exec("BEGIN") && write.exec("INSERT INTO T VALUES (8)"));
    ASSERT_TRUE(QFileInfo::exists(journal));
    QSqlDatabase db;
    QString error;
    ASSERT_TRUE(OpenConnection("ODBC;DSN=Cranksheet", &db, &error)) << error.toStdString();
    // The open must leave the journal of a live transaction in place.
    EXPECT_TRUE(QFileInfo::exists(journal));
    EXPECT_GT(Scalar(db, "PRAGMA busy_timeout").toInt(), 0);
    ASSERT_TRUE(write.exec("COMMIT"));
    // After the other side commits, the open connection sees the new row.
    EXPECT_EQ(Scalar(db, "SELECT count(*) FROM T").toInt(), 2);
    db = QSqlDatabase();
    CloseAllConnections();
    // Query, connection and handle are released in this order so that no copy of "writer" remains
    // when its name is removed.
    write = QSqlQuery();
    writer.close();
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase("writer");
}
