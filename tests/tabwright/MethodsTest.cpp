// The methods of IDbUtilsObj called through its table of functions: the connection, the log, the
// five schema commands with their out value, and the table check.
#include "tests/tabwright/TabwrightFixture.h"

namespace {

using MethodsTest = TabwrightFixture;

// The log is opened before connecting, so the failed connect at the end is recorded too. The log
// is closed before Log() reads it, so the file is complete. The four expected lines follow the
// calls in order: open, close, the second close on a closed connection, and the open of an unknown
// data source.
TEST_F(MethodsTest, ConnectAndCloseAreLogged) {
    OpenLog();
    // ret starts at -1 so the check sees the method write 1, not a value left over from before.
    SHORT ret = -1;
    EXPECT_EQ(obj->ConnToDbUsingDSN(Bstr(kTestConnect).Get(), &ret), S_OK);
    EXPECT_EQ(ret, 1);
    // The server's connections carry a "Tabwright:" prefix, which is what ServerConnections
    // filters on; exactly one exists after connecting.
    EXPECT_EQ(ServerConnections().size(), 1);
    EXPECT_EQ(obj->CloseDBConn(), S_OK);
    // Closed and removed: the program can reopen the file at once.
    EXPECT_TRUE(ServerConnections().isEmpty());
    // A second close still returns S_OK; only the log line tells it apart from a real close.
    EXPECT_EQ(obj->CloseDBConn(), S_OK);
    ret = -1;
    // "Nowhere" is not a registered data source. The method still returns S_OK and reports the
    // failure only through ret = 0.
    EXPECT_EQ(obj->ConnToDbUsingDSN(Bstr(QStringLiteral("ODBC;DSN=Nowhere")).Get(), &ret), S_OK);
    EXPECT_EQ(ret, 0);
    obj->CloseLogFile();
    EXPECT_EQ(Log(),
              LogLines({QStringLiteral("Database opened."), QStringLiteral("Database Closed"),
                        QStringLiteral("CloseDBConn() called but Database is already closed."),
                        QStringLiteral("Database open failed.")}));
    // Neither the failed connect nor the double close sends any text to the message sink.
    EXPECT_TRUE(g_shown.isEmpty());
}

// The log is opened only after connecting, so an empty log shows that Release closed the
// connection without writing "Database Closed" or any other line. obj is set to null so TearDown
// does not release it a second time.
TEST_F(MethodsTest, ReleasingTheObjectClosesItsConnection) {
    SHORT ret = 0;
    obj->ConnToDbUsingDSN(Bstr(kTestConnect).Get(), &ret);
    ASSERT_EQ(ret, 1);
    OpenLog();
    obj->Release();
    obj = nullptr;
    EXPECT_TRUE(ServerConnections().isEmpty());
    EXPECT_EQ(Log(), QByteArray());
}

// One schema command through its method, its out value starting at 0.
struct SCommandCase {
    const char* name;
    // Exactly one of oneArg and twoArgs is set in each case. CreateTable and RemoveTable take one
    // text; the field commands take a table and a field text.
    HRESULT (STDMETHODCALLTYPE IDbUtilsObj::*oneArg)(BSTR, SHORT*);
    HRESULT (STDMETHODCALLTYPE IDbUtilsObj::*twoArgs)(BSTR, BSTR, SHORT*);
    // For CreateTable this is the whole table text, name plus column list, e.g. "Trail (Name
    // TEXT)". For the other commands it is just the table name.
    const char* table;
    const char* info;
    // The expected out value after a call that starts from 0: 0 for success, 1 for failure.
    SHORT ret;
    const char* logLine;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const SCommandCase& c, std::ostream* os) {
    *os << c.name;
}

// These outcomes depend on the blank database's layout. Rides already has Distance and Notes and
// WeatherTypes exists, so creating Rides or adding Distance fails, while removing WeatherTypes or
// Notes succeeds. AlterField is expected to fail even on an existing column.
const SCommandCase kCommandCases[] = {
    {"CreateTable", &IDbUtilsObj::CreateTable, nullptr, "Trail (Name TEXT)", nullptr, 0,
     "Table - Trail (Name TEXT) - was created"},
    {"CreateExistingTable", &IDbUtilsObj::CreateTable, nullptr, "Rides (A TEXT)", nullptr, 1,
     "Exception thrown while creating - Rides (A TEXT) - table."},
    {"RemoveTable", &IDbUtilsObj::RemoveTable, nullptr, "WeatherTypes", nullptr, 0,
     "Table - WeatherTypes - was removed"},
    {"RemoveMissingTable", &IDbUtilsObj::RemoveTable, nullptr, "NoSuch", nullptr, 1,
     "Exception thrown while removing - NoSuch - table."},
    {"AddFieldToRides", nullptr, &IDbUtilsObj::AddField, "Rides", "Cadence INTEGER", 0,
     "Field - Cadence INTEGER - added to Table - Rides"},
    {"AddExistingFieldToRides", nullptr, &IDbUtilsObj::AddField, "Rides", "Distance DOUBLE", 1,
     "Exception thrown while adding - Distance DOUBLE - to Table - Rides"},
    {"AlterField", nullptr, &IDbUtilsObj::AlterField, "Rides", "Notes MEMO", 1,
     "Exception thrown while altering - Notes MEMO - in Table - Rides"},
    {"RemoveField", nullptr, &IDbUtilsObj::RemoveField, "Rides", "Notes", 0,
     "Field - Notes - removed from Table - Rides"},
    {"RemoveMissingField", nullptr, &IDbUtilsObj::RemoveField, "Rides", "Nothing", 1,
     "Exception thrown while removing - Nothing - from Table - Rides"},
};

class CommandTest : public TabwrightFixture, public ::testing::WithParamInterface<SCommandCase> {
protected:
    // The command's HRESULT must be S_OK in every case; success or failure shows only in ret. The
    // temporary Bstr for info lives until the end of the full expression, so its pointer stays
    // valid during the call.
    SHORT Run(const SCommandCase& c, SHORT start) {
        SHORT ret = start;
        const auto table = Bstr(QString::fromUtf8(c.table));
        const HRESULT hr =
            c.oneArg ? (obj->*c.oneArg)(table.Get(), &ret)
                     : (obj->*c.twoArgs)(table.Get(), Bstr(QString::fromUtf8(c.info)).Get(), &ret);
        EXPECT_EQ(hr, S_OK);
        return ret;
    }
};

// The log is opened after connecting, so it holds exactly the command's one line. Comparing
// g_shown.size() with c.ret works because ret is only 0 or 1.
TEST_P(CommandTest, LeavesTheOutValueOnSuccessAndSetsOneOnFailure) {
    const SCommandCase& c = GetParam();
    SHORT ret = 0;
    obj->ConnToDbUsingDSN(Bstr(kTestConnect).Get(), &ret);
    ASSERT_EQ(ret, 1);
    OpenLog();
    EXPECT_EQ(Run(c, 0), c.ret);
    obj->CloseLogFile();
    EXPECT_EQ(Log(), LogLines({QString::fromUtf8(c.logLine)}));
    // A failure shows the engine's message; a success shows nothing.
    EXPECT_EQ(g_shown.size(), c.ret);
}

// With no connection, even commands that succeed when connected set ret to 1 and show exactly one
// text.
TEST_P(CommandTest, WithoutAConnectionEveryCommandFails) {
    const SCommandCase& c = GetParam();
    EXPECT_EQ(Run(c, 0), 1);
    ASSERT_EQ(g_shown.size(), 1);
    EXPECT_EQ(g_shown[0], QStringLiteral("The database is not open."));
}

// Each case's name becomes the test suffix, e.g.
// Commands/CommandTest.WithoutAConnectionEveryCommandFails/RemoveField, so names must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// All four commands share one ret. Their success is checked only through the schema, read back by
// Columns over its own connection after the server's connection is closed.
TEST_F(MethodsTest, CommandsChangeTheSchema) {
    SHORT ret = 0;
    obj->ConnToDbUsingDSN(Bstr(kTestConnect).Get(), &ret);
    obj->AddField(Bstr(QStringLiteral("Rides")).Get(),
                  Bstr(QStringLiteral("Cadence INTEGER")).Get(), &ret);
    obj->RemoveField(Bstr(QStringLiteral("Rides")).Get(), Bstr(QStringLiteral("Notes")).Get(),
                     &ret);
    obj->CreateTable(Bstr(QStringLiteral("Trail (Name TEXT)")).Get(), &ret);
    obj->RemoveTable(Bstr(QStringLiteral("WeatherTypes")).Get(), &ret);
    EXPECT_EQ(ret, 1); // the connect left it at 1; success leaves it alone
    obj->CloseDBConn();
    const QStringList rides = Columns(QStringLiteral("Rides"));
    EXPECT_TRUE(rides.contains(QStringLiteral("Cadence")));
    EXPECT_FALSE(rides.contains(QStringLiteral("Notes")));
    EXPECT_EQ(Columns(QStringLiteral("Trail")), QStringList{QStringLiteral("Name")});
    // RideTypes is left untouched, so a non-empty result shows that Columns finds tables that
    // exist.
    EXPECT_FALSE(Columns(QStringLiteral("RideTypes")).isEmpty());
    EXPECT_TRUE(Columns(QStringLiteral("WeatherTypes")).isEmpty());
}

// If it ran, the text after the semicolon would drop Rides. The whole call fails with ret 1, One
// is not created and Rides keeps its columns.
TEST_F(MethodsTest, OnlyOneStatementRunsAtATime) {
    SHORT ret = 0;
    obj->ConnToDbUsingDSN(Bstr(kTestConnect).Get(), &ret);
    ret = 0;
    obj->CreateTable(Bstr(QStringLiteral("One (A TEXT); DROP TABLE Rides")).Get(), &ret);
    EXPECT_EQ(ret, 1);
    obj->CloseDBConn();
    EXPECT_TRUE(Columns(QStringLiteral("One")).isEmpty());
    EXPECT_FALSE(Columns(QStringLiteral("Rides")).isEmpty());
}

struct STableCase {
    const char* name;
    const char* table;
    SHORT ret;
    // The exact texts the sink must receive for this table, in order.
    QStringList shown;
};

// A present table still shows "Recordset Is Open". A missing name, a name with a blank or a
// closing bracket gives ret 0 and two texts: "CDBException", then the database's message.
TEST_F(MethodsTest, CheckTableExist) {
    const STableCase cases[] = {
        {"present", "Rides", 1, {QStringLiteral("Recordset Is Open")}},
        {"name with a blank",
         "Rides Missing",
         0,
         {QStringLiteral("CDBException"), QStringLiteral("no such table: Rides Missing")}},
        {"missing",
         "Nope",
         0,
         {QStringLiteral("CDBException"), QStringLiteral("no such table: Nope")}},
        {"closing bracket",
         "Rides] --",
         0,
         {QStringLiteral("CDBException"), QStringLiteral("Invalid table name: Rides] --")}},
    };
    SHORT ret = 0;
    obj->ConnToDbUsingDSN(Bstr(kTestConnect).Get(), &ret);
    for (const STableCase& c : cases) {
        g_shown.clear();
        // g_shown is cleared and ret reset to -1 before each case, so every comparison covers that
        // case alone.
        ret = -1;
        EXPECT_EQ(obj->CheckTableExist(Bstr(QString::fromUtf8(c.table)).Get(), &ret), S_OK);
        EXPECT_EQ(ret, c.ret) << c.name;
        EXPECT_EQ(g_shown, c.shown) << c.name;
    }
}

// Every method given a null out pointer returns E_POINTER. No server connection exists afterwards,
// although the text is a valid connect string. ExecuteDbInfoFile receives that same text as a
// path.
TEST_F(MethodsTest, NullOutPointersAreRefused) {
    const auto text = Bstr(kTestConnect);
    EXPECT_EQ(obj->ConnToDbUsingDSN(text.Get(), nullptr), E_POINTER);
    EXPECT_EQ(obj->ExecuteDbInfoFile(text.Get(), nullptr), E_POINTER);
    EXPECT_EQ(obj->CreateTable(text.Get(), nullptr), E_POINTER);
    EXPECT_EQ(obj->AddField(text.Get(), text.Get(), nullptr), E_POINTER);
    EXPECT_EQ(obj->CheckTableExist(text.Get(), nullptr), E_POINTER);
    EXPECT_TRUE(ServerConnections().isEmpty());
}

TEST_F(MethodsTest, LogToFileReplacesTheFileAndClosesOnZero) {
    // Script writes old contents into the log's own path. The final log holds only one line, so
    // opening the log replaced the earlier contents.
    ASSERT_TRUE(Script("old contents\r\n", QStringLiteral("status.txt")) == logPath);
    OpenLog();
    // A second open while one is open changes nothing.
    const QString other = env.FilePath(QStringLiteral("other.txt"));
    // This call asks for a log while one is open, so the close notice from the next call goes to
    // status.txt and other.txt is never created.
    obj->LogToFile(Bstr(other).Get(), 1);
    obj->CloseDBConn();
    // Zero closes whatever log is open; the next line is dropped.
    obj->LogToFile(Bstr(other).Get(), 0);
    // With the log closed by zero, this second notice is written nowhere, so the log ends up with
    // a single line.
    obj->CloseDBConn();
    EXPECT_EQ(Log(),
              LogLines({QStringLiteral("CloseDBConn() called but Database is already closed.")}));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(g_shown.isEmpty());
}

TEST_F(MethodsTest, LogThatCannotBeCreatedIsShown) {
    // The folder does not exist, so the file cannot be created. Two texts are shown: a fixed one,
    // then a non-empty one that the test does not pin down.
    obj->LogToFile(Bstr(env.FilePath(QStringLiteral("no/such/folder/log.txt"))).Get(), 1);
    ASSERT_EQ(g_shown.size(), 2);
    EXPECT_EQ(g_shown[0], QStringLiteral("Error Opening Log File"));
    EXPECT_FALSE(g_shown[1].isEmpty());
    // Nothing is open, so nothing is written and nothing more is shown.
    obj->CloseDBConn();
    obj->CloseLogFile();
    // CloseLogFile with no log open adds nothing to the sink either.
    EXPECT_EQ(g_shown.size(), 2);
}

TEST_F(MethodsTest, FailedLogWritesAreShownAndTheNextLineIsTried) {
    // /dev/full opens for writing but fails every write; the test is skipped where it is absent.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    obj->LogToFile(Bstr(QStringLiteral("/dev/full")).Get(), 1);
    obj->CloseDBConn();
    obj->CloseDBConn();
    // Each of the two CloseDBConn calls tries to write a line, and each failure shows two texts.
    // That makes four, with the fixed text at 0 and 2, so one failed write does not stop the next
    // attempt.
    ASSERT_EQ(g_shown.size(), 4) << g_shown.join(u'|').toStdString();
    EXPECT_EQ(g_shown[0], QStringLiteral("Error Writing to the error log file"));
    EXPECT_EQ(g_shown[2], QStringLiteral("Error Writing to the error log file"));
}

} // namespace
