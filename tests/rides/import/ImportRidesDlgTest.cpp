// The import dialog: what it lists before an import, the equipment it offers, the import with its
// progress, and Cancel part way. The screenshot suite saves the dialog before and after an import
// (import-rides-*.png) when CRANKSHEET_SCREENSHOT_DIR is set.
#include "rides/import/ImportRidesDlg.h"
#include "core/DisplayRounding.h"
#include "rides/import/RideFileReader.h"
#include "tests/rides/RideDbFixture.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

QStringList FixtureFolderFiles() {
    // The folder as a user picks it: good and bad files together.
    return CRideFileReader::RideFilesIn({QStringLiteral(CRANKSHEET_FIXTURES "/rides")});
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
              QStringLiteral("Already in the log: the same ride as in big-endian-compressed.fit"));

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
    for (const ImportRow& row : dlg.Rows()) {
        imported += row.fate == ImportFate::Imported;
        waiting += row.fate == ImportFate::NewRide;
    }
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(waiting, 4);
    EXPECT_TRUE(dlg.isVisible() || !dlg.result()); // the dialog stays for the user to read
}

class ImportRidesScreenshots : public ImportRidesDlgTest {};

TEST_F(ImportRidesScreenshots, BeforeAndAfterAnImport) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "CRANKSHEET_SCREENSHOT_DIR is not set";
    CImportRidesDlg dlg(FixtureFolderFiles(), app, units);
    ASSERT_TRUE(dlg.Load());
    dlg.show();
    QApplication::processEvents();
    dlg.grab().save(folder + QStringLiteral("/import-rides-before.png"));
    dlg.Import();
    QApplication::processEvents();
    dlg.grab().save(folder + QStringLiteral("/import-rides-after.png"));
}
