// Running DB info files: what each script logs, byte for byte, what it changes and what it shows.
#include "tests/tabwright/TabwrightFixture.h"

namespace {

// The connect keyword line followed by the connect string for the fixture's data source, both
// ending in a carriage return and a line feed.
const QByteArray kConnect = "connect\r\nODBC;DSN=TabTest\r\n";
const QString kOpened = QStringLiteral("Database opened.");
const QString kClosed = QStringLiteral("Database Closed");
const QString kLocated = QStringLiteral("Located connect command.");
const QString kFound = QStringLiteral("Found connect string.");

struct SScriptCase {
    const char* name;
    QByteArray script;
    QByteArray log; // after the two opening lines
    // 1 when the connect string opened the database, 0 otherwise. Failing commands after a
    // successful open still leave 1.
    SHORT ret;
    QStringList tables; // tables that must exist afterwards
    QStringList absent; // tables that must not
};

void PrintTo(const SScriptCase& c, std::ostream* os) {
    *os << c.name;
}

// Keywords match only in lower case with no trailing blank, so "New Table", "Connect" and "new
// table " are skipped. Lines before the first "connect" are ignored, and a later "connect" line
// after connecting is skipped too. A command line with nothing after it ends the script quietly. A
// line missing its final line feed is dropped, even as the connect string. The field text goes to
// the database as written, e.g. "COLUMN Cadence INTEGER".
std::vector<SScriptCase> ScriptCases() {
    // The log of a script that opens the database but runs no command: locate, find, open, close.
    const QByteArray ran = LogLines({kLocated, kFound, kOpened, kClosed});
    // A line ends only at a line feed, and any text after a carriage return is cut off: "Cut (A
    // TEXT)\rDROP\n" reads as "Cut (A TEXT)", while carriage returns alone end no line. 257 bytes
    // plus CRLF (259) still read. 258 plus CRLF or 259 plus LF (both 260) end the script, as does
    // a 300-byte line before connect, which logs nothing. An empty or unknown connect string logs
    // "Database open failed.", runs nothing and writes no close line.
    return {
        {"FullScript",
         "Version 3 layout\r\n" + kConnect +
             "new table\r\nCourseLog (ID INTEGER PRIMARY KEY, Title TEXT)\r\n"
             "new field\r\nCourseLog\r\nClimb DOUBLE\r\n"
             "new field\r\nRides\r\nCOLUMN Cadence INTEGER\r\n"
             "remove field\r\nCourseLog\r\nTitle\r\n"
             "new table\r\nScratch (A TEXT)\r\n"
             "remove table\r\nScratch\r\n",
         LogLines({kLocated, kFound, kOpened,
                   QStringLiteral("Table - CourseLog (ID INTEGER PRIMARY KEY, Title TEXT) - was "
                                  "created"),
                   QStringLiteral("Field - Climb DOUBLE - added to Table - CourseLog"),
                   QStringLiteral("Field - COLUMN Cadence INTEGER - added to Table - Rides"),
                   QStringLiteral("Field - Title - removed from Table - CourseLog"),
                   QStringLiteral("Table - Scratch (A TEXT) - was created"),
                   QStringLiteral("Table - Scratch - was removed"), kClosed}),
         1,
         {QStringLiteral("CourseLog")},
         {QStringLiteral("Scratch")}},
        {"NewTableAsLastLineWithoutArgument", kConnect + "new table\r\n", ran, 1, {}, {}},
        {"KeywordsDifferingInCaseOrWithTrailingBlankAreSkipped",
         kConnect + "New Table\r\nUpper (A TEXT)\r\nnew table \r\nBlank (A TEXT)\r\n",
         ran,
         1,
         {},
         {QStringLiteral("Upper"), QStringLiteral("Blank")}},
        {"FailingNewFieldIsLoggedAndTheScriptGoesOn",
         kConnect + "new field\r\nRides\r\nDistance DOUBLE\r\nnew table\r\nAfter (A TEXT)\r\n",
         LogLines({kLocated, kFound, kOpened,
                   QStringLiteral("Exception thrown while adding - Distance DOUBLE - to Table - "
                                  "Rides"),
                   QStringLiteral("Table - After (A TEXT) - was created"), kClosed}),
         1,
         {QStringLiteral("After")},
         {}},
        {"AlterFieldFailsOnSqliteAndIsLogged",
         kConnect + "alter field\r\nRides\r\nNotes MEMO\r\n",
         LogLines(
             {kLocated, kFound, kOpened,
              QStringLiteral("Exception thrown while altering - Notes MEMO - in Table - Rides"),
              kClosed}),
         1,
         {},
         {}},
        {"NoConnectLineLogsOnlyTheOpeningLines",
         "new table\r\nLost (A TEXT)\r\nConnect\r\n",
         {},
         0,
         {},
         {QStringLiteral("Lost")}},
        {"EverythingBeforeTheConnectLineIsIgnored",
         "new table\r\nEarly (A TEXT)\r\n" + kConnect + "connect\r\nnew table\r\nLate (A TEXT)\r\n",
         LogLines({kLocated, kFound, kOpened, QStringLiteral("Table - Late (A TEXT) - was created"),
                   kClosed}),
         1,
         {QStringLiteral("Late")},
         {QStringLiteral("Early")}},
        {"ConnectAsTheLastLine",
         "connect\r\n",
         LogLines({kLocated, QStringLiteral("Error reading connect string.")}),
         0,
         {},
         {}},
        {"UnterminatedLastLineIsNotUsed",
         kConnect + "new table\r\nTail (A TEXT)",
         ran,
         1,
         {},
         {QStringLiteral("Tail")}},
        {"UnterminatedConnectStringIsNotUsed",
         "connect\r\nODBC;DSN=TabTest",
         LogLines({kLocated, QStringLiteral("Error reading connect string.")}),
         0,
         {},
         {}},
        {"LineOfTheLongestLengthIsRead",
         kConnect + QByteArray(257, 'x') + "\r\nnew table\r\nFits (A TEXT)\r\n",
         LogLines({kLocated, kFound, kOpened, QStringLiteral("Table - Fits (A TEXT) - was created"),
                   kClosed}),
         1,
         {QStringLiteral("Fits")},
         {}},
        {"LongerLineEndsTheScript",
         kConnect + QByteArray(258, 'x') + "\r\nnew table\r\nBeyond (A TEXT)\r\n",
         ran,
         1,
         {},
         {QStringLiteral("Beyond")}},
        {"LongerLineWithoutCarriageReturnEndsTheScript",
         kConnect + QByteArray(259, 'x') + "\nnew table\r\nBeyond (A TEXT)\r\n",
         ran,
         1,
         {},
         {QStringLiteral("Beyond")}},
        {"LongLineBeforeTheConnectLine", QByteArray(300, 'x') + "\r\n" + kConnect, {}, 0, {}, {}},
        {"LineFeedsAloneEndLines",
         "connect\nODBC;DSN=TabTest\nnew table\nBare (A TEXT)\n",
         LogLines({kLocated, kFound, kOpened, QStringLiteral("Table - Bare (A TEXT) - was created"),
                   kClosed}),
         1,
         {QStringLiteral("Bare")},
         {}},
        {"TextAfterACarriageReturnIsDropped",
         "connect\rcomment\nODBC;DSN=TabTest\r\r\nnew table\rx\nCut (A TEXT)\rDROP\n",
         LogLines({kLocated, kFound, kOpened, QStringLiteral("Table - Cut (A TEXT) - was created"),
                   kClosed}),
         1,
         {QStringLiteral("Cut")},
         {}},
        {"CarriageReturnsAloneEndNoLine",
         "connect\rODBC;DSN=TabTest\rnew table\rNever (A TEXT)\r",
         {},
         0,
         {},
         {QStringLiteral("Never")}},
        {"UnknownDataSource",
         "connect\r\nODBC;DSN=Nowhere\r\nnew table\r\nNone (A TEXT)\r\n",
         LogLines({kLocated, kFound, QStringLiteral("Database open failed.")}),
         0,
         {},
         {QStringLiteral("None")}},
        {"EmptyConnectString",
         "connect\r\n\r\nnew table\r\nNone (A TEXT)\r\n",
         LogLines({kLocated, kFound, QStringLiteral("Database open failed.")}),
         0,
         {},
         {QStringLiteral("None")}},
    };
}

class ScriptTest : public TabwrightFixture, public ::testing::WithParamInterface<SScriptCase> {};

// The log is opened first, so the two opening lines precede each case's lines. It is closed before
// reading so the file is complete.
TEST_P(ScriptTest, LogsEveryStepAndChangesTheSchema) {
    const SScriptCase& c = GetParam();
    OpenLog();
    // The bytes are written with no line-ending conversion, so the carriage return and line feed
    // cases reach the reader as written.
    const QString path = Script(c.script);
    EXPECT_EQ(Execute(path), c.ret);
    ASSERT_EQ(obj->CloseLogFile(), S_OK);
    // Comparing as std::string makes a failure print both byte strings in full.
    EXPECT_EQ(Log().toStdString(), (Opening(path) + c.log).toStdString());
    // Columns returns an empty list for a missing table, so non-empty means the table exists.
    for (const QString& table : c.tables)
        EXPECT_FALSE(Columns(table).isEmpty()) << table.toStdString();
    for (const QString& table : c.absent)
        EXPECT_TRUE(Columns(table).isEmpty()) << table.toStdString();
    // The server never keeps its connection after a script.
    EXPECT_TRUE(ServerConnections().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(ScriptCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using ScriptRunTest = TabwrightFixture;

// The expected column order ID, Climb shows Title removed and Climb added. A run with no failing
// command shows nothing.
TEST_F(ScriptRunTest, FullScriptGivesTheColumnsItAsksFor) {
    const QString path =
        Script(kConnect + "new table\r\nCourseLog (ID INTEGER PRIMARY KEY, Title TEXT)\r\n"
                          "new field\r\nCourseLog\r\nClimb DOUBLE\r\n"
                          "remove field\r\nCourseLog\r\nTitle\r\n"
                          "new field\r\nRides\r\nCadence INTEGER\r\n");
    EXPECT_EQ(Execute(path), 1);
    EXPECT_EQ(Columns(QStringLiteral("CourseLog")),
              QStringList({QStringLiteral("ID"), QStringLiteral("Climb")}));
    EXPECT_TRUE(Columns(QStringLiteral("Rides")).contains(QStringLiteral("Cadence")));
    EXPECT_TRUE(g_shown.isEmpty()) << g_shown.join(u'|').toStdString();
}

// No log is opened, and the root folder's file list is unchanged after the run, so the run wrote
// no file. The trailing "connect" line after connecting is skipped.
TEST_F(ScriptRunTest, WithoutALogTheScriptRunsAndWritesNoFile) {
    const QString path = Script(kConnect + "new table\r\nQuiet (A TEXT)\r\nconnect\r\n");
    const QStringList before = QDir(env.Root()).entryList(QDir::Files);
    EXPECT_EQ(Execute(path), 1);
    EXPECT_EQ(QDir(env.Root()).entryList(QDir::Files), before);
    EXPECT_FALSE(Columns(QStringLiteral("Quiet")).isEmpty());
}

// A missing script logs only two lines, with no "now opened" line, and returns 0. The sink gets
// the file layer's text first, then the fixed text.
TEST_F(ScriptRunTest, MissingScriptIsLoggedAndShown) {
    OpenLog();
    const QString path = env.FilePath(QStringLiteral("missing.new"));
    EXPECT_EQ(Execute(path), 0);
    obj->CloseLogFile();
    EXPECT_EQ(
        Log().toStdString(),
        LogLines({QStringLiteral("Preparing to Open - ") + path + QStringLiteral(" for reading"),
                  QStringLiteral("ERROR - Could not open DBInfoFile - ") + path})
            .toStdString());
    ASSERT_EQ(g_shown.size(), 2);
    EXPECT_FALSE(g_shown[0].isEmpty()); // the file layer's own text
    EXPECT_EQ(g_shown[1], QStringLiteral("Error Opening DBInfo File"));
}

TEST_F(ScriptRunTest, FolderInPlaceOfAScriptIsRefused) {
    // A folder path fails like a missing file. g_shown.value(1) yields an empty string when fewer
    // than two texts arrived, so the check fails instead of reading past the list.
    EXPECT_EQ(Execute(env.Root()), 0);
    EXPECT_EQ(g_shown.value(1), QStringLiteral("Error Opening DBInfo File"));
}

// Without a log, each failing command sends one database message to the sink. The script goes on,
// and ret stays 1 because the connect succeeded.
TEST_F(ScriptRunTest, DatabaseErrorsReachTheSinkAndTheScriptGoesOn) {
    const QString path =
        Script(kConnect + "new field\r\nRides\r\nDistance DOUBLE\r\nremove table\r\nNoSuch\r\n");
    EXPECT_EQ(Execute(path), 1);
    ASSERT_EQ(g_shown.size(), 2) << g_shown.join(u'|').toStdString();
    EXPECT_TRUE(g_shown[0].contains(QStringLiteral("duplicate column name")))
        << g_shown[0].toStdString();
    EXPECT_TRUE(g_shown[1].contains(QStringLiteral("no such table"))) << g_shown[1].toStdString();
}

TEST_F(ScriptRunTest, DataSourceWithoutItsFileIsADatabaseError) {
    // The data source points at a file that does not exist.
    ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Gone"),
                                           env.FilePath(QStringLiteral("Gone.mdb"))));
    OpenLog();
    const QString path = Script("connect\r\nODBC;DSN=Gone\r\nnew table\r\nT (A TEXT)\r\n");
    EXPECT_EQ(Execute(path), 0);
    obj->CloseLogFile();
    // The exception line holds a bare line feed between its two messages and ends in CRLF like the
    // others. No command runs, and no close line follows.
    EXPECT_EQ(Log().toStdString(),
              (Opening(path) +
               LogLines({kLocated, kFound,
                         QStringLiteral("DB Exception opening Database.\nDatabase open failed.")}))
                  .toStdString());
    ASSERT_EQ(g_shown.size(), 1);
    EXPECT_TRUE(g_shown[0].contains(QStringLiteral("Gone.mdb"))) << g_shown[0].toStdString();
    // A schema script never creates a database.
    EXPECT_FALSE(QFile::exists(env.FilePath(QStringLiteral("Gone.mdb"))));
}

TEST_F(ScriptRunTest, FileThatIsNoDatabaseIsADatabaseError) {
    // A text file given a database name and registered as a data source. Opening it fails with the
    // database's "not a database" message, ret 0, and no server connection is left open.
    const QString notes = Script("just some text\n", QStringLiteral("Notes.mdb"));
    ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Notes"), notes));
    const QString path = Script("connect\r\nODBC;DSN=Notes\r\nnew table\r\nT (A TEXT)\r\n");
    EXPECT_EQ(Execute(path), 0);
    ASSERT_EQ(g_shown.size(), 1);
    EXPECT_TRUE(g_shown[0].contains(QStringLiteral("not a database"))) << g_shown[0].toStdString();
    EXPECT_TRUE(ServerConnections().isEmpty());
}

} // namespace
