// File > Export: the choices reach the export, the file is written whole, and Cancel on a long
// export leaves no file. The screenshot suite saves the dialog (export-dialog.png) when
// CRANKSHEET_SCREENSHOT_DIR is set.
#include "app/ExportDlg.h"
#include "core/CsvText.h"
#include "tests/rides/RideDbFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Adds three rides in 2024: two for cyclist 1, on 5/1 and 6/1, and one for cyclist 2 on 5/2; the
// date 5012024 comes out as 2024-05-01 and StartTime 73000 as 07:30:00.
class ExportDlgTest : public RideDbFixture {
protected:
    void SetUp() override {
        RideDbFixture::SetUp();
        AddRide(2024050101, 1, 5012024, {{"StartTime", 73000}, {"Distance", 10.0}});
        AddRide(2024050201, 2, 5022024, {{"StartTime", 80000}, {"Distance", 20.0}});
        AddRide(2024060101, 1, 6012024, {{"StartTime", 90000}, {"Distance", 30.0}});
    }
    // Reads and parses an exported file; failures are only EXPECTs, so the test goes on with
    // whatever rows were parsed. The header counts as a row.
    QList<QStringList> Rows(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        CCsvText::Rows rows;
        QString error;
        EXPECT_TRUE(CCsvText::Parse(f.readAll(), &rows, &error));
        return rows.values;
    }
    // Finds a control by object name; findChild gives nullptr when none matches.
    template <typename T> T* Child(QWidget& dlg, const char* name) {
        return dlg.findChild<T*>(QLatin1String(name));
    }
};

// Browse fills the path from the scripted file answer, and the end day 5/31/2024 drops the June
// ride; cyclist 2's ride is left out, so only cyclist 1's May 1 ride goes out.
TEST_F(ExportDlgTest, ExportsTheChosenRidesToTheChosenFile) {
    CExportDlg dlg(app, units);
    const QString path = env.FilePath(QStringLiteral("pat"));
    prompts.fileAnswers.push_back(path);
    Child<QPushButton>(dlg, "browse")->click();
    EXPECT_EQ(Child<QLineEdit>(dlg, "path")->text(), path);
    Child<QCheckBox>(dlg, "useTo")->setChecked(true);
    Child<QLineEdit>(dlg, "to")->setText(QStringLiteral("5/31/2024"));
    Child<QPushButton>(dlg, "export")->click();

    // A name without an extension gets ".csv".
    const QList<QStringList> rows = Rows(path + QStringLiteral(".csv"));
    ASSERT_EQ(rows.size(), 2);
    // An export for one cyclist starts with the date and time and has no name column.
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"2024-05-01", "07:30:00"}));
    EXPECT_TRUE(Shown(QStringLiteral("Rides exported to:\n%1.csv").arg(path)));
    // A finished export accepts the dialog.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(ExportDlgTest, TypedDaysAreTakenAsTyped) {
    // The rider types the days with the keyboard: the rides from 5/2/2024 to 6/1/2024 go out. A
    // day that is none (2/30/2024) is refused with a message, and no file is written.
    CExportDlg dlg(app, units);
    Child<QRadioButton>(dlg, "allCyclists")->setChecked(true);
    Child<QCheckBox>(dlg, "useFrom")->setChecked(true);
    Child<QCheckBox>(dlg, "useTo")->setChecked(true);
    const auto type = [&](const char* name, const QString& text) {
        QWidget* field = Child<QWidget>(dlg, name);
        field->setFocus();
        // Ctrl+A selects the field's old text, so the typed keys replace it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    };
    type("from", QStringLiteral("5/2/2024"));
    type("to", QStringLiteral("6/1/2024"));
    const QString path = env.FilePath(QStringLiteral("typed.csv"));
    Child<QLineEdit>(dlg, "path")->setText(path);
    dlg.Export();
    const QList<QStringList> rows = Rows(path);
    // The header plus the 5/2 and 6/1 rides; the 5/1 ride falls before the start day. With every
    // cyclist, the name is the first column.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"Sam", "2024-05-02"}));
    EXPECT_EQ(rows[2].mid(0, 2), QStringList({"Pat", "2024-06-01"}));

    // Cleared so the count below holds only the refusal.
    prompts.messages.clear();
    type("to", QStringLiteral("2/30/2024"));
    const QString refused = env.FilePath(QStringLiteral("refused.csv"));
    Child<QLineEdit>(dlg, "path")->setText(refused);
    Child<QLineEdit>(dlg, "path")->setFocus(); // the rider left the day for the file's name
    dlg.Export();
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_EQ(dlg.focusWidget(), Child<QWidget>(dlg, "to")); // back where the day is mended
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("2/30/2024")))
        << prompts.messages[0].text.toStdString();
}

TEST_F(ExportDlgTest, EveryCyclistAndTheOtherTables) {
    CExportDlg dlg(app, units);
    EXPECT_TRUE(Child<QRadioButton>(dlg, "currentCyclist")->isChecked());
    Child<QRadioButton>(dlg, "allCyclists")->setChecked(true);
    const QString rides = env.FilePath(QStringLiteral("all.csv"));
    Child<QLineEdit>(dlg, "path")->setText(rides);
    dlg.Export();
    // The header and all three rides, with the 5/2 ride expected in row 2.
    EXPECT_EQ(Rows(rides).size(), 4);
    EXPECT_EQ(Rows(rides)[2].mid(0, 2), QStringList({"Sam", "2024-05-02"}));

    // The equipment has no days or cyclist to choose.
    Child<QComboBox>(dlg, "kind")->setCurrentIndex(1);
    EXPECT_FALSE(Child<QCheckBox>(dlg, "useFrom")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(dlg, "allCyclists")->isEnabled());
    const QString equipment = env.FilePath(QStringLiteral("equipment.csv"));
    Child<QLineEdit>(dlg, "path")->setText(equipment);
    dlg.Export();
    EXPECT_EQ(Rows(equipment).size(), 1); // the header of an empty list of equipment
}

TEST_F(ExportDlgTest, CancelOnALongExportWritesNoFile) {
    // Inserts 3000 more rides for cyclist 1. ID = 2020010100 + i % 90 + (i / 90) * 10000 keeps
    // every ID distinct: i = 1 gives 2020010101 and i = 90 gives 2020020100.
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                        "WHERE i < 3000) INSERT INTO Rides (ID, CyclistID, StartDate, StartTime, "
                        "Distance) SELECT 2020010100 + i % 90 + (i / 90) * 10000, 1, 1012020, "
                        "80000, 12.5 FROM n"));
    CExportDlg dlg(app, units);
    // A threshold of 0 lets the progress dialog come up during this export, for the handler below
    // to cancel.
    dlg.ShowProgressAfter(0);
    const QString path = env.FilePath(QStringLiteral("long.csv"));
    Child<QLineEdit>(dlg, "path")->setText(path);
    // Matches the modal by its object name and presses Cancel on it.
    WhenModal([](QWidget& w) { return w.objectName() == QStringLiteral("exportProgress"); },
              [](QWidget& w) { static_cast<QProgressDialog&>(w).cancel(); },
              QStringLiteral("the export's progress"));
    dlg.Export();
    // Cancel must leave no partial file, show its own message and keep the dialog unaccepted.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(Shown(QStringLiteral("The export was cancelled; no file was written.")));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST_F(ExportDlgTest, ATypedNameOfAFileThatExistsIsAskedAbout) {
    // The rider types the name of last month's export: No keeps it untouched, Yes replaces it. A
    // file chosen through Browse is not asked about twice (the file dialog asked).
    const QString path = env.FilePath(QStringLiteral("rides.csv"));
    // Writes a small marker file; the ASSERT inside returns only from this lambda.
    const auto writeOld = [&] {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("kept\r\n");
    };
    // Gives an empty array when the file cannot be opened.
    const auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString question =
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path);
    writeOld();
    {
        CExportDlg dlg(app, units);
        Child<QLineEdit>(dlg, "path")->setText(path);
        // The scripted answer to the replace question; No must keep the marker bytes and leave the
        // dialog unaccepted.
        prompts.answers.push_back(platform::MsgResult::No);
        dlg.Export();
        EXPECT_TRUE(Shown(question));
        EXPECT_EQ(prompts.messages.last().buttons, platform::MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(contents(), QByteArray("kept\r\n"));
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
    {
        CExportDlg dlg(app, units);
        Child<QLineEdit>(dlg, "path")->setText(path);
        prompts.answers.push_back(platform::MsgResult::Yes);
        dlg.Export();
        // With no day limits: the header plus cyclist 1's 5/1 and 6/1 rides.
        EXPECT_EQ(Rows(path).size(), 3); // the header and the cyclist's two rides
    }
    writeOld();
    // Cleared so the check below sees only messages from the Browse round.
    prompts.messages.clear();
    {
        CExportDlg dlg(app, units);
        prompts.fileAnswers.push_back(path);
        Child<QPushButton>(dlg, "browse")->click();
        dlg.Export();
        EXPECT_FALSE(Shown(question));
        EXPECT_EQ(Rows(path).size(), 3);
    }
}

TEST_F(ExportDlgTest, AFileThatCannotBeWrittenIsReported) {
    CExportDlg dlg(app, units);
    // The folder does not exist, so the file cannot be created.
    const QString path = env.FilePath(QStringLiteral("no-such-folder/rides.csv"));
    Child<QLineEdit>(dlg, "path")->setText(path);
    dlg.Export();
    ASSERT_EQ(prompts.messages.size(), 1);
    // Only the start of the message is compared; the reason after the colon is not fixed here.
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        QStringLiteral("Export Failed\nCannot write %1: ").arg(path)));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
}

using ExportScreenshots = ScreenshotSuite<ExportDlgTest>;

TEST_F(ExportScreenshots, TheDialog) {
    CExportDlg dlg(app, units);
    Child<QLineEdit>(dlg, "path")->setText(QStringLiteral("/home/pat/rides-2024.csv"));
    Child<QCheckBox>(dlg, "useFrom")->setChecked(true);
    dlg.show();
    // Processes pending events so the dialog is laid out before it is grabbed.
    QApplication::processEvents();
    dlg.grab().save(folder + QStringLiteral("/export-dialog.png"));
}

} // namespace
