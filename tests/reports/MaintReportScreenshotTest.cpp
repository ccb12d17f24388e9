// Saves pictures of the maintenance reports over a generated ride log, for a developer to look at:
// set CRANKSHEET_SCREENSHOT_DIR to a folder and run this test. Each report is opened from its menu
// command; the program's window is saved as maint-<report>-screen.png and the printed report as
// maint-<report>.pdf. Without the variable the test is skipped.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "db/MaintLog.h"
#include "db/Tables.h"
#include "reports/maint/MaintQueryDlg.h"
#include "reports/maint/MaintRptView.h"
#include "resources/Commands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Screenshots.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>

namespace {

// The generated log services chains and wheel bearings; a few whole-item services (a tire worn
// out with its flats, a wheel rebuilt after broken spokes, a cassette) and a greased fork and new
// bar tape make the history show every kind of line.
void AddServices() {
    const auto first = [](CRecordset&& set, const char* name, const char* brand) {
        set.Open(CRecordset::forwardOnly, QString());
        std::pair<QString, QString> item{set.GetText(QString::fromLatin1(name)),
                                         set.GetText(QString::fromLatin1(brand))};
        set.Close();
        return item;
    };
    const auto [tire, tireBrand] = first(CTireSet(), "TireName", "TireBrand");
    const auto [wheel, hub] = first(CWheelSet(), "WheelName", "WheelHubBrand");
    const auto [fork, forkBrand] = first(CForkSet(), "ForkName", "ForkBrand");
    const auto [bike, bikeBrand] = first(CBikeSet(), "BikeName", "BikeBrand");
    const auto [cassette, cassetteBrand] = first(CCassetteSet(), "CassetteName", "CassetteBrand");
    struct Service {
        int date, type;
        QString item, brand, component, info;
        double miles;
        qint32 seconds;
        QString countText;
        int count;
    };
    const Service services[] = {
        {4122021, equip::kTire, tire, tireBrand, "Tire", "", 2412.37, 512300, "Flat Tires", 3},
        {9032022, equip::kWheel, wheel, hub, "Wheel", "", 8120.5, 1722000, "Broken Spokes", 1},
        {6182023, equip::kFork, fork, "", "Fork Greased", "15wt oil", 1630.2, 410500, "", 0},
        {3052023, equip::kBike, bike, "", "Bar Tape", "Cork", 4210.9, 905400, "", 0},
        {8092024, equip::kCassette, cassette, cassetteBrand, "Cassette", "", 6011.0, 1270800, "",
         0},
    };
    CMaintLog log;
    for (const Service& s : services) {
        MaintLogEntry e;
        e.SetDate(s.date);
        e.itemType = s.type;
        e.itemName = s.item;
        e.itemBrand = s.brand;
        e.component = s.component;
        e.compInfo = s.info;
        e.distance = s.miles;
        e.compTime = s.seconds;
        e.exFld1Desc = s.countText;
        e.exFld1Data = s.count;
        EXPECT_TRUE(log.Append(e)) << log.LastError().toStdString();
    }
}

} // namespace

using MaintReportScreenshots = ProgramScreenshots;

TEST_F(MaintReportScreenshots, EveryReportOnScreenAndOnPaper) {
    ASSERT_TRUE(FillWithGeneratedLog(app));
    AddServices();

    CMainFrame* frame = app.MainFrame();
    frame->resize(1280, 800);
    const struct {
        int command;
        const char* name;
    } reports[] = {
        {kCmdMaintBike, "bikes"},   {kCmdMaintFork, "forks"}, {kCmdMaintCassette, "cassettes"},
        {kCmdMaintWheel, "wheels"}, {kCmdMaintTire, "tires"}, {kCmdMaintHistory, "history"},
    };
    for (const auto& r : reports) {
        frame->WindowArea().closeAllSubWindows();
        AnswerNextDialog([&](QDialog& dialog) {
            dialog.grab().save(folder + QStringLiteral("/maint-%1-dialog.png").arg(r.name));
            if (auto* fields = dialog.findChild<QListWidget*>(QStringLiteral("1347"))) {
                fields->setCurrentRow(0); // the history by service date
                dialog.findChild<QPushButton*>(QStringLiteral("1349"))->click();
            }
            dialog.accept();
        });
        ASSERT_TRUE(frame->Router().Execute(r.command)) << r.name;
        QApplication::processEvents();
        frame->grab().save(folder + QStringLiteral("/maint-%1-screen.png").arg(r.name));
        auto* view = dynamic_cast<CMaintRptView*>(frame->Documents().OpenWindows().last()->View());
        ASSERT_NE(view, nullptr) << r.name;
        EXPECT_FALSE(view->Model().lines.empty()) << r.name;
        EXPECT_TRUE(view->PrintToPdf(folder + QStringLiteral("/maint-%1.pdf").arg(r.name)));
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}
