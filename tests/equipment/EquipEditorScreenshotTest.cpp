// Saves pictures of the equipment editors for a developer to look at: set
// CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. Every page of the bike, fork and wheel
// sheets, the tire and cassette dialogs and the service check dialog are saved at their default
// size, in miles and in kilometres (equip-<type>-<page>-<units>.png). Without the variable the
// test is skipped.
#include "tests/equipment/EquipFixture.h"
#include "tests/support/Screenshots.h"

#include "equipment/CalcTimeDistDlg.h"
#include "equipment/EquipEditorDlg.h"
#include "equipment/EquipPage.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

using namespace equip;

namespace {

using EquipEditorScreenshots = ScreenshotSuite<EquipFixture>;

// Items of every type are stored under key 100; each type has its own table, so the shared key
// does not clash.
TEST_F(EquipEditorScreenshots, EveryPageInBothUnitSystems) {
    AddItem(kFork, 100, QStringLiteral("Rigid Steel"));
    // The wheel's UseTireID and the bike's UseForkID and UseFWheelID hold 100, the keys of the
    // tire, fork and wheel stored here.
    AddItem(kWheel, 100, QStringLiteral("Front Disc"),
            {{"WheelHubBrand", "Shimano XT"},
             {"WheelInUseDate", 5012003},
             {"WheelDistance", 812.4},
             {"WheelTime", 145000},
             {"BrokenSpokes", 2},
             {"BearingsRepackedDate", 6152003},
             {"BearingsDistance", 120.0},
             {"BearingsTime", 18000},
             {"Comp1", "Rim Tape"},
             {"C1Replace", 5012003},
             {"C1Distance", 812.4},
             {"C1Time", 145000},
             {"C1Info", "Velox 19 mm"},
             {"UseTireID", 100}});
    AddItem(kTire, 100, QStringLiteral("Gatorskin"),
            {{"TireBrand", "Continental"},
             {"TireInUseDate", 5012003},
             {"TireDistance", 812.4},
             {"TireTime", 145000},
             {"FlatTires", 3}});
    AddItem(kCassette, 100, QStringLiteral("11-28"), {{"CassetteBrand", "Shimano"}});
    AddItem(kBike, 100, QStringLiteral("Red Racer"),
            {{"BikeBrand", "Trek 5200"},
             {"BikeInUseDate", 3012001},
             {"BikeDistance", 10234.5},
             {"BikeTime", 1800000},
             {"BikeUserMod", 1},
             {"ChainReplace", 7012003},
             {"ChainDistance", 120.0},
             {"ChainTime", 18000},
             {"ChainInfo", "KMC X9"},
             {"HeadsetRepacked", 1012003},
             {"Comp1", "Computer"},
             {"C1Replace", 1012003},
             {"UseForkID", 100},
             {"UseFWheelID", 100}});
    // The whole set is saved twice, first in miles and then in kilometres, so each page gets an
    // -mi and a -km file.
    for (const bool metric : {false, true}) {
        // 1001 is the distance code set for the km pass and 1000 for the mi pass; the dialogs
        // below read it from `units`.
        units.SetUnitCode(kUnitDistance, metric ? 1001 : 1000);
        const QString system = metric ? QStringLiteral("km") : QStringLiteral("mi");
        const std::pair<ItemType, const char*> items[] = {{kBike, "Red Racer"},
                                                          {kFork, "Rigid Steel"},
                                                          {kWheel, "Front Disc"},
                                                          {kTire, "Gatorskin"},
                                                          {kCassette, "11-28"}};
        for (const auto& [type, name] : items) {
            // The hand-over state must name an existing item before the dialog is built, because
            // the dialog is given `state` when it is constructed.
            state.SetEditExisting(ItemTypeOf(type).handOver, true);
            state.SetSelectedName(ItemTypeOf(type).handOver, QString::fromLatin1(name));
            CEquipEditorDlg dlg(type, state, units, {});
            // If the item cannot be loaded, the test stops here, before any picture of this type
            // is saved.
            ASSERT_TRUE(dlg.Load());
            dlg.show();
            // Pending events are handled before the grab so the saved picture shows the shown
            // dialog.
            QApplication::processEvents();
            for (CEquipPage* page : dlg.Pages()) {
                // When `Sheet()` is null there are no tabs to switch, and the dialog is grabbed as
                // it stands.
                if (dlg.Sheet())
                    dlg.Sheet()->setCurrentWidget(page);
                QApplication::processEvents();
                // The name joins the lowercased type name, the page's dialog number and the unit
                // system, for example equip-bike-<page>-mi.png.
                dlg.grab().save(folder + QStringLiteral("/equip-%1-%2-%3.png")
                                             .arg(ItemTypeName(type).toLower())
                                             .arg(page->DialogId())
                                             .arg(system));
            }
        }
        ServiceCheckData data{7012003, 7042003, 100.0, 18000, 120.0, 21600};
        CCalcTimeDistDlg check(data, units);
        check.show();
        QApplication::processEvents();
        // The check dialog's file uses the fixed number 183 in place of a page number.
        check.grab().save(folder + QStringLiteral("/equip-check-183-%1.png").arg(system));
    }
}

} // namespace
