// The application object against real temporary installs: a first start, a second instance, the
// registered message, and shutdown with its backup reminder.
#include "app/ChildFrame.h"
#include "app/CranksheetApp.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "app/ProgramFiles.h"
#include "core/DocumentView.h"
#include "core/StartupSteps.h"
#include "db/Tables.h"
#include "platform/Clock.h"
#include "platform/RegistryKey.h"
#include "platform/SafeFile.h"
#include "platform/SettingsStore.h"
#include "platform/WindowMessage.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Counts the registered message reaching a widget.
class MessageCounter : public QObject {
public:
    explicit MessageCounter(QEvent::Type type) : m_type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

// A first start and a clean exit; the installation folder it made.
QString InstallFolderAfterAFirstRun() {
    {
        CCranksheetApp app;
        EXPECT_TRUE(app.InitInstance(TestAppOptions()));
        app.ExitInstance();
    }
    QString folder;
    EXPECT_TRUE(CRegistryKey().InstallFolder(folder));
    return folder;
}

} // namespace

TEST(Startup, FirstStartOpensACalendarWithoutAnyMessage) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    {
        CCranksheetApp::Options options = TestAppOptions();
        options.backupReminder = true; // answered below
        CCranksheetApp app;
        ASSERT_TRUE(app.InitInstance(options));
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
        ASSERT_NE(app.MainFrame(), nullptr);
        EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("Cranksheet"));
        const auto windows = app.MainFrame()->Documents().OpenWindows();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows[0]->Type().ViewClass(), QStringLiteral("CCalendarView"));
        // The sixteen of the system and the Service Due list.
        EXPECT_EQ(app.MainFrame()->Documents().RegisteredTypes().size(), 17u);
        EXPECT_NE(app.UnitUtils(), nullptr);
        EXPECT_EQ(app.SharedRecords().size(), 11u);
        EXPECT_EQ(app.AppState().DatabaseVersion(), 3);
        // The built-in lookup lists are there for the first ride.
        CRideTypeSet rideTypes;
        ASSERT_TRUE(rideTypes.Open(QStringLiteral("SELECT * FROM RideTypes ORDER BY Rank")));
        ASSERT_FALSE(rideTypes.IsEOF());
        EXPECT_EQ(rideTypes.GetText(QStringLiteral("RideType")), QStringLiteral("Brevet"));
        while (!rideTypes.IsEOF())
            rideTypes.MoveNext();
        EXPECT_EQ(rideTypes.GetRecordCount(), 21);
        rideTypes.Close();

        // A second start of the same user is refused.
        CCranksheetApp second;
        EXPECT_FALSE(second.InitInstance(TestAppOptions()));
        EXPECT_EQ(prompts.Texts(), QStringList({"Cranksheet is already running."}));

        // Never backed up, but the log holds no ride yet: nothing worth a backup, so a first
        // look ends without the question.
        prompts.messages.clear();
        app.AppState().SetCurCyclistID(101);
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
    }
    {
        // With a ride in the log the reminder comes at exit; declining it changes nothing.
        CCranksheetApp::Options options = TestAppOptions();
        options.backupReminder = true;
        CCranksheetApp app;
        ASSERT_TRUE(app.InitInstance(options));
        CCranksheetSet rides;
        ASSERT_TRUE(rides.Open(QStringLiteral("SELECT * FROM Rides")));
        ASSERT_TRUE(rides.AddNew());
        rides.SetLong(QStringLiteral("ID"), 2026121401);
        rides.SetLong(QStringLiteral("CyclistID"), 101);
        ASSERT_EQ(rides.Update(), CRecordset::UpdateResult::Written);
        rides.Close();
        prompts.messages.clear();
        prompts.answers.push_back(platform::MsgResult::No);
        EXPECT_EQ(app.ExitInstance(), 0);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].text.startsWith(
            QStringLiteral("The Cranksheet Database has not been backed up recently.")));
        EXPECT_EQ(prompts.messages[0].buttons, platform::MsgButtons::YesNo);
    }
    // Settings were saved at exit.
    qint32 id = 0;
    EXPECT_TRUE(CRegistryKey(CRegistryKey::Part::User)
                    .ReadNumber(QStringLiteral("System Configuration/Cyclist"),
                                QStringLiteral("Cyclist ID"), id));
    EXPECT_EQ(id, 101);
}

TEST(Startup, RecordBeingSavedReachesOnlyTheRideEditorWindow) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    const QEvent::Type type =
        platform::RegisterWindowMessage(QStringLiteral("Record Is Being Saved"));
    EXPECT_EQ(app.RecordBeingSavedMessage(), type);
    CDocumentRegistry& documents = app.MainFrame()->Documents();
    CChildFrame* editor =
        documents.OpenNewWindow(*documents.FindType(QStringLiteral("CCranksheetView")));
    ASSERT_NE(editor, nullptr);
    MessageCounter editorCount(type), calendarCount(type);
    editor->View()->ViewWidget()->installEventFilter(&editorCount);
    documents.OpenWindows()[0]->View()->ViewWidget()->installEventFilter(&calendarCount);
    QEvent message(type);
    QCoreApplication::sendEvent(app.MainFrame(), &message);
    EXPECT_EQ(editorCount.count, 1);
    EXPECT_EQ(calendarCount.count, 0);
    app.ExitInstance();
}

TEST(Startup, ABrokenInstallIsReportedButTheProgramStarts) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    {
        CCranksheetApp app;
        ASSERT_TRUE(app.InitInstance(TestAppOptions()));
        app.ExitInstance();
    }
    QString folder;
    ASSERT_TRUE(CRegistryKey().InstallFolder(folder));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Cranksheet.mdb")));
    prompts.messages.clear();
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    EXPECT_TRUE(prompts.Texts().contains(QStringLiteral("Cranksheet.mdb File Is Missing")));
    EXPECT_EQ(app.MainFrame()->Documents().OpenWindows().size(), 1);
    app.ExitInstance();
}

TEST(Startup, TheMainWindowOpensAsItWasLeft) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CAppState::SetLastBackup(99999999);
    auto run = [](const std::function<void(CMainFrame&)>& use) {
        CCranksheetApp app;
        ASSERT_TRUE(app.InitInstance(TestAppOptions()));
        QApplication::processEvents();
        use(*app.MainFrame());
        app.ExitInstance();
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed(screen.left() + 20, screen.top() + 30, screen.width() / 2,
                       screen.height() / 2);

    // A first start is maximized; the user restores the window and puts it somewhere.
    run([&](CMainFrame& frame) {
        EXPECT_TRUE(frame.isMaximized());
        EXPECT_TRUE(screen.contains(frame.normalGeometry()));
        frame.showNormal();
        frame.setGeometry(placed);
    });
    // The next start puts it there, not maximized; this time the user maximizes it.
    run([&](CMainFrame& frame) {
        EXPECT_FALSE(frame.isMaximized());
        EXPECT_EQ(frame.geometry(), placed);
        frame.showMaximized();
    });
    // Maximized again, and restoring it gives back its place.
    run([&](CMainFrame& frame) {
        EXPECT_TRUE(frame.isMaximized());
        EXPECT_EQ(frame.normalGeometry(), placed);
    });
    // A place on a screen that is gone no longer counts.
    CRegistryKey(CRegistryKey::Part::User)
        .WriteNumber(QStringLiteral("Main Window"), QStringLiteral("Left"), screen.right() + 500);
    run([&](CMainFrame& frame) {
        EXPECT_TRUE(frame.isMaximized());
        EXPECT_TRUE(screen.contains(frame.normalGeometry()));
    });
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}

TEST(Startup, ServersAreFoundBesideTheProgramOrInTheInstalledLibraryFolder) {
    TempEnvironment env;
    const QString bin = env.FilePath(QStringLiteral("prefix/bin"));
    const QString lib = env.FilePath(QStringLiteral("prefix/lib/cranksheet"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(lib));
    // In neither place: the program's own folder, where a missing server is reported by name.
    EXPECT_EQ(ServerFolder(bin), bin);
    QFile(lib + QStringLiteral("/Tabwright.so")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ServerFolder(bin), lib); // installed
    QFile(bin + QStringLiteral("/Tabwright.so")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ServerFolder(bin), bin); // a build folder
}

// A database file that was left empty is named in one clear message, and a working one takes its
// place.
TEST(Startup, AnEmptyDatabaseFileIsReportedOnceByName) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    {
        CCranksheetApp app;
        ASSERT_TRUE(app.InitInstance(TestAppOptions()));
        app.ExitInstance();
    }
    QString folder;
    ASSERT_TRUE(CRegistryKey().InstallFolder(folder));
    const QString database = folder + QStringLiteral("/Cranksheet.mdb");
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    prompts.messages.clear();
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    ASSERT_EQ(prompts.messages.size(), 1) << prompts.Texts().join(" | ").toStdString();
    EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(database)));
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("empty")));
    EXPECT_EQ(app.MainFrame()->Documents().OpenWindows().size(), 1);
    // The new database is a working one, with its lookup lists.
    CRideTypeSet rideTypes;
    ASSERT_TRUE(rideTypes.Open()) << rideTypes.LastError().toStdString();
    EXPECT_FALSE(rideTypes.IsEOF());
    rideTypes.Close();
    app.ExitInstance();
}

TEST(Startup, OnlyARunningInstanceIsCalledRunning) {
    for (const QByteArray& left : {QByteArray(), QByteArray("\xff\xfe garbage\n")}) {
        TempEnvironment env;
        ScriptedPrompts prompts;
        QDir().mkpath(startup::DefaultInstallFolder());
        QFile lock(startup::DefaultInstallFolder() + QStringLiteral("/Cranksheet.lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(left);
        lock.close();
        CCranksheetApp app;
        EXPECT_TRUE(app.InitInstance(TestAppOptions())) << left.size();
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
        app.ExitInstance();
    }

    // A data folder that cannot be written says so instead.
    TempEnvironment env;
    ScriptedPrompts prompts;
    SmallDisk disk(startup::DefaultInstallFolder());
    if (disk.Mounted())
        ASSERT_TRUE(disk.MakeReadOnly());
    else
        QFile::setPermissions(startup::DefaultInstallFolder(),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::access(QFile::encodeName(startup::DefaultInstallFolder()).constData(), W_OK) == 0)
        GTEST_SKIP() << "the data folder cannot be made read-only for this user";
    CCranksheetApp app;
    EXPECT_FALSE(app.InitInstance(TestAppOptions()));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("Cranksheet cannot start")))
        << prompts.messages[0].text.toStdString();
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("read-only")));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    QFile::setPermissions(startup::DefaultInstallFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// An upgrade killed while it wrote its conversion log leaves the log's temporary file beside the
// database; the next start removes it.
TEST(Startup, TheConversionLogOfAKilledUpgradeLeavesNoTemporaryFile) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    const QString folder = InstallFolderAfterAFirstRun();
    const QString left = folder + QStringLiteral("/.WindTempConvLog.txt.k3x9q2");
    QFile file(left);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Converted Temperatures on Date: 7042003 (Ride ID [2003070401])\r\n");
    file.close();
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
    app.ExitInstance();
}

// Settings with huge values: a riding time of 2 MB, a start time of 99999999999 hours, cyclist
// -1, a font of 214748364.7 points. The texts too long for their settings count as missing, and
// the exit saves every setting in one write of the file: the 2 MB are not written again for each
// value saved (a disk that takes 1 MB more holds the whole save).
TEST(Startup, HugeSettingsAreSavedInOneWriteAtTheExit) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    InstallFolderAfterAFirstRun();
    const QString path = platform::SettingsFilePath(platform::SettingsTree::User);
    const QByteArray huge =
        "[Software\\Tallwyn\\Cranksheet\\System Configuration\\Defaults]\n\"Riding Time\"=\"" +
        QByteArray(2 * 1024 * 1024, '9') +
        "\"\n\"Start Time\"=\"99999999999:00:00\"\n\n"
        "[Software\\Tallwyn\\Cranksheet\\System Configuration\\Cyclist]\n"
        "\"Cyclist ID\"=dword:ffffffff\n\n"
        "[Software\\Tallwyn\\Cranksheet\\System Configuration\\Font]\n"
        "\"PointSize\"=dword:7fffffff\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(huge), huge.size());
    file.close();

    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    EXPECT_EQ(app.AppState().Defaults().ridingTime, QStringLiteral("4:00:00"));
    EXPECT_EQ(app.AppState().Defaults().startTime, QStringLiteral("8:00:00"));
    EXPECT_EQ(app.AppState().CurCyclistID(), -1);
    platform::SetWriteFailureAfter(1024 * 1024, ENOSPC);
    app.ExitInstance();
    platform::SetWriteFailureAfter(-1, 0);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();

    CRegistryKey user(CRegistryKey::Part::User);
    QString riding;
    EXPECT_TRUE(user.ReadText(QStringLiteral("System Configuration/Defaults"),
                              QStringLiteral("Riding Time"), riding, 10));
    EXPECT_EQ(riding, QStringLiteral("4:00:00"));
    qint32 number = 0;
    EXPECT_TRUE(user.ReadNumber(QStringLiteral("System Configuration/Units"),
                                QStringLiteral("Distance"), number));
    EXPECT_EQ(number, 1000);
    EXPECT_LT(QFileInfo(path).size(), 64 * 1024);
}

// A sound SQLite file of another program in place of the database: the start says so by the
// file's name, as a restore would, and points to Restore Database; the file stays as it was and
// no window works on it.
TEST(Startup, AnotherProgramsDatabaseIsNamedAndLeftAsItWas) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    const QString database = InstallFolderAfterAFirstRun() + QStringLiteral("/Cranksheet.mdb");
    ASSERT_TRUE(QFile::remove(database));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        other.setDatabaseName(database);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Notes (Id INTEGER, Text TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Notes VALUES (1, 'kept')")));
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    const QStringList files = QDir(QFileInfo(database).path()).entryList(QDir::Files);
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    ASSERT_EQ(prompts.messages.size(), 1) << prompts.Texts().join(" | ").toStdString();
    const QString text = prompts.messages[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(database))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The file is not a Cranksheet database.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Restore Database")));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(app.MainFrame()->Documents().OpenWindows().empty());
    app.ExitInstance();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(QFileInfo(database).path()).entryList(QDir::Files), files);
}
