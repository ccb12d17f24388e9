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
#include "platform/WindowMessage.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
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
        EXPECT_EQ(app.MainFrame()->Documents().RegisteredTypes().size(), 16u);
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
