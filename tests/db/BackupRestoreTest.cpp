// Backup and restore of the whole database file: consistent copies, the guards, and restore files
// that are refused without touching the current database.
#include "tests/support/DbFixture.h"
#include "tests/support/FixedClock.h"

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/BackupCommands.h"
#include "db/DatabaseFile.h"
#include "platform/Clock.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>

using platform::MsgResult;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class BackupRestore : public DbFixture {
protected:
    FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};

    void SetUp() override {
        DbFixture::SetUp();
        Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (100, 'Ann')"));
    }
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
    std::function<void()> closeEverything = [this] {
        ++closed;
        database = QSqlDatabase();
    };
};

} // namespace

TEST_F(BackupRestore, BackupAndRestoreRoundTrip) {
    const QString backup = env.FilePath(QStringLiteral("CranksheetBAK.mdb"));
    prompts.fileAnswers.push_back(backup);
    ASSERT_TRUE(db::RunBackupCommand(false));
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("File Successfully Backed Up To:\n") + backup);
    EXPECT_EQ(prompts.messages.last().caption, QStringLiteral("Cranksheet Backup Database"));
    EXPECT_EQ(CAppState::GetLastBackup(), 20261214);
    EXPECT_EQ(Cyclists(backup), 1);

    Exec(QStringLiteral("DELETE FROM Cyclist"));
    prompts.answers.push_back(MsgResult::Ok);
    prompts.fileAnswers.push_back(backup);
    ASSERT_TRUE(db::RunRestoreCommand(state, closeEverything));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("File Successfully Restored From:\n") + backup);
    EXPECT_EQ(prompts.messages.last().caption, QStringLiteral("Database Restore"));
    EXPECT_EQ(Cyclists(path), 1);
    // The replaced database is kept beside it.
    EXPECT_EQ(Cyclists(db::RestoreSafetyCopyPath(path)), 0);
    // The program's connection opens the restored file afresh.
    QString error;
    ASSERT_TRUE(platform::OpenConnection(connect, &database, &error)) << error.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Cyclist FROM Cyclist")).toString(), "Ann");
}

TEST_F(BackupRestore, BackupIsConsistentWhileAWriteIsUnderway) {
    Exec(QStringLiteral("BEGIN"));
    Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (101, 'Uncommitted')"));
    const QString backup = env.FilePath(QStringLiteral("during.mdb"));
    QString error;
    ASSERT_TRUE(db::MakeConsistentCopy(path, backup, &error)) << error.toStdString();
    Exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(Cyclists(backup), 1);
    int layout = 0;
    EXPECT_TRUE(db::CheckDatabaseFile(backup, &layout, &error));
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
    closeEverything();
    platform::CloseAllConnections();
    const QByteArray before = Bytes(path);
    for (const Case& c : cases) {
        if (c.write)
            WriteBytes(c.file, c.content);
        prompts.answers.push_back(MsgResult::Ok);
        prompts.fileAnswers.push_back(c.file);
        EXPECT_FALSE(db::RunRestoreCommand(state, closeEverything)) << c.what;
        EXPECT_TRUE(prompts.messages.last().text.startsWith(
            QStringLiteral("Restore Failed from file:\n") + c.file))
            << c.what;
        EXPECT_EQ(prompts.messages.last().caption, QStringLiteral("Database Restore Failed"));
        EXPECT_EQ(Bytes(path), before) << c.what;
    }
    EXPECT_FALSE(QFile::exists(db::RestoreSafetyCopyPath(path)));
}

TEST_F(BackupRestore, CancelledRestoreClosesWindowsButChangesNothing) {
    closeEverything();
    platform::CloseAllConnections();
    const QByteArray before = Bytes(path);
    prompts.answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(db::RunRestoreCommand(state, closeEverything));
    EXPECT_EQ(closed, 1); // the first question was declined: nothing closed

    prompts.answers.push_back(MsgResult::Ok); // then the chooser is cancelled
    EXPECT_FALSE(db::RunRestoreCommand(state, closeEverything));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("Restore Database - Must First Close All Windows"));
}

TEST_F(BackupRestore, RestoringAnOlderLayoutLeadsToAnUpgrade) {
    const QString old = env.FilePath(QStringLiteral("old.mdb"));
    QString error;
    ASSERT_TRUE(db::MakeConsistentCopy(path, old, &error));
    {
        QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "old");
        o.setDatabaseName(old);
        ASSERT_TRUE(o.open());
        for (const char* t : {"RideTypes", "RideDifficulty", "WeatherTypes"})
            QSqlQuery(o).exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
        o.close();
    }
    QSqlDatabase::removeDatabase("old");
    EXPECT_EQ(db::DetectLayoutVersion(old, &error), 2);

    state.SetDatabaseVersion(3);
    prompts.answers.push_back(MsgResult::Ok);
    prompts.fileAnswers.push_back(old);
    ASSERT_TRUE(db::RunRestoreCommand(state, closeEverything));
    EXPECT_EQ(state.DatabaseVersion(), 2);
    CAppState reloaded;
    CUnitPrefs units;
    reloaded.LoadAllSettings(units);
    EXPECT_EQ(reloaded.DatabaseVersion(), 2);
}
