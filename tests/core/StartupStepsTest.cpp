// The start-up steps: the first-start install, the data source made once, the database file
// check, the server registration messages and the backup reminder rule.
#include "core/StartupSteps.h"
#include "db/BlankDatabase.h"
#include "platform/DataSource.h"
#include "platform/RegistryKey.h"
#include "platform/com/ResultCodes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kConfig = QStringLiteral("System Configuration");

// Adapts db::CreateBlankDatabase to the preparer that startup::InstallIfNeeded takes: it gets the
// database path to fill and an error text to set, and returns whether it succeeded.
bool Blank(const QString& file, QString* error) {
    return db::CreateBlankDatabase(file, error);
}

// The database path the tests expect the install to create, delete or make read-only: the default
// install folder plus Cranksheet.mdb.
QString InstalledDatabase() {
    return startup::DefaultInstallFolder() + QStringLiteral("/Cranksheet.mdb");
}

} // namespace

// A first start records the install folder, creates the database, stores version 3 under the
// configuration group, and then lets the data source and the file check pass without any message.
TEST(StartupSteps, FirstStartInstallsAWorkingEmptyLog) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    QString error;
    ASSERT_TRUE(startup::InstallIfNeeded(&Blank, &error)) << error.toStdString();
    // The default folder lies under the temporary environment's data home, so these tests never
    // touch a real user's install.
    EXPECT_EQ(startup::DefaultInstallFolder(),
              env.DataHome() + QStringLiteral("/Tallwyn/Cranksheet"));
    QString folder;
    ASSERT_TRUE(CRegistryKey().InstallFolder(folder));
    EXPECT_EQ(folder, startup::DefaultInstallFolder());
    EXPECT_TRUE(QFile::exists(InstalledDatabase()));
    qint32 version = 0;
    EXPECT_TRUE(CRegistryKey().ReadNumber(kConfig, QStringLiteral("Database Version"), version));
    EXPECT_EQ(version, 3);

    // The data source and the file check both rely on the install folder that InstallIfNeeded
    // recorded; the next test shows each failing when none is recorded.
    EXPECT_TRUE(startup::CreateDataSourceOnce());
    EXPECT_TRUE(startup::CheckDatabaseFile());
    const auto source = platform::FindDataSource(QStringLiteral("Cranksheet"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->databaseFile, InstalledDatabase());
    EXPECT_TRUE(prompts.messages.isEmpty());

    // A second start finds the install and changes nothing.
    int prepared = 0;
    // This preparer would still report success, so only the count shows whether it ran; the count
    // staying 0 proves the install is found and not prepared again.
    EXPECT_TRUE(
        startup::InstallIfNeeded([&](const QString&, QString*) { return ++prepared > 0; }, &error));
    EXPECT_EQ(prepared, 0);
}

// With nothing installed, each of the two steps returns false and shows the same message, so two
// identical texts are expected; start-up is still left to carry on.
TEST(StartupSteps, BrokenInstallsAreReportedAndStartUpGoesOn) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    // No installation folder recorded at all.
    EXPECT_FALSE(startup::CreateDataSourceOnce());
    EXPECT_FALSE(startup::CheckDatabaseFile());
    EXPECT_EQ(prompts.Texts(), QStringList({"Cranksheet Not Properly Installed",
                                            "Cranksheet Not Properly Installed"}));

    // Installed, then the database file deleted.
    QString error;
    ASSERT_TRUE(startup::InstallIfNeeded(&Blank, &error));
    ASSERT_TRUE(QFile::remove(InstalledDatabase()));
    // Cleared so that only the message from the missing file is counted.
    prompts.messages.clear();
    EXPECT_FALSE(startup::CheckDatabaseFile());
    EXPECT_EQ(prompts.Texts(), QStringList({"Cranksheet.mdb File Is Missing"}));
}

// With the owner's write permission removed, the check still passes, gives the file back its write
// permission and shows no message.
TEST(StartupSteps, ReadOnlyDatabaseIsMadeWriteableSilently) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    QString error;
    ASSERT_TRUE(startup::InstallIfNeeded(&Blank, &error));
    QFile::setPermissions(InstalledDatabase(), QFile::ReadOwner | QFile::ReadUser);
    EXPECT_TRUE(startup::CheckDatabaseFile());
    EXPECT_TRUE(QFileInfo(InstalledDatabase()).isWritable());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST(StartupSteps, DataSourceIsCreatedOnlyOnce) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    QString error;
    ASSERT_TRUE(startup::InstallIfNeeded(&Blank, &error));
    ASSERT_TRUE(startup::CreateDataSourceOnce());
    // The source is removed while the "DSN Created" flag stays set.
    ASSERT_TRUE(platform::RemoveDataSource(QStringLiteral("Cranksheet")));
    // "DSN Created" is set, so the removed source is not added again.
    EXPECT_TRUE(startup::CreateDataSourceOnce());
    EXPECT_FALSE(platform::FindDataSource(QStringLiteral("Cranksheet")));
}

// Tabwright.so is absent from the temporary root, and Broken.so exists but is not a library; both
// give the same text, each naming its file.
TEST(StartupSteps, ServerRegistrationMessagesNameTheFile) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    QFile notALibrary(env.FilePath(QStringLiteral("Broken.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    notALibrary.close();
    startup::RegisterServer(env.Root(), QStringLiteral("Tabwright.so"));
    startup::RegisterServer(env.Root(), QStringLiteral("Broken.so"));
    EXPECT_EQ(prompts.Texts(), QStringList({"Cannot Find COM object Tabwright.so",
                                            "Cannot Find COM object Broken.so"}));
    prompts.messages.clear();
    // The real server from the build's binary folder registers without any message.
    startup::RegisterServer(QStringLiteral(CRANKSHEET_BIN_DIR), QStringLiteral("Measurix.so"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The two values are compared as date keys, not as days, and today is the first argument. For
// example, 20240401 − 20240329 = 72, so the reminder is due after three days. The cases place the
// boundary between a difference of 3 and 4, and a last backup of 0 is always far enough back.
TEST(StartupSteps, BackupReminderComparesDateKeys) {
    struct Case {
        int last, today;
        bool due;
    } const cases[] = {
        {20240329, 20240401, true}, // 72 apart although three days passed
        {20240310, 20240313, false}, {20240310, 20240314, true},
        {0, 20240314, true}, // never backed up
        {20261214, 20261214, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startup::BackupReminderDue(c.today, c.last), c.due) << c.last << " " << c.today;
}

// A known result code gets the same text as ResultCodeMessage, one other code gets a dispatch
// error text, and a code with no text gets its value in upper-case hex.
TEST(StartupSteps, ComponentErrorTexts) {
    EXPECT_EQ(platform::com::ComErrorText(REGDB_E_CLASSNOTREG),
              platform::com::ResultCodeMessage(REGDB_E_CLASSNOTREG));
    EXPECT_EQ(platform::com::ComErrorText(static_cast<HRESULT>(0x80040205)),
              QStringLiteral("IDispatch error #5"));
    EXPECT_EQ(platform::com::ComErrorText(static_cast<HRESULT>(0x8123ABCD)),
              QStringLiteral("Unknown error 0x8123ABCD"));
}
