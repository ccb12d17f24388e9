// The frame's "&Bike Setup" commands: enabled once registered, refused while a ride is being
// added or edited, and the road of a bike from the menu: added through its setup list and sheet,
// its chain serviced, found in the log, renamed and deleted; open ride editors reload their lists
// when a list closes.
#include "tests/equipment/EquipFixture.h"
#include "tests/setup/DialogDriver.h"

#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "core/Document.h"
#include "core/DocumentView.h"
#include "core/RideEditState.h"
#include "equipment/EditorDefs.h"
#include "equipment/EquipControls.h"
#include "equipment/EquipmentCommands.h"
#include "resources/Commands.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QTabWidget>

using namespace equip;

namespace {

constexpr int kAddNew = 1040, kEdit = 1039, kExit = 2;

// A ride editor stand-in that counts how often it was told to reload its lists.
class ListReloadCounter final : public QWidget, public CDocumentView {
public:
    ListReloadCounter(CDocument& doc, QWidget* parent) : QWidget(parent), CDocumentView(doc) {}
    QWidget* ViewWidget() override { return this; }
    void Redraw() override { update(); }
    void ReloadLists() override { ++reloads; }
    int reloads = 0;
};

class EquipmentCommandsTest : public EquipFixture {
protected:
    void SetUp() override {
        EquipFixture::SetUp();
        RideEditState().Clear();
        frame = std::make_unique<CMainFrame>(state, units);
        RegisterEquipmentCommands(*frame);
        frame->show();
    }
    void TearDown() override {
        frame.reset();
        RideEditState().Clear();
        EquipFixture::TearDown();
    }
    ListReloadCounter* OpenRideEditor() {
        CDocumentTemplate& type = frame->Documents().CreateType(
            103, QStringLiteral("CTestDoc"), QStringLiteral("CTestRideEditor"),
            [] { return std::make_unique<CDocument>(); },
            [](CDocument& doc, QWidget* parent) { return new ListReloadCounter(doc, parent); });
        CChildFrame* child = frame->Documents().OpenNewWindow(type);
        return child ? static_cast<ListReloadCounter*>(child->View()) : nullptr;
    }

    std::unique_ptr<CMainFrame> frame;
};

const int kCommands[] = {kCmdSetupBikes, kCmdSetupForks, kCmdSetupCassettes, kCmdSetupWheels,
                         kCmdSetupTires};

TEST_F(EquipmentCommandsTest, TheFiveCommandsOpenTheirListsButNotWhileARideIsEdited) {
    const int lists[] = {133, 137, 112, 134, 135};
    for (size_t i = 0; i < std::size(kCommands); ++i) {
        const int id = kCommands[i];
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
        RideEditState().SetEditing(true);
        prompts.messages.clear();
        EXPECT_FALSE(frame->Router().Execute(id)) << id;
        ASSERT_EQ(prompts.messages.size(), 1) << id;
        EXPECT_EQ(prompts.messages[0].text,
                  QStringLiteral(
                      "Cannot Configure System, Add or Edit Components while editing a ride."));
        RideEditState().Clear();
        bool shown = false;
        WhenShown(lists[i], [&](QDialog& dlg) {
            shown = true;
            Click(dlg, kExit);
        });
        EXPECT_TRUE(frame->Router().Execute(id)) << id;
        EXPECT_TRUE(shown) << id;
    }
}

TEST_F(EquipmentCommandsTest, ABikeIsAddedServicedRenamedAndDeletedFromTheMenus) {
    ListReloadCounter* editor = OpenRideEditor();
    ASSERT_NE(editor, nullptr);

    // Added: the first bike gets key 100, "Default" typed over, today on every standard part.
    WhenShown(133, [](QDialog& list) {
        WhenShown(QStringLiteral("CBikePropSheet"), [](QDialog& sheet) {
            EXPECT_EQ(Control<QLineEdit>(sheet, kIdField)->text(), QStringLiteral("100"));
            TypeInto(sheet, kNameField, QStringLiteral("Red Racer"));
            TypeInto(sheet, SlotControl(3, SlotField::Distance), QStringLiteral("250"));
            Click(sheet, kOkButton);
        });
        Click(list, kAddNew);
        EXPECT_EQ(Control<QComboBox>(list, 1142)->currentText(), QStringLiteral("Red Racer"));
        Click(list, kExit);
    });
    EXPECT_TRUE(frame->Router().Execute(kCmdSetupBikes));
    EXPECT_EQ(editor->reloads, 1);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7042003);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainDistance")), 250.0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainUserMod")), 1);

    // A week later the chain is replaced: the log gets its entry and the slot restarts.
    platform::SetNow(QDateTime(QDate(2003, 7, 11), QTime(9, 0)));
    WhenShown(133, [](QDialog& list) {
        WhenShown(QStringLiteral("CBikePropSheet"), [](QDialog& sheet) {
            sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
            TypeInto(sheet, SlotControl(3, SlotField::Date), QStringLiteral("7/11/2003"));
            TypeInto(sheet, kNameField, QStringLiteral("Red"));
            Click(sheet, kOkButton); // OK runs the rule of the date typed last
        });
        Click(list, kEdit);
        Click(list, kExit);
    });
    EXPECT_TRUE(frame->Router().Execute(kCmdSetupBikes));
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7112003);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainDistance")), 0.0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainUserMod")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ItemName || '/' || Component || '/' || Distance || "
                                    "'/' || DateServiced FROM MaintenanceLog")),
              QStringLiteral("Red/Chain/250.0/7112003"));
    EXPECT_EQ(prompts.Texts(), (QStringList{"Changes Saved", QString::fromLatin1(kResetWarning),
                                            "Saving data to maintenance log...", "Changes Saved"}));

    // Deleted after its warning; its log entry stays.
    WhenShown(133, [](QDialog& list) {
        Click(list, 1041);
        EXPECT_EQ(Control<QComboBox>(list, 1142)->count(), 0);
        Click(list, kExit);
    });
    EXPECT_TRUE(frame->Router().Execute(kCmdSetupBikes));
    EXPECT_EQ(Count(QStringLiteral("Bikes")), 0);
    EXPECT_EQ(Count(QStringLiteral("MaintenanceLog")), 1);
    EXPECT_EQ(editor->reloads, 3);
}

// Two bikes of one name (an older file may hold them) each open from the list; a new bike named
// like one of them, in another case or with a blank after it, is refused, and the sheet keeps the
// name as typed (never "Default") until it is corrected.
TEST_F(EquipmentCommandsTest, BikesOfOneNameEachOpenAndARefusedNameStaysAsTyped) {
    AddItem(kBike, 100, QStringLiteral("Road Bike"));
    AddItem(kBike, 101, QStringLiteral("Road Bike "));
    const QString duplicate =
        QStringLiteral("Duplicate - Bike Name Already Defined\nEnter Another Bike Name");
    QStringList opened;
    WhenShown(133, [&](QDialog& list) {
        auto* combo = Control<QComboBox>(list, 1142);
        for (int key : {101, 100}) {
            combo->setCurrentIndex(combo->findData(key));
            WhenShown(QStringLiteral("CBikePropSheet"), [&](QDialog& sheet) {
                opened << Control<QLineEdit>(sheet, kIdField)->text();
                Click(sheet, kCancelButton);
            });
            Click(list, kEdit);
        }
        WhenShown(QStringLiteral("CBikePropSheet"), [&](QDialog& sheet) {
            auto* name = Control<QLineEdit>(sheet, kNameField);
            TypeInto(sheet, kNameField, QStringLiteral("road bike "));
            Click(sheet, kOkButton);
            EXPECT_TRUE(sheet.isVisible());
            EXPECT_EQ(prompts.Texts().last(), duplicate);
            EXPECT_EQ(name->text(), QStringLiteral("road bike"));
            TypeInto(sheet, kNameField, QString());
            Click(sheet, kOkButton);
            EXPECT_TRUE(sheet.isVisible());
            EXPECT_EQ(name->text(), QString());
            TypeInto(sheet, kNameField, QStringLiteral("Gravel"));
            Click(sheet, kOkButton);
        });
        Click(list, kAddNew);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Gravel"));
        Click(list, kExit);
    });
    EXPECT_TRUE(frame->Router().Execute(kCmdSetupBikes));
    EXPECT_EQ(opened, (QStringList{"101", "100"}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(BikeName, '|') FROM (SELECT BikeName "
                                    "FROM Bikes ORDER BY BikeID)")),
              QStringLiteral("Road Bike|Road Bike |Gravel"));
}

} // namespace
