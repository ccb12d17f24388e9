// The jobs of the command line, run as a user runs them: the program itself over a ride log in a
// temporary data folder, its output lines and exit status read back.
#include "core/AppState.h"
#include "core/StartupSteps.h"
#include "core/UnitPrefs.h"
#include "db/DatabaseFile.h"
#include "platform/DataSource.h"
#include "platform/InstanceLock.h"
#include "tests/support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Exit status and both output streams of one run of the program, decoded as UTF-8; exitCode stays
// -1 until a run fills it in.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class CommandJobsTest : public ::testing::Test {
protected:
    // Each test starts from a fresh ride log with two cyclists, Pat (ID 1) and Sam (ID 2), and Pat
    // saved as the current cyclist, so a job without --cyclist works on Pat's rides.
    void SetUp() override {
        QString error;
        ASSERT_TRUE(startup::InstallIfNeeded(&db::CreateStartingDatabase, &error))
            << error.toStdString();
        ASSERT_TRUE(startup::CreateDataSourceOnce());
        Sql(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (1, 'Pat'), (2, 'Sam')"));
        CAppState state;
        CUnitPrefs units;
        state.SetCurCyclistID(1);
        state.SaveAllSettings(units);
        // Imported and written files go in their own folder so that an import of the whole folder
        // sees only them.
        files = env.FilePath(QStringLiteral("files"));
        QDir().mkpath(files);
    }
    // Leaves no connection open into the next test.
    void TearDown() override { platform::CloseAllConnections(); }

    // Runs a statement on the ride log, closed again before the program runs.
    QVariant Sql(const QString& sql) {
        // Opens the log through the data source SetUp created; the result is the first column of
        // the first row, or an invalid QVariant for a statement that returns no rows, such as an
        // INSERT.
        QSqlDatabase db;
        QString error;
        EXPECT_TRUE(platform::OpenConnection(QStringLiteral("ODBC;DSN=Cranksheet"), &db, &error))
            << error.toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        const QVariant value = q.next() ? q.value(0) : QVariant();
        q.finish();
        // The handle is released before CloseAllConnections so the connection is not in use when
        // it is removed and the program can open the file.
        db = QSqlDatabase();
        platform::CloseAllConnections();
        return value;
    }
    ProgramRun Cranksheet(const QStringList& arguments) {
        QProcess program;
        // CRANKSHEET_BIN_DIR is a build-time path to the program under test.
        program.start(QStringLiteral(CRANKSHEET_BIN_DIR "/cranksheet"), arguments);
        // Waits up to sixty seconds; a run still going then fails this expectation, and the exit
        // code and output are read anyway.
        EXPECT_TRUE(program.waitForFinished(60000));
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }
    // Copies a ride fixture into the files folder under the same name and returns the copy's path,
    // which the program's output lines name.
    QString Copy(const char* fixture) {
        const QString target = files + u'/' + QLatin1String(fixture);
        QFile::copy(QStringLiteral(CRANKSHEET_FIXTURES "/rides/") + QLatin1String(fixture), target);
        return target;
    }
    // The file is closed when f goes out of scope on return, before any run reads it.
    QString Write(const QString& name, const QByteArray& text) {
        const QString path = files + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Counts every ride in the log, whichever cyclist owns it.
    int Rides() { return Sql(QStringLiteral("SELECT COUNT(*) FROM Rides")).toInt(); }

    TempEnvironment env;
    QString files;
};

TEST_F(CommandJobsTest, HelpListsEveryOption) {
    const ProgramRun help = Cranksheet({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--export <rides|equipment|maintenance>", "--import", "--backup", "--cyclist <NAME>",
          "--all-cyclists", "--from <DATE>", "--to <DATE>", "--help", "--version", "--timing"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
}

// An import prints one line per file and exits 1 when any file or line was refused, yet still
// stores what it could.
TEST_F(CommandJobsTest, ImportPrintsALinePerFileAndFailsWhenAnythingIsRefused) {
    const QString fit = Copy("morning-ride.fit");
    // Two data lines: the first is stored, the second is refused for its distance; the Gear column
    // is not taken in.
    const QString csv =
        Write(QStringLiteral("log.csv"), "Date,Start,Duration,Distance (km),Gear\r\n"
                                         "2024-06-01,07:30,1:30:00,42.2,Roadie\r\n"
                                         "2024-06-02,07:30,1:00:00,ten,Roadie\r\n");
    const QString bad = Copy("bad-crc.fit");
    // Given a folder, the program imports every file in it; the expected lines come in file-name
    // order: bad-crc.fit, log.csv, morning-ride.fit.
    const ProgramRun first = Cranksheet({QStringLiteral("--import"), files});
    EXPECT_EQ(first.exitCode, 1) << first.err.toStdString();
    EXPECT_EQ(first.out.split(u'\n', Qt::SkipEmptyParts),
              QStringList({bad + QStringLiteral(": refused: the file's check sum does not match "
                                                "(the file is damaged)"),
                           csv + QStringLiteral(": stored 1, refused 1: line 3: the distance ten "
                                                "is not a number (columns not imported: Gear)"),
                           fit + QStringLiteral(": stored")}));
    // One ride from the .fit file and one from the .csv; the damaged file adds nothing.
    EXPECT_EQ(Rides(), 2);
    // With no --cyclist, both rides went to Pat, the cyclist saved in SetUp.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM Rides WHERE CyclistID = 1")).toInt(), 2);

    // The same files again: the rides are in the log already.
    const ProgramRun again = Cranksheet({QStringLiteral("--import"), fit, csv});
    // Only the two named files are imported this time, so two lines; rides already in the log
    // count as duplicates, and the refused line is refused again.
    EXPECT_EQ(again.out.split(u'\n', Qt::SkipEmptyParts),
              QStringList({csv + QStringLiteral(": duplicate 1, refused 1: line 3: the distance "
                                                "ten is not a number (columns not imported: "
                                                "Gear)"),
                           fit + QStringLiteral(": duplicate")}));
    // The duplicates stored nothing new.
    EXPECT_EQ(Rides(), 2);

    // Nothing refused: exit status 0; the rides go to the cyclist named.
    const ProgramRun sam = Cranksheet({QStringLiteral("--import"), QStringLiteral("--cyclist"),
                                       QStringLiteral("Sam"), Copy("evening-ride.tcx")});
    // Nothing was refused, so the exit status is 0.
    EXPECT_EQ(sam.exitCode, 0) << sam.err.toStdString();
    EXPECT_EQ(sam.out, files + QStringLiteral("/evening-ride.tcx: stored\n"));
    // Sam is ID 2, so his one ride is the new one.
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM Rides WHERE CyclistID = 2")).toInt(), 1);
}

TEST_F(CommandJobsTest, ExportWritesTheChosenTableAndRefusesWhatItCannotRun) {
    // Dates are stored as month, day and year in one number and times as hours, minutes and
    // seconds: 5012024 and 73000 come out as 2024-05-01 and 07:30:00, as checked below.
    Sql(QStringLiteral("INSERT INTO Rides (ID, CyclistID, StartDate, StartTime, Distance) VALUES "
                       "(2024050101, 1, 5012024, 73000, 10), (2024050201, 2, 5022024, 80000, 20),"
                       " (2024060101, 1, 6012024, 90000, 30)"));
    const QString path = env.FilePath(QStringLiteral("rides.csv"));
    // Pat's rides up to 2024-05-31: the first row qualifies, the second is Sam's and the third is
    // in June, so one ride is written.
    const ProgramRun rides = Cranksheet({QStringLiteral("--export"), QStringLiteral("rides"), path,
                                         QStringLiteral("--to"), QStringLiteral("2024-05-31")});
    EXPECT_EQ(rides.exitCode, 0) << rides.err.toStdString();
    EXPECT_EQ(rides.out, QStringLiteral("Rides exported to %1\n").arg(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // the header, one ride, and nothing after the last CR LF
    EXPECT_TRUE(lines[1].startsWith("2024-05-01,07:30:00,")) << lines[1].toStdString();

    // --all-cyclists lifts the limit to the current cyclist.
    const ProgramRun all =
        Cranksheet({QStringLiteral("--export"), QStringLiteral("rides"),
                    env.FilePath(QStringLiteral("all.csv")), QStringLiteral("--all-cyclists")});
    EXPECT_EQ(all.exitCode, 0);
    // A name typed with stray spaces names the cyclist, as the program's own name fields take it.
    const QString sams = env.FilePath(QStringLiteral("sam.csv"));
    // " Sam " is trimmed to Sam, so only his May 2 ride at 08:00:00 is exported.
    const ProgramRun sam = Cranksheet({QStringLiteral("--export"), QStringLiteral("rides"), sams,
                                       QStringLiteral("--cyclist"), QStringLiteral(" Sam ")});
    EXPECT_EQ(sam.exitCode, 0) << sam.err.toStdString();
    QFile samFile(sams);
    ASSERT_TRUE(samFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(samFile.readAll().split('\n').value(1).startsWith("2024-05-02,08:00:00,"));
    // The maintenance table is exported too, with no date or cyclist options.
    const ProgramRun log = Cranksheet({QStringLiteral("--export"), QStringLiteral("maintenance"),
                                       env.FilePath(QStringLiteral("log.csv"))});
    EXPECT_EQ(log.exitCode, 0);

    // Refused invocations: status 2 for arguments the program rejects before running, 1 for
    // failures while running, such as an unknown cyclist or a path that cannot be written.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* error;
    } refused[] = {
        {{"--export", "bikes", "x.csv"},
         2,
         "cranksheet: --export takes rides, equipment or maintenance, not bikes\n"},
        {{"--export", "rides", "x.csv", "--from", "31/5/2024"},
         2,
         "cranksheet: --from 31/5/2024 is not a date (YYYY-MM-DD)\n"},
        {{"--export", "rides", "x.csv", "--from", "2024-06-01", "--to", "2024-05-01"},
         2,
         "cranksheet: --from 2024-06-01 comes after --to 2024-05-01\n"},
        {{"--export", "rides", "x.csv", "--cyclist", "Kim"},
         1,
         "cranksheet: no cyclist is named Kim\n"},
        {{"--import", "--backup", "b.mdb", "x.fit"},
         2,
         "cranksheet: one job at a time: --import, --backup\n"},
        {{"--export", "rides", "/no/such/folder/x.csv"}, 1, nullptr},
    };
    // Each invocation is a separate run of the program.
    for (const auto& r : refused) {
        const ProgramRun run = Cranksheet(r.arguments);
        EXPECT_EQ(run.exitCode, r.exitCode) << r.arguments.join(' ').toStdString();
        // A null error means the message ends with the system's reason, so only its start is
        // compared.
        if (r.error)
            EXPECT_EQ(run.err, QLatin1String(r.error));
        else
            EXPECT_TRUE(run.err.startsWith("cranksheet: Cannot write /no/such/folder/x.csv: "))
                << run.err.toStdString();
    }
}

// The backup name is given without an extension, and the program adds .mdb.
TEST_F(CommandJobsTest, BackupMakesTheCheckedCopy) {
    const QString target = env.FilePath(QStringLiteral("nightly"));
    const ProgramRun backup = Cranksheet({QStringLiteral("--backup"), target});
    EXPECT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    EXPECT_EQ(backup.out, QStringLiteral("Backed up to %1.mdb\n").arg(target));
    // CheckDatabaseFile reports the copy's layout, which must be 3.
    int layout = 0;
    QString reason;
    EXPECT_TRUE(db::CheckDatabaseFile(target + QStringLiteral(".mdb"), &layout, &reason))
        << reason.toStdString();
    EXPECT_EQ(layout, 3);

    // A backup onto the live database file itself is refused at run time with status 1.
    const QString database = startup::DefaultInstallFolder() + QStringLiteral("/Cranksheet.mdb");
    const ProgramRun over = Cranksheet({QStringLiteral("--backup"), database});
    EXPECT_EQ(over.exitCode, 1);
    EXPECT_TRUE(over.err.startsWith("cranksheet: the backup failed: Cannot Overwrite"))
        << over.err.toStdString();

    // An empty name or a folder names no backup file: nothing is written beside them.
    for (const QString& notAFile : {QString(), files}) {
        // Both are argument errors with status 2; an empty name is described in words, a folder by
        // its path.
        const ProgramRun run = Cranksheet({QStringLiteral("--backup"), notAFile});
        EXPECT_EQ(run.exitCode, 2) << notAFile.toStdString();
        EXPECT_EQ(run.err,
                  QStringLiteral("cranksheet: --backup takes the file to write the "
                                 "backup to, not %1\n")
                      .arg(notAFile.isEmpty() ? QStringLiteral("an empty name") : notAFile));
    }
    // Adding .mdb to the folder's name would have named a file beside the folder; none may exist.
    EXPECT_FALSE(QFileInfo::exists(files + QStringLiteral(".mdb")));
}

// The test holds the instance lock as a running program would, so a job ends with status 3 and
// stores nothing.
TEST_F(CommandJobsTest, WhileTheProgramRunsAJobSaysSoAndEnds) {
    platform::CInstanceLock running(startup::DefaultInstallFolder() +
                                    QStringLiteral("/Cranksheet.lock"));
    // The lock must be taken here, or the run below would not meet a running instance.
    ASSERT_EQ(running.TryLock(), platform::InstanceLockResult::Acquired);
    const ProgramRun run = Cranksheet({QStringLiteral("--import"), Copy("morning-ride.fit")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, QStringLiteral("cranksheet: Cranksheet is already running.\n"));
    EXPECT_EQ(Rides(), 0);
}

} // namespace
