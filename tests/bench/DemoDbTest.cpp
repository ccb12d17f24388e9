// cranksheet-demo-db run as the README tells: its usage, a database that is there already, and
// the replacement of one.
#include "tests/support/TempEnvironment.h"
#include "tests/support/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Runs the tool in `folder` with the arguments given.
ToolRun DemoDb(const QString& folder, const QStringList& arguments) {
    return RunTool(QStringLiteral("cranksheet-demo-db"), arguments, folder);
}

int Rides(const QString& file) {
    int rides = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "demo-check");
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("SELECT count(*) FROM Rides")) && q.next())
            rides = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase("demo-check");
    return rides;
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DemoDb, HelpAndUnknownOptionsPrintTheUsageAndWriteNothing) {
    TempEnvironment env;
    const QString folder = env.FilePath(QStringLiteral("cwd"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const ToolRun help = DemoDb(folder, {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("Usage:"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--replace")));
    for (const QStringList& wrong : {QStringList{QStringLiteral("--frobnicate"), "x.mdb"},
                                     QStringList{"x.mdb", "many"}, QStringList{}}) {
        const ToolRun refused = DemoDb(folder, wrong);
        EXPECT_EQ(refused.exitCode, 2) << wrong.join(u' ').toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Usage:"))) << refused.err.toStdString();
    }
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// The README has the program make its database first: the tool refuses to overwrite it unless
// told to with --replace, and then replaces it whole.
TEST(DemoDb, AnExistingDatabaseIsReplacedOnlyWhenAsked) {
    TempEnvironment env;
    const QString file = env.FilePath(QStringLiteral("Cranksheet.mdb"));
    ASSERT_EQ(DemoDb(env.Root(), {file, QStringLiteral("20"), "1", "1"}).exitCode, 0);
    ASSERT_EQ(Rides(file), 20);
    const QByteArray before = Bytes(file);

    const ToolRun refused = DemoDb(env.Root(), {file, QStringLiteral("50"), "1", "1"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("already exists")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--replace")));
    EXPECT_EQ(Bytes(file), before);

    const ToolRun replaced =
        DemoDb(env.Root(), {QStringLiteral("--replace"), file, QStringLiteral("50"), "1", "1"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(Rides(file), 50);
    // Nothing is left beside it.
    EXPECT_EQ(
        QDir(env.Root()).entryList({QStringLiteral("*Cranksheet*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("Cranksheet.mdb")});
}
