// Backup and restore of the whole database file: consistent copies, the guards, and restore files
// that are refused without touching the current database.
#include "tests/support/DbFixture.h"
#include "tests/support/FixedClock.h"

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/BackupCommands.h"
#include "db/DatabaseFile.h"
#include "db/LayoutHistory.h"
#include "platform/Clock.h"
#include "tests/support/LegacyDatabase.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/wait.h>
#include <unistd.h>

using platform::MsgResult;

namespace {

// Reads a whole file. A missing or unreadable file yields an empty array, so comparing two reads
// of a file that does not exist still finds them equal.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates in Qt, so an empty array leaves an empty file. A failed ASSERT in a void
// helper returns only from this helper, and the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class BackupRestore : public DbFixture {
protected:
    // The round trip expects the recorded last backup to be this fixed day written as year, month
    // and day digits, so the expected value does not depend on when the test runs.
    FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};

    void SetUp() override {
        DbFixture::SetUp();
        // The single known cyclist lets every count check compare against 1, and after the round
        // trip's DELETE it tells a restored file apart from the emptied one.
        Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (100, 'Ann')"));
    }
    // Counts Cyclist rows in any file through a private named connection and returns -1 when the
    // file cannot be opened or has no Cyclist table. The inner block destroys the query and the
    // handle before removeDatabase, which Qt expects to be called once no handle to the connection
    // is left.
    int Cyclists(const QString& file) {
        const QString conn = QStringLiteral("count-check");
        int n = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
            db.setDatabaseName(file);
            QSqlQuery q(db);
            if (db.open() && q.exec(QStringLiteral("SELECT COUNT(*) FROM Cyclist")) && q.next())
                n = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(conn);
        return n;
    }

    ScriptedPrompts prompts;
    CAppState state;
    int closed = 0;
    // Passed to the restore command as its step for closing every window. It counts its calls and
    // empties the fixture's database handle so that this connection no longer holds the file.
    std::function<void()> closeEverything = [this] {
        ++closed;
        database = QSqlDatabase();
    };
};

} // namespace

TEST_F(BackupRestore, BackupAndRestoreRoundTrip) {
    const QString backup = env.FilePath(QStringLiteral("CranksheetBAK.mdb"));
    // The next file chooser is answered with this path.
    prompts.fileAnswers.push_back(backup);
    ASSERT_TRUE(db::RunBackupCommand(false));
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("File Successfully Backed Up To:\n") + backup);
    EXPECT_EQ(prompts.messages.last().caption, QStringLiteral("Cranksheet Backup Database"));
    EXPECT_EQ(CAppState::GetLastBackup(), 20261214);
    EXPECT_EQ(Cyclists(backup), 1);

    Exec(QStringLiteral("DELETE FROM Cyclist"));
    // A restore first asks a question that Ok answers, and only then does it show the file
    // chooser, so both answers are queued in that order.
    prompts.answers.push_back(MsgResult::Ok);
    prompts.fileAnswers.push_back(backup);
    ASSERT_TRUE(db::RunRestoreCommand(state, closeEverything));
    // The window-closing step runs exactly once for a restore that goes ahead.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("File Successfully Restored From:\n") + backup);
    EXPECT_EQ(prompts.messages.last().caption, QStringLiteral("Database Restore"));
    EXPECT_EQ(Cyclists(path), 1);
    // The replaced database is kept beside it.
    EXPECT_EQ(Cyclists(db::RestoreSafetyCopyPath(path)), 0);
    // The program's connection opens the restored file afresh.
    QString error;
    // closeEverything emptied the handle, so the fixture has to reconnect before it can query the
    // restored file.
    ASSERT_TRUE(platform::OpenConnection(connect, &database, &error)) << error.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Cyclist FROM Cyclist")).toString(), "Ann");
}

TEST_F(BackupRestore, BackupIsConsistentWhileAWriteIsUnderway) {
    // The transaction stays open across the copy, so the copy must show only the committed state:
    // one cyclist, not the uncommitted second one.
    Exec(QStringLiteral("BEGIN"));
    Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (101, 'Uncommitted')"));
    const QString backup = env.FilePath(QStringLiteral("during.mdb"));
    QString error;
    ASSERT_TRUE(db::MakeConsistentCopy(path, backup, &error)) << error.toStdString();
    Exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(Cyclists(backup), 1);
    int layout = 0;
    EXPECT_TRUE(db::CheckDatabaseFile(backup, &layout, &error));
    // The copy must also pass the full file check and report layout 3, the same as the live
    // database.
    EXPECT_EQ(layout, 3);
}

TEST_F(BackupRestore, BackupGuardsAndFailures) {
    // Refused while a ride is being edited, before any file is chosen.
    EXPECT_FALSE(db::RunBackupCommand(true));
    EXPECT_EQ(prompts.Texts().last(),
              QStringLiteral("Cannot Backup Database while Editing a ride."));
    EXPECT_TRUE(prompts.fileCaptions.isEmpty());

    // The database itself, spelt another way.
    prompts.fileAnswers.push_back(env.Root() + QStringLiteral("/./Cranksheet.mdb"));
    EXPECT_FALSE(db::RunBackupCommand(false));
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("Cannot Overwrite the Original Cranksheet.mdb with the backup copy!\n"
                             "Backup Failed!"));
    EXPECT_EQ(prompts.messages.last().caption, QStringLiteral("Cranksheet Error"));

    // A folder that does not exist: reported, and the last backup stays unset.
    const QString nowhere = env.FilePath(QStringLiteral("missing/folder/b.mdb"));
    prompts.fileAnswers.push_back(nowhere);
    EXPECT_FALSE(db::RunBackupCommand(false));
    EXPECT_TRUE(
        prompts.messages.last().text.startsWith(QStringLiteral("Backup Failed\n") + nowhere));
    // A failed backup records nothing, so the last backup stays 0.
    EXPECT_EQ(CAppState::GetLastBackup(), 0);

    // Cancelling the chooser does nothing.
    const qsizetype shown = prompts.messages.size();
    EXPECT_FALSE(db::RunBackupCommand(false));
    EXPECT_EQ(prompts.messages.size(), shown);
}

TEST_F(BackupRestore, RefusedRestoreFilesLeaveTheDatabaseAsItWas) {
    const QString other = env.FilePath(QStringLiteral("other.sqlite"));
    {
        QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        o.setDatabaseName(other);
        ASSERT_TRUE(o.open());
        QSqlQuery(o).exec(QStringLiteral("CREATE TABLE Notes (x TEXT)"));
        o.close();
    }
    QSqlDatabase::removeDatabase("other");
    // A good copy supplies the bytes for the truncated and damaged cases.
    const QString copy = env.FilePath(QStringLiteral("good.mdb"));
    QString error;
    ASSERT_TRUE(db::MakeConsistentCopy(path, copy, &error));

    struct Case {
        const char* what;
        QString file;
        QByteArray content; // written first unless empty and `write` is false
        bool write;
    };
    const QByteArray good = Bytes(copy);
    const Case cases[] = {
        {"a text file", env.FilePath("notes.mdb"), "just some text, not a database\n", true},
        {"an empty file", env.FilePath("empty.mdb"), QByteArray(), true},
        {"a truncated database", env.FilePath("cut.mdb"), good.left(good.size() / 2), true},
        {"a damaged database", env.FilePath("damaged.mdb"),
         good.left(4096) + QByteArray(good.size() - 4096, '\xA5'), true},
        {"another program's SQLite file", other, QByteArray(), false},
        {"the database itself", path, QByteArray(), false},
        {"a file that does not exist", env.FilePath("nothing.mdb"), QByteArray(), false},
    };
    // Every connection is closed before the snapshot, so the bytes compared after each refusal are
    // exactly the ones on disk.
    closeEverything();
    platform::CloseAllConnections();
    const QByteArray before = Bytes(path);
    for (const Case& c : cases) {
        if (c.write)
            WriteBytes(c.file, c.content);
        // Each attempt answers the first question with Ok and picks the case's file, so every
        // refusal has to come from checking the chosen file.
        prompts.answers.push_back(MsgResult::Ok);
        prompts.fileAnswers.push_back(c.file);
        EXPECT_FALSE(db::RunRestoreCommand(state, closeEverything)) << c.what;
        EXPECT_TRUE(prompts.messages.last().text.startsWith(
            QStringLiteral("Restore Failed from file:\n") + c.file))
            << c.what;
        EXPECT_EQ(prompts.messages.last().caption, QStringLiteral("Database Restore Failed"));
        EXPECT_EQ(Bytes(path), before) << c.what;
    }
    // Since every case was refused, no safety copy of the database may exist afterwards.
    EXPECT_FALSE(QFile::exists(db::RestoreSafetyCopyPath(path)));
}

TEST_F(BackupRestore, CancelledRestoreClosesWindowsButChangesNothing) {
    closeEverything();
    platform::CloseAllConnections();
    const QByteArray before = Bytes(path);
    prompts.answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(db::RunRestoreCommand(state, closeEverything));
    // The count is 1 only because of the direct call at the start of the test.
    EXPECT_EQ(closed, 1); // the first question was declined: nothing closed

    prompts.answers.push_back(MsgResult::Ok); // then the chooser is cancelled
    // With Ok given and no file queued, the windows are closed (count 2) but the file is not
    // touched; the last recorded message is the closing question itself.
    EXPECT_FALSE(db::RunRestoreCommand(state, closeEverything));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("Restore Database - Must First Close All Windows"));
}

TEST_F(BackupRestore, RestoringAnOlderLayoutLeadsToAnUpgrade) {
    const QString old = env.FilePath(QStringLiteral("old.mdb"));
    QString error;
    ASSERT_TRUE(CreateLegacyDatabase(old, 2, &error)) << error.toStdString();
    EXPECT_EQ(db::DetectLayoutVersion(old, &error), 2);

    // The replaced file was upgraded long ago; the restored one has none of its conversions.
    state.SetDatabaseVersion(3);
    state.SetTemperaturesConverted(true);
    state.SetMaintLogDatesConverted(true);
    prompts.answers.push_back(MsgResult::Ok);
    prompts.fileAnswers.push_back(old);
    ASSERT_TRUE(db::RunRestoreCommand(state, closeEverything));
    CAppState reloaded;
    CUnitPrefs units;
    reloaded.LoadAllSettings(units);
    // Both the in-memory state and a fresh state loaded from the stored settings must report
    // layout 2 with neither conversion done, so the next start upgrades the file.
    for (const CAppState* s : {&state, &reloaded}) {
        EXPECT_EQ(s->DatabaseVersion(), 2);
        EXPECT_FALSE(s->TemperaturesConverted());
        EXPECT_FALSE(s->MaintLogDatesConverted());
    }
}

// A backup whose latest commits are still in the write-ahead log beside it is restored with
// them, and reading it leaves nothing new beside it.
TEST_F(BackupRestore, RestoreReadsTheBackupTheWaySqliteSeesIt) {
    const QString saved = env.FilePath(QStringLiteral("saved.mdb"));
    const QString backup = env.FilePath(QStringLiteral("withlog.mdb"));
    QString error;
    ASSERT_TRUE(db::MakeConsistentCopy(path, saved, &error)) << error.toStdString();
    {
        QSqlDatabase w = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "wal");
        w.setDatabaseName(saved);
        ASSERT_TRUE(w.open());
        // In WAL mode with automatic checkpoints off, the insert stays in the -wal file and never
        // reaches the main file.
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0",
                                "INSERT INTO Cyclist (ID, Cyclist) VALUES (102, 'Late')"})
            ASSERT_TRUE(QSqlQuery(w).exec(QLatin1String(sql))) << sql;
        // The file and its log as they lie on the disk while the log holds the last commit.
        for (const char* suffix : {"", "-wal"})
            ASSERT_TRUE(QFile::copy(saved + QLatin1String(suffix), backup + QLatin1String(suffix)));
        w.close();
    }
    QSqlDatabase::removeDatabase("wal");
    const QByteArray log = Bytes(backup + QStringLiteral("-wal"));
    // A log that is not empty shows that the last commit lives only in the log.
    ASSERT_FALSE(log.isEmpty());

    prompts.answers.push_back(MsgResult::Ok);
    prompts.fileAnswers.push_back(backup);
    ASSERT_TRUE(db::RunRestoreCommand(state, closeEverything))
        << prompts.Texts().join(u'\n').toStdString();
    // A count of 2 shows that the restore read the late insert from the log.
    EXPECT_EQ(Cyclists(path), 2);
    EXPECT_FALSE(QFile::exists(backup + QStringLiteral("-shm")));
    EXPECT_EQ(Bytes(backup + QStringLiteral("-wal")), log); // the user's files stay as they were
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(path + QLatin1String(suffix))) << suffix;
}

// A file the program cannot use is refused with the reason, before anything is replaced.
TEST_F(BackupRestore, RestoreRefusesLayoutsThatAreNotKnown) {
    // Each case applies one change to a good copy, and the expected error text must contain the
    // reason.
    const QString good = env.FilePath(QStringLiteral("good.mdb"));
    QString error;
    ASSERT_TRUE(db::MakeConsistentCopy(path, good, &error));
    const struct {
        const char* what;
        const char* change;
        const char* reason;
    } cases[] = {
        {"a renamed ride column", "ALTER TABLE Rides RENAME COLUMN Distance TO Dist",
         "Rides.Distance"},
        {"a dropped ride column", "ALTER TABLE Rides DROP COLUMN Notes", "Rides.Notes"},
        {"a dropped column of the current layout", "ALTER TABLE Rides DROP COLUMN NotesExt4",
         "match no Cranksheet layout"},
        {"a dropped table", "DROP TABLE Cassette", "Cassette.CassetteID"},
        {"an unknown upgrade mark", "PRAGMA user_version=7", "marked as version 7"},
        {"a mark of another layout", "PRAGMA user_version=2", "marked as version 2"},
    };
    closeEverything();
    platform::CloseAllConnections();
    const QByteArray before = Bytes(path);
    for (const auto& c : cases) {
        const QString file = env.FilePath(QLatin1String(c.what) + QStringLiteral(".mdb"));
        ASSERT_TRUE(QFile::copy(good, file));
        {
            QSqlDatabase m = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "modify");
            m.setDatabaseName(file);
            ASSERT_TRUE(m.open());
            ASSERT_TRUE(QSqlQuery(m).exec(QLatin1String(c.change))) << c.what;
            m.close();
        }
        QSqlDatabase::removeDatabase("modify");
        int layout = 0;
        // The file check alone refuses each case and names the reason in the error.
        EXPECT_FALSE(db::CheckDatabaseFile(file, &layout, &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason)))
            << c.what << ": " << error.toStdString();

        // The restore command refuses the same file, shows that reason, and leaves the live
        // database byte for byte as it was.
        prompts.answers.push_back(MsgResult::Ok);
        prompts.fileAnswers.push_back(file);
        EXPECT_FALSE(db::RunRestoreCommand(state, closeEverything)) << c.what;
        EXPECT_TRUE(prompts.messages.last().text.contains(QLatin1String(c.reason))) << c.what;
        EXPECT_EQ(Bytes(path), before) << c.what;
    }
    // Every known layout is accepted: an earlier release's files carry no mark.
    for (int version : {1, 2}) {
        const QString file = env.FilePath(QStringLiteral("v%1.mdb").arg(version));
        ASSERT_TRUE(CreateLegacyDatabase(file, version, &error)) << error.toStdString();
        int layout = 0;
        EXPECT_TRUE(db::CheckDatabaseFile(file, &layout, &error)) << error.toStdString();
        EXPECT_EQ(layout, version);
    }
    // So are the marks an upgrade leaves: a backup of an upgraded log, and one taken while its
    // upgrade was under way.
    const struct {
        int version;
        int mark;
    } marked[] = {{3, db::mark::kTemperaturesConverted | db::mark::kMaintDatesConverted | 3},
                  {1, db::mark::kVersion2Begun},
                  {2, db::mark::kVersion3Begun | db::mark::kTemperaturesConverted}};
    for (const auto& m : marked) {
        const QString file = env.FilePath(QStringLiteral("marked%1.mdb").arg(m.mark));
        // The version-3 case starts from the current-layout copy, and the others start from legacy
        // files.
        if (m.version == 3)
            ASSERT_TRUE(QFile::copy(good, file));
        else
            ASSERT_TRUE(CreateLegacyDatabase(file, m.version, &error)) << error.toStdString();
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "mark");
            c.setDatabaseName(file);
            ASSERT_TRUE(c.open());
            ASSERT_TRUE(QSqlQuery(c).exec(QStringLiteral("PRAGMA user_version=%1").arg(m.mark)));
            c.close();
        }
        QSqlDatabase::removeDatabase("mark");
        int layout = 0;
        EXPECT_TRUE(db::CheckDatabaseFile(file, &layout, &error))
            << m.mark << ": " << error.toStdString();
        EXPECT_EQ(layout, m.version) << m.mark;
    }
}

// A backup or restore killed after writing its temporary copy leaves it behind; the next start
// removes it, wherever the copy was being written.
TEST_F(BackupRestore, TemporaryFilesOfAKilledCopyAreRemovedAtTheNextStart) {
    // The backup goes to a folder outside the database's folder, so the clean-up has to find
    // temporary files in more than one place.
    const QString elsewhere = env.FilePath(QStringLiteral("usb"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString backup = elsewhere + QStringLiteral("/CranksheetBAK.mdb");
    const QString restoreFrom = env.FilePath(QStringLiteral("restore-from.mdb"));
    QString error;
    ASSERT_TRUE(db::MakeConsistentCopy(path, restoreFrom, &error));
    database = QSqlDatabase();
    platform::CloseAllConnections();
    const QByteArray before = Bytes(path);
    // Snapshot of the database folder's files, hidden ones included, to compare with after the
    // killed copies and after the clean-up.
    const QStringList listed = QDir(env.Root()).entryList(QDir::Files | QDir::Hidden);

    const std::function<void()> copies[] = {
        [&] { db::MakeConsistentCopy(path, backup, &error); },
        [&] {
            int layout = 0;
            db::ReplaceDatabaseFile(path, restoreFrom, db::RestoreSafetyCopyPath(path), &layout,
                                    &error);
        },
    };
    for (const auto& copy : copies) {
        // Each copy runs in a forked child so that its _exit ends only the child and not the test
        // process.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Ends the way a killed process ends: no clean-up of any kind.
            db::SetBeforeMoveIntoPlace([](const QString&) { _exit(9); });
            copy();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Exit status 9 proves the child got as far as the hook rather than failing earlier.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    }
    // Something was left behind, and nothing was put in place.
    EXPECT_NE(QDir(env.Root()).entryList(QDir::Files | QDir::Hidden), listed);
    EXPECT_FALSE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(Bytes(path), before);

    // Given only the database path, the clean-up also has to clear the other folder.
    db::RemoveLeftoverTemporaryFiles(path);
    EXPECT_TRUE(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QStringList now = QDir(env.Root()).entryList(QDir::Files | QDir::Hidden);
    // The restore's safety copy is left out of the comparison, so only the temporary files must be
    // gone.
    now.removeAll(QFileInfo(db::RestoreSafetyCopyPath(path)).fileName());
    EXPECT_EQ(now, listed);
}
