// Saves pictures of the shell's dialogs as the running program shows them, for a developer to look
// at: set CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. It saves the About box
// (about.png), a message box of each kind (message-<kind>.png) and the open and save file dialogs
// over a folder of backups (file-open.png, file-save.png). Without the variable it is skipped.
#include "app/AboutDlg.h"
#include "app/QtPrompts.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Saves the next modal dialog once it shows and has had a moment to list its folder, then closes
// it with Escape's answer.
void GrabNextDialog(const QString& file) {
    AnswerNextDialog([file](QDialog& dialog) {
        QTest::qWait(200);
        dialog.grab().save(file);
        dialog.reject();
    });
}

} // namespace

using ShellDialogScreenshots = ScreenshotSuite<>;

TEST_F(ShellDialogScreenshots, AboutMessagesAndFileDialogs) {
    TempEnvironment env;
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    window.activateWindow();

    CAboutDlg about(&window);
    GrabNextDialog(folder + QStringLiteral("/about.png"));
    about.exec();

    CQtPrompts prompts;
    using platform::MsgButtons;
    using platform::MsgIcon;
    const struct {
        const char* name;
        MsgIcon icon;
        MsgButtons buttons;
        const char* text;
    } messages[] = {
        {"information", MsgIcon::Information, MsgButtons::Ok, "Changes Saved"},
        {"warning", MsgIcon::Warning, MsgButtons::Ok,
         "Cannot Configure System, Add or Edit Components while editing a ride."},
        {"question", MsgIcon::Question, MsgButtons::YesNo,
         "The Cranksheet Database has not been backed up recently.\nYou should periodically "
         "backup the database.\nBackup Cranksheet Database Now?"},
        {"error", MsgIcon::Error, MsgButtons::Ok, "Cranksheet.mdb File Is Missing"},
    };
    for (const auto& m : messages) {
        GrabNextDialog(folder + QStringLiteral("/message-%1.png").arg(QLatin1String(m.name)));
        prompts.Message(QString::fromLatin1(m.text), QStringLiteral("Cranksheet"), m.icon,
                        m.buttons);
    }

    // A folder of backups with long names, as the backup and restore commands show it.
    const QString backups = env.FilePath(QStringLiteral("Backups"));
    QDir().mkpath(backups);
    for (const char* name : {"CranksheetBAK.mdb", "Cranksheet before the spring tour 2024.mdb",
                             "CranksheetVer2.mdb", "Cranksheet weekly copy 2024-06-15.mdb"}) {
        QFile file(backups + u'/' + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(200000, 'x'));
    }
    const QString filter = QStringLiteral("Cranksheet Database (*.mdb);;All Files (*.*)");
    GrabNextDialog(folder + QStringLiteral("/file-open.png"));
    prompts.OpenFileName(QStringLiteral("Restore Cranksheet Database"), backups, filter);
    GrabNextDialog(folder + QStringLiteral("/file-save.png"));
    prompts.SaveFileName(QStringLiteral("Backup Cranksheet Database"),
                         backups + QStringLiteral("/CranksheetBAK.mdb"), filter);
}
