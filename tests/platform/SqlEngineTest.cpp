// The one place that turns the program's SQL into each engine's dialect, and a server data source
// entry as the settings keep it.
#include "platform/SqlEngine.h"
#include "platform/DataSource.h"
#include "tests/support/TempEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(SqlEngineTest, BracketedNamesBecomeTheServersQuotedNames) {
    const struct {
        const char* sql;
        const char* server;
    } cases[] = {
        {"SELECT * FROM [Rides] WHERE ID = ?", "SELECT * FROM \"rides\" WHERE ID = ?"},
        {"SELECT [Course Distance] FROM [Course]", "SELECT \"course distance\" FROM \"course\""},
        {"UPDATE [Bikes] SET [3BrakeCableRepl]=?", "UPDATE \"bikes\" SET \"3brakecablerepl\"=?"},
        // Brackets inside a text or an already quoted name are part of it.
        {"SELECT '[not a name]', \"[Kept]\" FROM [T]",
         "SELECT '[not a name]', \"[Kept]\" FROM \"t\""},
        {"SELECT 'it''s [x]' FROM [T]", "SELECT 'it''s [x]' FROM \"t\""},
        // An unclosed bracket is left for the server to refuse.
        {"SELECT [Open FROM T", "SELECT [Open FROM T"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EngineSql(SqlEngine::Postgres, QLatin1String(c.sql)).toStdString(), c.server)
            << c.sql;
        EXPECT_EQ(EngineSql(SqlEngine::Sqlite, QLatin1String(c.sql)).toStdString(), c.sql);
    }
    EXPECT_EQ(InsertReturningKey(SqlEngine::Postgres,
                                 QStringLiteral("INSERT INTO [T] (A) VALUES (?)"),
                                 QStringLiteral("ID")),
              QStringLiteral("INSERT INTO [T] (A) VALUES (?) RETURNING \"id\""));
}

// The server's location is kept as text values beside the driver; no password is stored.
TEST(SqlEngineTest, AServerDataSourceKeepsItsLocation) {
    TempEnvironment env;
    DataSourceEntry location;
    location.host = QStringLiteral("db.example.org");
    location.port = QStringLiteral("5433");
    location.database = QStringLiteral("club");
    location.user = QStringLiteral("rider");
    ASSERT_TRUE(
        CreateDataSource(QStringLiteral("Cranksheet"), QStringLiteral("/x/Cranksheet.mdb")));
    ASSERT_TRUE(CreateServerDataSource(QStringLiteral("Cranksheet"), location));
    const std::optional<DataSourceEntry> entry = FindDataSource(QStringLiteral("cranksheet"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->driver, QLatin1String(kServerDriver));
    EXPECT_EQ(entry->host, location.host);
    EXPECT_EQ(entry->port, location.port);
    EXPECT_EQ(entry->database, location.database);
    EXPECT_EQ(entry->user, location.user);
    EXPECT_EQ(entry->databaseFile, QStringLiteral("/x/Cranksheet.mdb"));
    EXPECT_EQ(ConnectionName(QStringLiteral("ODBC;DSN=Cranksheet")),
              QStringLiteral("Cranksheet:Cranksheet"));
    // A server is named only through a data source.
    QString error;
    EXPECT_FALSE(OpenConnection(QStringLiteral("DRIVER=QPSQL;DBQ=club"), nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    // A port that is no number is refused before anything is tried.
    location.port = QStringLiteral("54x");
    ASSERT_TRUE(CreateServerDataSource(QStringLiteral("Cranksheet"), location));
    EXPECT_FALSE(OpenConnection(QStringLiteral("ODBC;DSN=Cranksheet"), nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("port"))) << error.toStdString();
}

} // namespace
