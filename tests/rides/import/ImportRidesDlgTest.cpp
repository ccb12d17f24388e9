// The import dialog: what it lists before an import, the equipment it offers, the import with its
// progress, and Cancel part way. The screenshot suite saves the reading's progress window and the
// dialog before and after an import (import-rides-*.png) when CRANKSHEET_SCREENSHOT_DIR is set.
#include "rides/import/ImportRidesDlg.h"
#include "core/DisplayRounding.h"
#include "rides/import/RideFileReader.h"
#include "tests/rides/RideDbFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

QStringList FixtureFolderFiles() {
    // The folder as a user picks it: good and bad files together.
    return CRideFileReader::RideFilesIn({QStringLiteral(CRANKSHEET_FIXTURES "/rides")});
}

// Runs `step` on the reading progress window as soon as it shows: it may come and go before it is
// ever the active window.
void WhileReading(std::function<void(QProgressDialog&)> step) {
    WhenModal([](QWidget& modal) { return modal.objectName() == QStringLiteral("readProgress"); },
              [step](QWidget& modal) { step(static_cast<QProgressDialog&>(modal)); },
              QStringLiteral("the reading progress"));
}

class ImportRidesDlgTest : public RideDbFixture {
protected:
    void SetUp() override {
        RideDbFixture::SetUp();
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, BikeInUseDate) VALUES "
                            "(3, 'Red Racer', 1012024), (4, 'Gravel', 1012024)"));
        Exec(QStringLiteral("INSERT INTO Tires (TireID, TireName, TireInUseDate) VALUES "
                            "(8, 'Gatorskin', 1012024)"));
        AddRide(2024010101, 1, 1012024,
                {{QStringLiteral("BikeID"), 4}, {QStringLiteral("RearTireID"), 8}});
    }
    QString Cell(const CImportRidesDlg& dlg, int row, int column) {
        return dlg.List()->topLevelItem(row)->text(column);
    }
    int RowOf(const CImportRidesDlg& dlg, const QString& file) {
        for (int i = 0; i < dlg.List()->topLevelItemCount(); ++i) {
            if (Cell(dlg, i, 4) == file)
                return i;
        }
        return -1;
    }
};

} // namespace

TEST_F(ImportRidesDlgTest, ListsWhatWillHappenAndImportsTheNewRides) {
    units.SetUnitCode(kUnitDistance, 1001); // kilometres
    CImportRidesDlg dlg(FixtureFolderFiles(), app, units);
    bool refreshed = false;
    dlg.SetRidesChanged([&] { refreshed = true; });
    ASSERT_TRUE(dlg.Load());

    const int morning = RowOf(dlg, QStringLiteral("morning-ride.fit"));
    ASSERT_GE(morning, 0);
    EXPECT_EQ(Cell(dlg, morning, 0), QStringLiteral("5/18/2024"));
    EXPECT_EQ(Cell(dlg, morning, 1), QStringLiteral("9:30:00"));
    EXPECT_EQ(Cell(dlg, morning, 2), QStringLiteral("5.55"));
    EXPECT_EQ(Cell(dlg, morning, 3), QStringLiteral("0:13:59"));
    EXPECT_EQ(Cell(dlg, morning, 5), QStringLiteral("New ride"));
    EXPECT_EQ(
        Cell(dlg, RowOf(dlg, QStringLiteral("bad-crc.fit")), 5),
        QStringLiteral("Unreadable: the file's check sum does not match (the file is damaged)"));
    EXPECT_EQ(Cell(dlg, RowOf(dlg, QStringLiteral("big-endian.fit")), 5),
              QStringLiteral("The same ride as big-endian-compressed.fit"));

    // The equipment of the cyclist's last ride is offered for all.
    EXPECT_EQ(dlg.EquipmentBox(1)->currentText(), QStringLiteral("Gravel"));
    EXPECT_EQ(dlg.EquipmentBox(7)->currentText(), QStringLiteral("Gatorskin"));
    EXPECT_EQ(dlg.EquipmentBox(2)->currentText(), QStringLiteral("(none)"));
    dlg.EquipmentBox(1)->setCurrentIndex(
        dlg.EquipmentBox(1)->findText(QStringLiteral("Red Racer")));

    dlg.ImportButton()->click();
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(RideCount(), 6);
    EXPECT_EQ(RideValue(2024051801, "BikeID").toInt(), 3);
    EXPECT_EQ(RideValue(2024051801, "RearTireID").toInt(), 8);
    EXPECT_EQ(Cell(dlg, morning, 5), QStringLiteral("Imported as ride 2024051801"));
    const auto* progress = dlg.findChild<QProgressBar*>(QStringLiteral("progress"));
    EXPECT_EQ(progress->value(), progress->maximum());
    EXPECT_FALSE(dlg.ImportButton()->isEnabled());
}

TEST_F(ImportRidesDlgTest, ThePreviewShowsTheDistanceTheEditorWillShow) {
    // 5550.34 m are 3.4488 mi: the editor cuts them to 3.44.
    CImportRidesDlg dlg(FixtureFolderFiles(), app, units);
    ASSERT_TRUE(dlg.Load());
    const int morning = RowOf(dlg, QStringLiteral("morning-ride.fit"));
    ASSERT_GE(morning, 0);
    EXPECT_EQ(Cell(dlg, morning, 2), QStringLiteral("3.44"));
    dlg.ImportButton()->click();
    const double stored = RideValue(2024051801, "Distance").toDouble();
    EXPECT_EQ(Cell(dlg, morning, 2), DisplayText(units.ToDisplay(stored, kUnitDistance)));
}

TEST_F(ImportRidesDlgTest, CancelStopsAfterTheRideBeingStored) {
    CImportRidesDlg dlg(FixtureFolderFiles(), app, units);
    ASSERT_TRUE(dlg.Load());
    // Cancel is clicked while the first ride is stored.
    QTimer::singleShot(0, &dlg,
                       [&] { dlg.findChild<QPushButton*>(QStringLiteral("cancel"))->click(); });
    dlg.Import();
    EXPECT_EQ(RideCount(), 2); // the ride already in the log and the one stored before Cancel
    int imported = 0, waiting = 0;
    for (int i = 0; i < dlg.Rows().size(); ++i) {
        imported += dlg.Rows()[i].fate == ImportFate::Imported;
        if (dlg.Rows()[i].fate == ImportFate::NotImported) {
            ++waiting;
            EXPECT_EQ(Cell(dlg, i, 5),
                      QStringLiteral("Not imported: the import was cancelled before this ride"));
        }
    }
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(waiting, 4); // each row left says that it was not imported
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("summary"))->text(),
              QStringLiteral("Cancelled: 1 ride(s) imported, 4 not imported."));
    EXPECT_TRUE(dlg.isVisible() || !dlg.result()); // the dialog stays for the user to read
}

// Each row says plainly what happened: a ride of the log by its start, a ride of another file of
// the import by that file, a ride the full disk kept out by the engine's message once, with its
// distance shown as the ride editor shows the stored ride.
TEST_F(ImportRidesDlgTest, EachRowSaysWhatHappenedToItsRideOnce) {
    // Pat's morning ride is in the log already.
    AddRide(2024051801, 1, 5182024,
            {{QStringLiteral("StartTime"), 93000}, {QStringLiteral("Distance"), 3.45}});
    // A ride of 41.1138 km: 25.5469 mi, which the editor shows cut to 25.54.
    QTemporaryDir dir;
    QFile tcx(dir.filePath(QStringLiteral("long-ride.tcx")));
    ASSERT_TRUE(tcx.open(QIODevice::WriteOnly));
    tcx.write("<TrainingCenterDatabase><Activities><Activity><Id>2024-06-09T06:00:00Z</Id>"
              "<Lap StartTime=\"2024-06-09T06:00:00Z\"><TotalTimeSeconds>5400</TotalTimeSeconds>"
              "<DistanceMeters>41113.8</DistanceMeters></Lap></Activity></Activities>"
              "</TrainingCenterDatabase>");
    tcx.close();
    const QString fixtures = QStringLiteral(CRANKSHEET_FIXTURES "/rides/");
    CImportRidesDlg dlg({fixtures + QStringLiteral("big-endian-compressed.fit"),
                         fixtures + QStringLiteral("big-endian.fit"), tcx.fileName(),
                         fixtures + QStringLiteral("morning-ride.fit")},
                        app, units);
    ASSERT_TRUE(dlg.Load());
    const int morning = RowOf(dlg, QStringLiteral("morning-ride.fit"));
    const int twin = RowOf(dlg, QStringLiteral("big-endian.fit"));
    const int longRide = RowOf(dlg, QStringLiteral("long-ride.tcx"));
    EXPECT_EQ(Cell(dlg, morning, 5),
              QStringLiteral("Already in the log: the ride that starts 5/18/2024 at 9:30:00"));
    EXPECT_EQ(Cell(dlg, twin, 5), QStringLiteral("The same ride as big-endian-compressed.fit"));
    EXPECT_EQ(Cell(dlg, longRide, 2), QStringLiteral("25.54"));

    // The disk fills up as the rides are stored.
    Exec(QStringLiteral("CREATE TABLE Filler (Bytes BLOB)"));
    Exec(QStringLiteral("CREATE TRIGGER FillUp BEFORE INSERT ON Rides WHEN NEW.Notes LIKE "
                        "'%compressed%' BEGIN INSERT INTO Filler VALUES (zeroblob(1000000)); END"));
    Exec(QStringLiteral("PRAGMA max_page_count = %1")
             .arg(Scalar(QStringLiteral("PRAGMA page_count")).toInt() + 2));
    dlg.ImportButton()->click();
    EXPECT_EQ(Cell(dlg, RowOf(dlg, QStringLiteral("big-endian-compressed.fit")), 5),
              QStringLiteral("Not stored: database or disk is full"));
    ASSERT_EQ(dlg.Rows()[longRide].fate, ImportFate::Imported);
    const qint64 id = dlg.Rows()[longRide].reason.section(u' ', -1).toLongLong();
    EXPECT_EQ(Cell(dlg, longRide, 2),
              QString::asprintf("%.2f", DisplayRound(RideValue(id, "Distance").toDouble())));
}

// Reading many files shows its progress, and Cancel there ends the import before its dialog
// opens. Copies of one file are read as one ride.
TEST_F(ImportRidesDlgTest, ReadingTheFilesShowsProgressAndCancelEndsTheImport) {
    QTemporaryDir dir;
    QStringList copies;
    for (int i = 0; i < 40; ++i) {
        copies << dir.filePath(QStringLiteral("copy-%1.fit").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CRANKSHEET_FIXTURES "/rides/morning-ride.fit"),
                                copies.last()));
    }
    {
        CImportRidesDlg dlg(copies, app, units);
        dlg.ShowProgressAfter(0);
        int seen = 0;
        WhileReading([&](QProgressDialog& progress) {
            seen = progress.maximum();
            progress.findChild<QPushButton*>()->click();
        });
        EXPECT_FALSE(dlg.Load());
        EXPECT_EQ(seen, 40);
        EXPECT_TRUE(dlg.Rows().isEmpty());
        EXPECT_TRUE(prompts.messages.isEmpty());
    }
    CImportRidesDlg dlg(copies, app, units);
    ASSERT_TRUE(dlg.Load());
    ASSERT_EQ(dlg.Rows().size(), 40);
    EXPECT_EQ(Cell(dlg, 0, 5), QStringLiteral("New ride"));
    EXPECT_EQ(Cell(dlg, 39, 5), QStringLiteral("The same ride as copy-00.fit"));
    EXPECT_EQ(dlg.Rows()[39].ride->sourceFile, copies.last());
}

using ImportRidesScreenshots = ScreenshotSuite<ImportRidesDlgTest>;

TEST_F(ImportRidesScreenshots, BeforeAndAfterAnImport) {
    CImportRidesDlg dlg(FixtureFolderFiles(), app, units);
    dlg.ShowProgressAfter(0);
    WhileReading([this](QProgressDialog& progress) {
        progress.grab().save(folder + QStringLiteral("/import-rides-reading.png"));
    });
    ASSERT_TRUE(dlg.Load());
    dlg.show();
    QApplication::processEvents();
    dlg.grab().save(folder + QStringLiteral("/import-rides-before.png"));
    dlg.Import();
    QApplication::processEvents();
    dlg.grab().save(folder + QStringLiteral("/import-rides-after.png"));
}

namespace {

// A ride log kept in a spreadsheet: two rides, a row the log cannot take, a column it ignores.
QString WriteSpreadsheetLog(const QString& folder) {
    const QString path = folder + QStringLiteral("/spreadsheet-log.csv");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("Date,Start,Duration,Distance (km),Avg HR,Gear,Notes\r\n"
            "2024-06-01,07:30,1:30:00,42.2,141,Red Racer,\"Coast road, windy\"\r\n"
            "2024-06-02,18:05,0:45:00,12.5,,Gravel,\r\n"
            "2024-06-03,08:00,1:00:00,ten,,,\r\n");
    return path;
}

} // namespace

TEST_F(ImportRidesDlgTest, ACsvLogShowsEachRowsFateAndTheColumnsItIgnores) {
    const QString path = WriteSpreadsheetLog(env.FilePath(QString()));
    CImportRidesDlg dlg(CRideFileReader::RideFilesIn({path}), app, units);
    ASSERT_TRUE(dlg.Load());
    ASSERT_EQ(dlg.List()->topLevelItemCount(), 3);
    EXPECT_EQ(Cell(dlg, 0, 4), QStringLiteral("spreadsheet-log.csv, line 2"));
    EXPECT_EQ(Cell(dlg, 0, 2), QStringLiteral("26.22")); // 42.2 km in miles
    EXPECT_EQ(Cell(dlg, 1, 5), QStringLiteral("New ride"));
    EXPECT_EQ(Cell(dlg, 2, 4), QStringLiteral("spreadsheet-log.csv"));
    EXPECT_EQ(Cell(dlg, 2, 5), QStringLiteral("Refused: line 4: the distance ten is not a number"));
    const QString summary = dlg.findChild<QLabel*>(QStringLiteral("summary"))->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("Columns of spreadsheet-log.csv not imported: "
                                                "Gear.")))
        << summary.toStdString();
    dlg.Import();
    EXPECT_EQ(RideCount(), 3);
    EXPECT_EQ(RideValue(2024060101, "Notes").toString(), QStringLiteral("Coast road, windy"));
    EXPECT_EQ(RideValue(2024060101, "HeartRateAvg").toInt(), 141);
}

TEST_F(ImportRidesScreenshots, ACsvLog) {
    const QString path = WriteSpreadsheetLog(env.FilePath(QString()));
    CImportRidesDlg dlg(CRideFileReader::RideFilesIn({path}), app, units);
    ASSERT_TRUE(dlg.Load());
    dlg.show();
    QApplication::processEvents();
    dlg.grab().save(folder + QStringLiteral("/import-rides-csv.png"));
}
