// The equipment and the maintenance log exported as comma-separated tables: every slot of every
// item with its service date and what was ridden since, and the services of the chosen days.
#include "equipment/EquipmentCsvExport.h"
#include "core/CsvText.h"
#include "db/ComponentSlots.h"
#include "db/MaintLog.h"
#include "tests/equipment/EquipFixture.h"

#include <QFile>

namespace {

// Fixture for tables written to a real file and read back through the CSV parser, so quoting and
// number formatting are checked as a reader of the file would see them.
class EquipmentCsvExportTest : public EquipFixture {
protected:
    // Opens out.csv, lets the callback write into it, commits it, then reads the whole file back
    // and parses it; each failing step is recorded as a test failure, but whatever rows were
    // parsed are still returned.
    QList<QStringList> Written(const std::function<bool(CCsvFile&, QString*)>& write) {
        const QString path = env.FilePath(QStringLiteral("out.csv"));
        CCsvFile out(path);
        QString error;
        EXPECT_TRUE(out.Open(&error));
        EXPECT_TRUE(write(out, &error)) << error.toStdString();
        EXPECT_TRUE(out.Commit(&error)) << error.toStdString();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        CCsvText::Rows rows;
        EXPECT_TRUE(CCsvText::Parse(f.readAll(), &rows, &error));
        return rows.values;
    }
    CUnitPrefs units;
};

TEST_F(EquipmentCsvExportTest, EverySlotOfEveryItem) {
    // The same unit code the editor tests mark as km; the header's "(km)" and the converted
    // distances below confirm it.
    units.SetUnitCode(kUnitDistance, 1001);
    AddItem(equip::kBike, 3, QStringLiteral("Roadie"),
            {{"BikeInUseDate", 1012024},
             {"BikeDistance", 100.0},
             {"BikeTime", 36000},
             {"ChainReplace", 6012024},
             {"ChainDistance", 10.0},
             {"ChainTime", 5400},
             {"ChainInfo", "KMC, 11 speed"},
             {"Comp1", "Computer"},
             {"C1Replace", 2012024}});
    AddItem(equip::kTire, 9, QStringLiteral("Front, 28 mm"));
    const QList<QStringList> rows = Written([&](CCsvFile& out, QString* error) {
        return CEquipmentCsvExport::WriteEquipment(connect, units, out, {}, error);
    });
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0], QStringList({"Type", "Item", "Component", "Service Date",
                                    "Distance Since (km)", "Time Since", "Info"}));
    // Custom bike slots are left out of this count because only Comp1, which is named "Computer"
    // here, gets a row; every tire slot gets one whether or not it holds a value.
    const int bikeSlots =
        int(std::count_if(equip::SlotsOf(equip::kBike).begin(), equip::SlotsOf(equip::kBike).end(),
                          [](const equip::ComponentSlot& s) { return !s.IsCustom(); }));
    const int tireSlots = int(equip::SlotsOf(equip::kTire).size());
    // The one custom slot named; the others hold nothing.
    EXPECT_EQ(rows.size(), 1 + bikeSlots + 1 + tireSlots);
    // The frame comes first: 100 stored miles print as 160.93 km (100 × 1.609344), 36000 s as
    // 10:00:00, and the stored 1012024 as 2024-01-01.
    EXPECT_EQ(rows[1], QStringList({"Bike", "Roadie", "Bike Frame", "2024-01-01", "160.93",
                                    "10:00:00", ""}));
    // The chain's 10 miles print as 16.09 km and 5400 s as 1:30:00; its info keeps its comma as
    // one cell after quoting.
    EXPECT_TRUE(rows.contains(QStringList(
        {"Bike", "Roadie", "Chain", "2024-06-01", "16.09", "1:30:00", "KMC, 11 speed"})));
    // A custom slot holding only a date still prints zero totals rather than empty cells.
    EXPECT_TRUE(rows.contains(
        QStringList({"Bike", "Roadie", "Computer", "2024-02-01", "0.00", "0:00:00", ""})));
    EXPECT_EQ(rows.back()[1], "Front, 28 mm");
}

TEST_F(EquipmentCsvExportTest, TheServicesOfTheChosenDays) {
    CMaintLog log(connect);
    for (int day : {1, 15, 28}) {
        MaintLogEntry e;
        // Month × 1000000 + day × 10000 + year, so day 15 gives 2152024, which prints as
        // 2024-02-15.
        e.SetDate(2 * 1000000 + day * 10000 + 2024);
        e.itemType = equip::kWheel;
        e.itemId = 4;
        // The embedded quotes must survive the CSV quoting and come back unchanged.
        e.itemName = QStringLiteral("Rear \"deep\"");
        e.component = QStringLiteral("Wheel");
        e.distance = day * 10.0;
        e.compTime = day * 3600;
        e.exFld1Desc = QStringLiteral("Broken Spokes");
        e.exFld1Data = 2;
        ASSERT_TRUE(log.Append(e)) << log.LastError().toStdString();
    }
    const QList<QStringList> rows = Written([&](CCsvFile& out, QString* error) {
        return CEquipmentCsvExport::WriteMaintenanceLog(
            connect, {0, QDate(2024, 2, 10), QDate(2024, 2, 28)}, units, out, {}, error);
    });
    // Of days 1, 15 and 28, only 15 and 28 fall in Feb 10..28, so the inclusive end day counts and
    // the result is the header plus two rows.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({"Date", "Type", "Item", "Brand", "Component", "Info",
                                    "Distance (mi)", "Time", "Events"}));
    // Default units are miles: 15 × 10.0 prints as 150.00, 15 × 3600 s as 15:00:00, and the extra
    // field is written as "description: value".
    EXPECT_EQ(rows[1], QStringList({"2024-02-15", "Wheel", "Rear \"deep\"", "", "Wheel", "",
                                    "150.00", "15:00:00", "Broken Spokes: 2"}));
    EXPECT_EQ(rows[2][0], "2024-02-28");
}

} // namespace
