// The equipment editors driven like a user would, by control number: the sheets' pages in tab
// order, servicing a part by typing its new date (the reset warning, the Calculated Time and
// Distance dialog's three answers, Cancel afterwards), the tab that stays when a change is
// cancelled, which fields are enabled, the name and configuration lists, and an item that cannot
// be read.
#include "tests/equipment/EquipFixture.h"
#include "tests/setup/DialogDriver.h"

#include "equipment/EquipControls.h"
#include "equipment/EquipEditorDlg.h"
#include "equipment/EquipPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

using namespace equip;

namespace {

// Indices into SlotsOf(kBike). Slot 0 is the whole item, and kBikeCustom1 is the slot whose name
// is saved to Comp1, as the last field test shows.
constexpr int kFrame = 0, kHeadset = 1, kChain = 3, kTimingChain = 4, kBikeCustom1 = 18;

class EquipEditorDialogsTest : public EquipFixture {
protected:
    // Passes the selection the way the item lists would: through the shared state under the type's
    // handOver key. An empty name means a new item, which gets key 100. It returns null when Load
    // fails, which is how an unreadable item shows up.
    std::unique_ptr<CEquipEditorDlg> Open(ItemType type, const QString& name) {
        state.SetEditExisting(ItemTypeOf(type).handOver, !name.isEmpty());
        state.SetSelectedName(ItemTypeOf(type).handOver, name);
        state.SetNewKey(ItemTypeOf(type).handOver, 100);
        // The state is filled before construction and Load, since the editor reads it from there.
        auto dlg = std::make_unique<CEquipEditorDlg>(type, state, units, QStringList{});
        if (!dlg->Load())
            return nullptr;
        // Shown so that visibility checks and focus events behave as they would for a user.
        dlg->show();
        return dlg;
    }
    // A bike "Red" whose chain was replaced on 7/01/2003 and has 100 miles and 5 hours on it,
    // while its rides since add up to 120 miles and 5 hours.
    void AddRedBike() {
        AddItem(kBike, 100, QStringLiteral("Red"),
                {{"BikeInUseDate", 1012003},
                 {"ChainReplace", 7012003},
                 {"ChainDistance", 100.0},
                 {"ChainTime", 18000},
                 {"ChainInfo", "KMC X9"},
                 {"HeadsetRepacked", 7012003}});
        // The two rides add up to 70 + 50 = 120 miles and 10800 + 7200 = 18000 s, which is 5
        // hours, against the chain's stored 100 miles.
        AddRide(2003070101, {{"BikeID", 100}, {"Distance", 70.0}, {"RidingTime", 10800}});
        AddRide(2003070301, {{"BikeID", 100}, {"Distance", 50.0}, {"RidingTime", 7200}});
    }
    // SlotControl turns a slot index and a field into the control number that the dialog's
    // controls are found by.
    static QLineEdit* SlotEdit(QWidget& dlg, int slot, SlotField field) {
        return Control<QLineEdit>(dlg, SlotControl(slot, field));
    }
    // Types a text into a slot's field and leaves it for another field.
    static void TypeAndLeave(QWidget& dlg, int slot, SlotField field, const QString& text) {
        // Typing alone sends no focus-out. The explicit event is what triggers the date checks,
        // the reset warning and the service dialog.
        TypeInto(dlg, SlotControl(slot, field), text);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(SlotEdit(dlg, slot, field), &leave);
    }
    static void Leave(QWidget& field) {
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&field, &leave);
    }
    // Rows in the maintenance log, one for each saved service.
    int LogCount() { return Count(QStringLiteral("MaintenanceLog")); }
};

TEST_F(EquipEditorDialogsTest, EachEditorShowsItsPagesInTabOrder) {
    struct Case {
        ItemType type;
        const char* objectName;
        const char* title;
        QStringList tabs;
    };
    // Tire and cassette editors have no tab sheet, so their tab lists stay empty.
    const Case cases[] = {
        {kBike,
         "CBikePropSheet",
         "Bike Edit",
         {"Edit Bike", "HdSet/Drive", "Shifters", "Brakes/Pads", "Cables", "User Components",
          "More User", "Bike Configuration"}},
        {kFork, "CForkPropSheet", "Fork Edit", {"Edit Fork", "Fork Maintenance"}},
        {kWheel,
         "CWheelPropSheet",
         "Wheel Edit",
         {"Edit Wheel", "Wheel Maintenance", "Wheel Components", "Wheel Configuration"}},
        {kTire, "199", "Edit Tire", {}},
        {kCassette, "197", "Edit Cassette", {}},
    };
    for (const Case& c : cases) {
        auto dlg = Open(c.type, QString());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(dlg->windowTitle(), QString::fromLatin1(c.title));
        QStringList tabs;
        // Sheet() is null for the single-page editors, which ends this loop at once.
        for (int i = 0; dlg->Sheet() && i < dlg->Sheet()->count(); ++i)
            tabs << dlg->Sheet()->tabText(i);
        EXPECT_EQ(tabs, c.tabs) << c.title;
        // The dialog's pages follow the page table's order, matched by dialog id.
        for (size_t i = 0; i < dlg->Pages().size(); ++i)
            EXPECT_EQ(dlg->Pages()[i]->DialogId(), PagesOf(c.type)[i].dialogId);
        // Every slot shows its date, totals with their units, and flag.
        for (size_t slot = 0; slot < SlotsOf(c.type).size(); ++slot) {
            const int n = static_cast<int>(slot);
            EXPECT_NE(SlotEdit(*dlg, n, SlotField::Date), nullptr);
            // With default units, distances show in miles and times in hours.
            EXPECT_EQ(Control<QLabel>(*dlg, SlotControl(n, SlotField::DistanceUnit))->text(),
                      QStringLiteral("mi"));
            EXPECT_EQ(Control<QLabel>(*dlg, SlotControl(n, SlotField::TimeUnit))->text(),
                      QStringLiteral("hr"));
            // The user-modified flag is shown but can never be changed by hand.
            EXPECT_FALSE(Control<QCheckBox>(*dlg, SlotControl(n, SlotField::UserMod))->isEnabled());
        }
        // A new item: "Default", today, its key read-only.
        EXPECT_EQ(Control<QLineEdit>(*dlg, kNameField)->text(), QStringLiteral("Default"));
        // The fixture's today is 7/04/2003, which a new item's in-use date takes.
        EXPECT_EQ(SlotEdit(*dlg, 0, SlotField::Date)->text(), QStringLiteral("7/04/2003"));
        EXPECT_EQ(Control<QLineEdit>(*dlg, kIdField)->text(), QStringLiteral("100"));
        EXPECT_TRUE(Control<QLineEdit>(*dlg, kIdField)->isReadOnly());
    }
    // Opening a new item raises no prompts of any kind.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(EquipEditorDialogsTest, AChainIsServicedThroughTheSheetAndReopensAsSaved) {
    AddItem(kBike, 100, QStringLiteral("Red"),
            {{"ChainReplace", 7012003}, {"ChainDistance", 120.0}, {"ChainTime", 18000}});
    AddRide(2003070101, {{"BikeID", 100}, {"Distance", 120.0}, {"RidingTime", 18000}});
    auto dlg = Open(kBike, QStringLiteral("Red"));
    ASSERT_NE(dlg, nullptr);
    dlg->Sheet()->setCurrentIndex(1);
    // Totals display with two decimals.
    EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Distance)->text(), QStringLiteral("120.00"));
    // The day may be typed with one digit, as the month may.
    TypeAndLeave(*dlg, kChain, SlotField::Date, QStringLiteral("7/4/2003"));
    // The reset warning comes with OK and Cancel. It was accepted here, since the slot's totals
    // are now zero.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QString::fromLatin1(kResetWarning));
    EXPECT_EQ(prompts.messages[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Distance)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Time)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Control<QAbstractButton>(*dlg, kCancelButton)->text(), QStringLiteral("Cancel"));

    Click(*dlg, kOkButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // mid(1) skips the reset warning; the save adds a progress message and a confirmation.
    EXPECT_EQ(prompts.Texts().mid(1),
              (QStringList{"Saving data to maintenance log...", "Changes Saved"}));
    EXPECT_EQ(LogCount(), 1);
    // The log keeps the total the chain had before the reset.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Distance FROM MaintenanceLog")).toDouble(), 120.0);

    auto again = Open(kBike, QStringLiteral("Red"));
    ASSERT_NE(again, nullptr);
    // The date was typed with a one-digit day but reads back zero-padded.
    EXPECT_EQ(SlotEdit(*again, kChain, SlotField::Date)->text(), QStringLiteral("7/04/2003"));
    EXPECT_EQ(SlotEdit(*again, kChain, SlotField::Distance)->text(), QStringLiteral("0.00"));
}

// The Calculated Time and Distance dialog shows both pairs and answers three ways.
TEST_F(EquipEditorDialogsTest, TheServiceCheckDialogsThreeAnswers) {
    struct Case {
        int button; // the radio button chosen before OK, or Cancel
        const char* logged;
        const char* date; // the chain's date afterwards
    };
    // Choosing Calculated logs the rides' 120 miles and choosing Existing logs the stored 100;
    // both take the new date. Cancel logs nothing and restores the old date.
    const Case cases[] = {
        {kCheckUseCalculated, "120", "7/04/2003"},
        {kCheckUseExisting, "100", "7/04/2003"},
        {kCancelButton, nullptr, "7/01/2003"},
    };
    // All distances below are in kilometres: 120 mi × 1.609344 = 193.12 and 100 mi × 1.609344 =
    // 160.93.
    units.SetUnitCode(kUnitDistance, 1001); // shown in kilometres
    for (const Case& c : cases) {
        // Each case starts from the same data; rows are cleared first because AddRedBike reuses
        // the same bike key and ride IDs.
        Exec(QStringLiteral("DELETE FROM Bikes"));
        Exec(QStringLiteral("DELETE FROM Rides"));
        AddRedBike();
        auto dlg = Open(kBike, QStringLiteral("Red"));
        ASSERT_NE(dlg, nullptr);
        dlg->Sheet()->setCurrentIndex(1);
        bool shown = false;
        // The callback runs when the check dialog opens during the focus-out below, so its
        // expectations are checked before TypeAndLeave returns.
        WhenShown(kCheckDialog, [&](QDialog& check) {
            shown = true;
            EXPECT_EQ(Control<QLineEdit>(check, kCheckFrom)->text(), QStringLiteral("7/01/2003"));
            EXPECT_EQ(Control<QLineEdit>(check, kCheckTo)->text(), QStringLiteral("7/04/2003"));
            EXPECT_EQ(Control<QLineEdit>(check, kCheckCalculatedDistance)->text(),
                      QStringLiteral("193.12"));
            EXPECT_EQ(Control<QLineEdit>(check, kCheckExistingDistance)->text(),
                      QStringLiteral("160.93"));
            // Both pairs are 18000 s here, so the calculated time shows as 5.00 hours.
            EXPECT_EQ(Control<QLineEdit>(check, kCheckCalculatedTime)->text(),
                      QStringLiteral("5.00"));
            // Calculated is the preselected answer.
            EXPECT_TRUE(Control<QRadioButton>(check, kCheckUseCalculated)->isChecked());
            // Under the system's heading, what the two pairs are.
            EXPECT_EQ(check.findChild<QLabel*>(QStringLiteral("explanation"))->text(),
                      QStringLiteral("Calculated: what the rides on this item from 7/01/2003 up "
                                     "to (not including) 7/04/2003 add up to.\nExisting: what "
                                     "the component held before its date was changed.\nThe pair "
                                     "you use is logged as its use until 7/04/2003; from then on "
                                     "it counts the rides since 7/04/2003."));
            if (c.button == kCancelButton) {
                Click(check, kCancelButton);
                return;
            }
            // A click on the button's own circle, where a user aims.
            auto* radio = Control<QRadioButton>(check, c.button);
            // Clicks 8 px in from the left edge at mid-height, where the radio's circle is.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
            EXPECT_TRUE(radio->isChecked());
            Click(check, kOkButton);
        });
        TypeAndLeave(*dlg, kChain, SlotField::Date, QStringLiteral("7/04/2003"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Date)->text(), QString::fromLatin1(c.date));
        EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Distance)->text(),
                  c.logged ? QStringLiteral("0.00") : QStringLiteral("160.93"));
        Click(*dlg, kOkButton);
        ASSERT_EQ(dlg->result(), QDialog::Accepted);
        if (c.logged) {
            // The log stores miles whatever unit is displayed, so the values are 120 and 100, not
            // their kilometre forms.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT Distance FROM MaintenanceLog")).toString(),
                      QString::fromLatin1(c.logged));
            Exec(QStringLiteral("DELETE FROM MaintenanceLog"));
        } else {
            EXPECT_EQ(LogCount(), 0);
            // After Cancel the bike's stored chain distance is left at 100.
            EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainDistance")), 100.0);
        }
    }
}

// A service date after today is questioned; No (the default) leaves it in its field for
// correction, and OK asks again and stays open.
TEST_F(EquipEditorDialogsTest, AFutureDateStaysInItsFieldUntilItIsKeptOrCorrected) {
    AddRedBike();
    auto dlg = Open(kBike, QStringLiteral("Red"));
    ASSERT_NE(dlg, nullptr);
    dlg->Sheet()->setCurrentIndex(1);
    // Drops any messages raised while opening, so only the future-date prompt is counted.
    prompts.messages.clear();
    TypeAndLeave(*dlg, kChain, SlotField::Date, QStringLiteral("7/05/2003"));
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("The date 7/05/2003 is in the future. Keep it?")});
    EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Date)->text(), QStringLiteral("7/05/2003"));
    // The prompt's default answer keeps the date in the field, but no service is taken: the
    // distance is still the old 100.00.
    EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Distance)->text(), QStringLiteral("100.00"));
    // OK with the future date still present asks again, making two messages; the dialog stays open
    // and nothing is saved.
    Click(*dlg, kOkButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7012003);

    // Corrected to today, the date is taken.
    prompts.answers = {platform::MsgResult::Ok}; // the reset warning
    // OK on the service dialog accepts the preselected calculated pair.
    WhenShown(kCheckDialog, [](QDialog& check) { Click(check, kOkButton); });
    TypeAndLeave(*dlg, kChain, SlotField::Date, QStringLiteral("7/04/2003"));
    Click(*dlg, kOkButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // The typed 7/04/2003 is saved as 7042003.
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7042003);
}

TEST_F(EquipEditorDialogsTest, CancelAfterAServiceWritesNeitherTheItemNorTheLog) {
    AddRedBike();
    auto dlg = Open(kBike, QStringLiteral("Red"));
    ASSERT_NE(dlg, nullptr);
    WhenShown(kCheckDialog, [](QDialog& check) { Click(check, kOkButton); });
    TypeAndLeave(*dlg, kChain, SlotField::Date, QStringLiteral("7/04/2003"));
    // The service is only held in the editor until OK, so Cancel drops it together with its log
    // entry.
    EXPECT_EQ(dlg->Editor().PendingServices().size(), 1u);
    Click(*dlg, kCancelButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(LogCount(), 0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7012003);
}

TEST_F(EquipEditorDialogsTest, CancellingTheResetWarningWhileSwitchingTabsKeepsTheTab) {
    AddRedBike();
    auto dlg = Open(kBike, QStringLiteral("Red"));
    ASSERT_NE(dlg, nullptr);
    dlg->Sheet()->setCurrentIndex(1);
    // Without a focus-out the new date is not checked yet; the tab switch below is what triggers
    // the check.
    TypeInto(*dlg, SlotControl(kChain, SlotField::Date), QStringLiteral("7/04/2003"));
    // The next prompt, the reset warning, is answered Cancel.
    prompts.answers = {platform::MsgResult::Cancel};
    dlg->Sheet()->setCurrentIndex(2);
    QApplication::processEvents();
    // The refused change keeps the sheet on its current tab and restores the old date and total.
    EXPECT_EQ(dlg->Sheet()->currentIndex(), 1);
    EXPECT_EQ(prompts.Texts(), QStringList{QString::fromLatin1(kResetWarning)});
    EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Date)->text(), QStringLiteral("7/01/2003"));
    EXPECT_EQ(SlotEdit(*dlg, kChain, SlotField::Distance)->text(), QStringLiteral("100.00"));

    // An invalid date keeps the page too, with its message.
    TypeInto(*dlg, SlotControl(kHeadset, SlotField::Date), QStringLiteral("7/4/03"));
    dlg->Sheet()->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(dlg->Sheet()->currentIndex(), 1);
    EXPECT_EQ(prompts.messages.last().text,
              QStringLiteral("ERROR Invalid Date Length (MM/DD/YYYY)  7/4/03"));
    EXPECT_EQ(SlotEdit(*dlg, kHeadset, SlotField::Date)->text(), QStringLiteral("7/01/2003"));
}

TEST_F(EquipEditorDialogsTest, FieldsFollowTheirDateTheirNameAndTheRidingTimeItem) {
    AddRedBike();
    // With riding time not in use, every time field is disabled.
    state.SetUsed(kUseRidingTime, false);
    auto dlg = Open(kBike, QStringLiteral("Red"));
    ASSERT_NE(dlg, nullptr);
    // No riding time: no time field anywhere.
    EXPECT_FALSE(SlotEdit(*dlg, kFrame, SlotField::Time)->isEnabled());
    EXPECT_FALSE(SlotEdit(*dlg, kChain, SlotField::Time)->isEnabled());
    EXPECT_TRUE(SlotEdit(*dlg, kChain, SlotField::Distance)->isEnabled());
    // A part without a date: only its date can be typed.
    EXPECT_TRUE(SlotEdit(*dlg, kTimingChain, SlotField::Date)->isEnabled());
    EXPECT_FALSE(SlotEdit(*dlg, kTimingChain, SlotField::Distance)->isEnabled());
    EXPECT_FALSE(SlotEdit(*dlg, kTimingChain, SlotField::Info)->isEnabled());
    // An unnamed custom part: only its name.
    EXPECT_FALSE(SlotEdit(*dlg, kBikeCustom1, SlotField::Date)->isEnabled());
    // Naming the empty custom part enables its fields and fills in today's date, without a reset
    // warning since there was no date before.
    TypeAndLeave(*dlg, kBikeCustom1, SlotField::Name, QStringLiteral("Computer"));
    EXPECT_TRUE(SlotEdit(*dlg, kBikeCustom1, SlotField::Date)->isEnabled());
    EXPECT_TRUE(SlotEdit(*dlg, kBikeCustom1, SlotField::Distance)->isEnabled());
    EXPECT_EQ(SlotEdit(*dlg, kBikeCustom1, SlotField::Date)->text(), QStringLiteral("7/04/2003"));
    EXPECT_TRUE(prompts.messages.isEmpty());

    // Emptying a date empties nothing else, but the totals can no longer be typed.
    TypeAndLeave(*dlg, kHeadset, SlotField::Date, QString());
    // An empty date disables the totals but leaves their values in place.
    EXPECT_FALSE(SlotEdit(*dlg, kHeadset, SlotField::Distance)->isEnabled());
    Click(*dlg, kOkButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("Comp1")), QStringLiteral("Computer"));
    // An emptied date is saved as 0.
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("HeadsetRepacked")), 0);
}

TEST_F(EquipEditorDialogsTest, NamesAndConfigurationListsRefuseWhatCannotBeStored) {
    AddItem(kTire, 200, QStringLiteral("Gatorskin"));
    AddItem(kTire, 201, QStringLiteral("Armadillo"));
    AddItem(kWheel, 100, QStringLiteral("Rear"), {{"UseTireID", 200}});
    auto dlg = Open(kWheel, QStringLiteral("Rear"));
    ASSERT_NE(dlg, nullptr);
    // The apostrophe is refused and taken out of the field, with a message.
    TypeInto(*dlg, kNameField, QStringLiteral("Rear'"));
    EXPECT_EQ(Control<QLineEdit>(*dlg, kNameField)->text(), QStringLiteral("Rear"));
    EXPECT_EQ(prompts.Texts(), QStringList{"(') Is an Invalid Character for this field."});

    dlg->Sheet()->setCurrentIndex(3);
    // On the wheel's configuration page, the first list holds tires and the next holds cassettes.
    auto* tires = Control<QComboBox>(*dlg, kFirstConfigList);
    auto* cassettes = Control<QComboBox>(*dlg, kFirstConfigList + 1);
    EXPECT_EQ(tires->currentText(), QStringLiteral("Gatorskin"));
    // A blank entry comes first, then the names in alphabetical order.
    EXPECT_EQ(tires->count(), 3); // blank, Armadillo, Gatorskin
    EXPECT_EQ(cassettes->currentText(), QString());
    // Typing into the list is refused with a message; an entry can only be picked.
    QTest::keyClick(tires, Qt::Key_A);
    EXPECT_EQ(prompts.Texts().last(), setup::Message{10000}.Text());
    tires->hidePopup();
    tires->setCurrentIndex(tires->findText(QStringLiteral("Armadillo")));
    // setCurrentIndex does not emit activated, which fires only on user interaction, so the pick
    // is signalled here as a click would signal it.
    emit tires->activated(tires->currentIndex());
    Click(*dlg, kOkButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(Value(kWheel, 100, QStringLiteral("UseTireID")), 201);
    EXPECT_TRUE(Value(kWheel, 100, QStringLiteral("UseCassetteID")).isNull()); // left as it was

    // Cassettes not in use: their list is off.
    state.SetUsed(kUseCassettes, false);
    auto off = Open(kWheel, QStringLiteral("Rear"));
    ASSERT_NE(off, nullptr);
    // A list whose equipment kind is not in use is disabled.
    EXPECT_FALSE(Control<QComboBox>(*off, kFirstConfigList + 1)->isEnabled());
}

TEST_F(EquipEditorDialogsTest, ANewTireIsStoredAndAMissingOneIsReported) {
    auto dlg = Open(kTire, QString());
    ASSERT_NE(dlg, nullptr);
    // A new tire's count starts at 0.
    EXPECT_EQ(Control<QLineEdit>(*dlg, kCountField)->text(), QStringLiteral("0"));
    TypeInto(*dlg, kNameField, QStringLiteral("Gatorskin"));
    TypeInto(*dlg, kBrandField, QStringLiteral("Continental"));
    // A comma as the decimal mark is not accepted as a number, so OK fails with the range message
    // and the dialog stays open.
    TypeInto(*dlg, SlotControl(kFrame, SlotField::Distance), QStringLiteral("12,5"));
    Click(*dlg, kOkButton);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(prompts.Texts().last(),
              QStringLiteral("Please enter a number between 0 and 4000000."));
    TypeInto(*dlg, SlotControl(kFrame, SlotField::Distance), QStringLiteral("12.5"));
    Click(*dlg, kOkButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // The new tire takes key 100 from Open and today's date as its in-use date.
    EXPECT_EQ(Value(kTire, 100, QStringLiteral("TireName")), QStringLiteral("Gatorskin"));
    EXPECT_EQ(Value(kTire, 100, QStringLiteral("TireDistance")), 12.5);
    EXPECT_EQ(Value(kTire, 100, QStringLiteral("TireInUseDate")), 7042003);

    prompts.messages.clear();
    // An unknown name makes Load fail, so Open returns null after the "Record Not Found" message.
    EXPECT_EQ(Open(kTire, QStringLiteral("Nobody")), nullptr);
    EXPECT_EQ(prompts.Texts(), QStringList{"Record Not Found"});
}

} // namespace
