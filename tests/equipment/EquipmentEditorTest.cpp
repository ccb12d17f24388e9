// The equipment editor's logic on a real database, without widgets: a new item's defaults, values
// stored back exactly as read, the service date rule (as one table of cases), the service check
// against the rides, OK writing the item and its services together (or neither), the number,
// name and configuration rules.
#include "tests/equipment/EquipFixture.h"

#include "core/DateTimeUtil.h"
#include "equipment/EquipControls.h"
#include "equipment/EquipmentEditor.h"
#include "equipment/SyncEquipment.h"
#include "resources/StringTable.h"

using namespace equip;

namespace {

using Result = CEquipmentEditor::DateResult;
using Outcome = CEquipmentEditor::OkOutcome;

// Slot indexes of the bike's table used below.
constexpr int kFrame = 0, kHeadset = 1, kChain = 3, kBikeCustom1 = 18;

// Drives CEquipmentEditor directly against the fixture's database; the hand-over state set before
// construction decides whether the editor opens an existing item by name or adds a new one.
class EquipmentEditorTest : public EquipFixture {
protected:
    // An editor of the item of that name, or of a new item with that key.
    std::unique_ptr<CEquipmentEditor> Edit(ItemType type, const QString& name) {
        // The editor reads these hand-over fields when it loads, so they must be set before Make
        // constructs it.
        state.SetEditExisting(ItemTypeOf(type).handOver, true);
        state.SetSelectedName(ItemTypeOf(type).handOver, name);
        return Make(type);
    }
    std::unique_ptr<CEquipmentEditor> Add(ItemType type, qint32 key) {
        state.SetEditExisting(ItemTypeOf(type).handOver, false);
        state.SetNewKey(ItemTypeOf(type).handOver, key);
        return Make(type);
    }
    std::unique_ptr<CEquipmentEditor> Make(ItemType type) {
        auto editor = std::make_unique<CEquipmentEditor>(type, state, units, listed);
        // Each service check the editor raises is recorded in checks and answered with whatever
        // choice holds at that moment, so a test sets choice before it retypes a date.
        editor->SetChooser([this](const ServiceCheckData& data) {
            checks.push_back(data);
            return choice;
        });
        return editor;
    }
    // A bike "Red" (key 100) whose chain was replaced on 7/01/2003 and has 120 miles and 5 hours
    // on it; its headset serviced the same day with nothing ridden yet.
    void AddRedBike(const QVariantMap& more = {}) {
        QVariantMap columns{
            {"BikeBrand", "Trek"},    {"BikeInUseDate", 1012003}, {"BikeDistance", 900.0},
            {"BikeTime", 36000},      {"ChainReplace", 7012003},  {"ChainDistance", 120.0},
            {"ChainTime", 18000},     {"ChainInfo", "KMC X9"},    {"HeadsetRepacked", 7012003},
            {"HeadsetDistance", 0.0}, {"HeadsetTime", 0}};
        // QVariantMap::insert replaces an existing key, so the extra columns override the defaults
        // above.
        for (auto it = more.begin(); it != more.end(); ++it)
            columns.insert(it.key(), it.value());
        AddItem(kBike, 100, QStringLiteral("Red"), columns);
    }
    // Rides of bike 100 from 7/01/2003 on: 70 + 50 miles, 3 + 2 hours.
    void AddRedRides() {
        // These two rides total 120 miles and 10800 + 7200 = 18000 s, the same as the chain's held
        // totals.
        AddRide(2003070101, {{"BikeID", 100}, {"Distance", 70.0}, {"RidingTime", 10800}});
        AddRide(2003070301, {{"BikeID", 100}, {"Distance", 50.0}, {"RidingTime", 7200}});
    }
    // Types a date and then leaves the field; the service date rule runs only when the field is
    // left, or at OK.
    static Result Retype(CEquipmentEditor& e, int slot, const QString& date) {
        e.TypeDate(slot, date);
        return e.LeaveDate(slot);
    }
    int LogCount() { return Count(QStringLiteral("MaintenanceLog")); }
    QVariant Log(const QString& column) {
        // Reads one column of the maintenance log; the tests that use it keep at most one entry in
        // the log.
        return Scalar(QStringLiteral("SELECT [%1] FROM MaintenanceLog").arg(column));
    }

    // The names the editor treats as already listed; the duplicate check in the name tests relies
    // on them.
    QStringList listed;
    ServiceChoice choice = ServiceChoice::UseExisting;
    std::vector<ServiceCheckData> checks;
};

TEST_F(EquipmentEditorTest, ANewBikeStartsTodayAsDefaultAndReopensExactlyAsSaved) {
    // Key 104 comes from the hand-over state; Load must report Ready before any other call is
    // meaningful.
    auto e = Add(kBike, 104);
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    EXPECT_TRUE(e->Adding());
    EXPECT_EQ(e->Key(), 104);
    EXPECT_EQ(e->Name(), QStringLiteral("Default"));
    int dated = 0;
    for (const SlotState& s : e->Slots()) {
        // Standard slots start on the fixture's current day, which the expected text shows as
        // 7/04/2003; custom slots start without a date until they are named.
        EXPECT_EQ(s.dateText, s.slot->IsCustom() ? QString() : QStringLiteral("7/04/2003"));
        EXPECT_EQ(s.distanceText, QStringLiteral("0.00"));
        EXPECT_EQ(s.timeText, QStringLiteral("0.00"));
        dated += !s.dateText.isEmpty();
    }
    EXPECT_EQ(dated, 18); // the frame and the 17 standard parts
    // LeaveName returns nothing when the name is accepted and returns the text when it refuses it.
    EXPECT_EQ(e->LeaveName(QStringLiteral("Commuter")), std::nullopt);
    e->TypeBrand(QStringLiteral("Surly"));
    e->TypeDistance(kFrame, QStringLiteral("1500.5"));
    e->TypeInfo(kChain, QStringLiteral("SRAM PC-971"));
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(prompts.Texts(), QStringList{"Changes Saved"});
    // OK hands the saved name back through the state and clears the edit-existing flag.
    EXPECT_EQ(state.SelectedName(HandOverKind::Bike), QStringLiteral("Commuter"));
    EXPECT_FALSE(state.EditExisting(HandOverKind::Bike));
    EXPECT_EQ(Value(kBike, 104, QStringLiteral("BikeInUseDate")), 7042003);
    EXPECT_EQ(Value(kBike, 104, QStringLiteral("TimingChainReplace")), 7042003);
    // An unnamed custom slot stores 0 as its date, not today.
    EXPECT_EQ(Value(kBike, 104, QStringLiteral("C1Replace")), 0);
    EXPECT_EQ(Value(kBike, 104, QStringLiteral("BikeDistance")), 1500.5);
    // A typed total marks its slot as user-modified.
    EXPECT_EQ(Value(kBike, 104, QStringLiteral("BikeUserMod")), 1);
    // With no fork chosen, -1 is stored.
    EXPECT_EQ(Value(kBike, 104, QStringLiteral("UseForkID")), -1);
    EXPECT_EQ(LogCount(), 0);

    // Reopened, every field reads as saved; OK with nothing changed writes nothing.
    auto again = Edit(kBike, QStringLiteral("Commuter"));
    ASSERT_EQ(again->Load(), CEquipmentEditor::LoadResult::Ready);
    EXPECT_EQ(again->Brand(), QStringLiteral("Surly"));
    // Stored 1500.5 reads back with two decimals, and the user-modified flag survives the round
    // trip.
    EXPECT_EQ(again->Slot(kFrame).distanceText, QStringLiteral("1500.50"));
    EXPECT_TRUE(again->Slot(kFrame).userMod);
    EXPECT_EQ(again->Slot(kChain).info, QStringLiteral("SRAM PC-971"));
    EXPECT_EQ(again->Ok().action, Outcome::Accept);
    // Nothing was retyped, so OK writes nothing and says so.
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("No Changes to Save"));
}

TEST_F(EquipmentEditorTest, ValuesShownInOtherUnitsAreStoredBackExactlyUnlessTyped) {
    units.SetUnitCode(kUnitDistance, 1001); // km
    AddRedBike({{"BikeDistance", 10.0}, {"BikeTime", 5400}, {"HeadsetInfo", QVariant()}});
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    // 10 miles show as 16.09 km and 5400 s as 1.50 hours, yet OK with nothing typed must store
    // 10.0 and keep the NULL info as NULL instead of writing the rounded display back.
    EXPECT_EQ(e->Slot(kFrame).distanceText, QStringLiteral("16.09"));
    EXPECT_EQ(e->Slot(kFrame).timeText, QStringLiteral("1.50"));
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("BikeDistance")), 10.0);
    EXPECT_TRUE(Value(kBike, 100, QStringLiteral("HeadsetInfo")).isNull());

    // Typed hours become seconds to the nearest second; a typed distance is converted.
    e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    e->TypeTime(kFrame, QStringLiteral("2.01"));
    e->TypeDistance(kFrame, QStringLiteral("16.1"));
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    // 2.01 h × 3600 = 7236 s.
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("BikeTime")), 7236);
    // 16.1 km / 1.609344 ≈ 10.004 miles.
    EXPECT_NEAR(Value(kBike, 100, QStringLiteral("BikeDistance")).toDouble(), 10.004, 0.001);
}

TEST_F(EquipmentEditorTest, NumbersThatAreNoNumbersOfTheirRangeAreRefusedAtOk) {
    AddRedBike();
    struct Case {
        int slot;
        bool time;
        const char* text;
    };
    // Each case is a number the editor must refuse: a decimal comma, a value above the distance
    // range, a negative, a non-number, and a time too large.
    const Case cases[] = {
        {kChain, false, "12,5"}, {kChain, false, "4000001"}, {kChain, false, "-1"},
        {kFrame, true, "abc"},   {kHeadset, true, "1e9"},
    };
    for (const Case& c : cases) {
        // A fresh editor per case, so only one bad field is present when OK runs.
        auto e = Edit(kBike, QStringLiteral("Red"));
        ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
        prompts.messages.clear();
        if (c.time)
            e->TypeTime(c.slot, QString::fromLatin1(c.text));
        else
            e->TypeDistance(c.slot, QString::fromLatin1(c.text));
        const Outcome out = e->Ok();
        EXPECT_EQ(out.action, Outcome::Stay) << c.text;
        // OK stays and hands back the control to focus, the very field that was typed.
        EXPECT_EQ(out.focus, SlotControl(c.slot, c.time ? SlotField::Time : SlotField::Distance));
        ASSERT_EQ(prompts.messages.size(), 1) << c.text;
        EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("Please enter a number")));
    }
    // None of the refused OKs reached the database.
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainDistance")), 120.0);
}

// The rule as one table: a slot whose date is typed anew, by what it held and what the user
// answers.
TEST_F(EquipmentEditorTest, TheServiceDateRule) {
    // Each row is one retyping of a slot's date to 7/04/2003, with the stored columns, the answers
    // given and the expected effects.
    struct Case {
        const char* what;
        int slot;
        QVariantMap stored;        // columns of bike "Red" beside the usual ones
        bool rides;                // the chain's rides are stored
        platform::MsgResult reset; // the answer to the reset warning
        ServiceChoice choice;
        Result result;
        bool warned;
        int checks;         // how often the user was asked to choose
        double loggedMiles; // -1: no entry
        qint32 loggedSeconds;
    };
    using M = platform::MsgResult;
    using C = ServiceChoice;
    // Cases: a headset with nothing ridden is taken silently; a first date warns but logs nothing;
    // totals that agree with the rides, or that were typed by hand, are logged without asking;
    // totals of 100 against ridden 120 ask, and the answer decides the logged miles or cancels;
    // cancelling the reset warning cancels before any check.
    const Case cases[] = {
        {"nothing ridden since its date",
         kHeadset,
         {},
         false,
         M::Ok,
         C::UseExisting,
         Result::Taken,
         false,
         0,
         -1,
         0},
        {"a first date",
         kHeadset,
         {{"HeadsetRepacked", 0}, {"HeadsetDistance", 40.0}},
         false,
         M::Ok,
         C::UseExisting,
         Result::Taken,
         true,
         0,
         -1,
         0},
        {"totals the rides agree with",
         kChain,
         {},
         true,
         M::Ok,
         C::Cancel,
         Result::Taken,
         true,
         0,
         120.0,
         18000},
        {"totals typed by hand",
         kChain,
         {{"ChainUserMod", 1}},
         false,
         M::Ok,
         C::Cancel,
         Result::Taken,
         true,
         0,
         120.0,
         18000},
        {"the rides' totals chosen",
         kChain,
         {{"ChainDistance", 100.0}},
         true,
         M::Ok,
         C::UseCalculated,
         Result::Taken,
         true,
         1,
         120.0,
         18000},
        {"the totals held chosen",
         kChain,
         {{"ChainDistance", 100.0}},
         true,
         M::Ok,
         C::UseExisting,
         Result::Taken,
         true,
         1,
         100.0,
         18000},
        {"the choice cancelled",
         kChain,
         {{"ChainDistance", 100.0}},
         true,
         M::Ok,
         C::Cancel,
         Result::Cancelled,
         true,
         1,
         -1,
         0},
        {"the reset cancelled",
         kChain,
         {},
         true,
         M::Cancel,
         C::UseExisting,
         Result::Cancelled,
         true,
         0,
         -1,
         0},
    };
    for (const Case& c : cases) {
        // Bikes and rides are wiped for each case, so no case sees another's rows.
        Exec(QStringLiteral("DELETE FROM Bikes"));
        Exec(QStringLiteral("DELETE FROM Rides"));
        AddRedBike(c.stored);
        if (c.rides)
            AddRedRides();
        auto e = Edit(kBike, QStringLiteral("Red"));
        ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
        const SlotState before = e->Slot(c.slot);
        prompts.messages.clear();
        // The single queued answer goes to the reset warning, the first prompt the rule raises.
        prompts.answers = {c.reset};
        checks.clear();
        choice = c.choice;

        EXPECT_EQ(Retype(*e, c.slot, QStringLiteral("7/04/2003")), c.result) << c.what;
        // Whether the first prompt was the reset warning.
        EXPECT_EQ(!prompts.messages.isEmpty() &&
                      prompts.messages[0].text == QString::fromLatin1(kResetWarning),
                  c.warned)
            << c.what;
        EXPECT_EQ(static_cast<int>(checks.size()), c.checks) << c.what;
        const SlotState& s = e->Slot(c.slot);
        // A taken date restarts the slot at zero and clears its user-modified flag; a cancelled
        // one leaves date, distance and time as loaded.
        if (c.result == Result::Taken) {
            EXPECT_EQ(s.dateText, QStringLiteral("7/04/2003")) << c.what;
            EXPECT_EQ(s.distanceText, QStringLiteral("0.00")) << c.what;
            EXPECT_FALSE(s.userMod) << c.what;
        } else {
            EXPECT_EQ(s.dateText, before.dateText) << c.what;
            EXPECT_EQ(s.distanceText, before.distanceText) << c.what;
            EXPECT_EQ(s.timeText, before.timeText) << c.what;
        }
        // -1 in loggedMiles means the retype must queue no service entry.
        if (c.loggedMiles < 0) {
            EXPECT_TRUE(e->PendingServices().empty()) << c.what;
            continue;
        }
        // Services are only queued here; they reach the log when OK writes them.
        ASSERT_EQ(e->PendingServices().size(), 1u) << c.what;
        const MaintLogEntry& entry = e->PendingServices()[0].entry;
        EXPECT_EQ(entry.distance, c.loggedMiles) << c.what;
        EXPECT_EQ(entry.compTime, c.loggedSeconds) << c.what;
        // When the user was asked, the check carries both dates, the ridden 120 miles and 18000 s,
        // and the held 100 miles.
        if (c.checks == 1) {
            EXPECT_EQ(checks[0].oldDate, 7012003);
            EXPECT_EQ(checks[0].newDate, 7042003);
            EXPECT_EQ(checks[0].calculatedMiles, 120.0);
            EXPECT_EQ(checks[0].calculatedSeconds, 18000);
            EXPECT_EQ(checks[0].existingMiles, 100.0);
        }
    }
}

TEST_F(EquipmentEditorTest, OkWritesTheItemAndItsServicesTogetherAndCancelWritesNeither) {
    AddRedBike();
    // Cancel: the editor goes away without OK.
    {
        auto e = Edit(kBike, QStringLiteral("Red"));
        ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
        EXPECT_EQ(Retype(*e, kChain, QStringLiteral("7/04/2003")), Result::Taken);
        EXPECT_EQ(e->PendingServices().size(), 1u);
    }
    EXPECT_EQ(LogCount(), 0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7012003);

    // A log that cannot be written rolls the row back and keeps the editor open.
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    ASSERT_EQ(Retype(*e, kChain, QStringLiteral("7/04/2003")), Result::Taken);
    // The rename shows that the bike row and the log entry are written together.
    e->LeaveName(QStringLiteral("Red Racer"));
    // With the log table gone, writing the service fails after the bike row has been changed.
    Exec(QStringLiteral("ALTER TABLE MaintenanceLog RENAME TO Elsewhere"));
    prompts.messages.clear();
    // The failure keeps the editor open and rolls back both the date and the new name.
    EXPECT_EQ(e->Ok().action, Outcome::Stay);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Saving data to maintenance log..."));
    EXPECT_EQ(prompts.messages[1].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7012003);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("BikeName")), QStringLiteral("Red"));

    // Once the log is back, the same OK stores both.
    Exec(QStringLiteral("ALTER TABLE Elsewhere RENAME TO MaintenanceLog"));
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("Changes Saved"));
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7042003);
    // The slot's totals restart from zero while the log entry keeps the 120 miles and 18000 s it
    // held before.
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainDistance")), 0.0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainTime")), 0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainUserMod")).toInt(), 0);
    ASSERT_EQ(LogCount(), 1);
    // The entry records the new name, both forms of the date, the chain's old info and totals, and
    // empty extra fields for a bike.
    const std::pair<const char*, QVariant> logged[] = {
        {"DateServiced", 7042003}, {"YearDateServiced", 20030704},
        {"ItemType", 2050},        {"ItemID", 100},
        {"ItemName", "Red Racer"}, {"ItemBrand", ""},
        {"Component", "Chain"},    {"CompInfo", "KMC X9"},
        {"Distance", 120.0},       {"CompTime", 18000},
        {"ExFld1Desc", ""},        {"ExFld1Data", 0},
        {"ExFld2Desc", ""},        {"ExFld2Data", 0},
        {"ExFld3Data", ""}};
    for (const auto& [column, value] : logged)
        EXPECT_EQ(Log(QString::fromLatin1(column)), value) << column;
}

TEST_F(EquipmentEditorTest, ATiresServiceLogsItsFlatsAndStartsAgainFromNone) {
    AddItem(kTire, 100, QStringLiteral("Gatorskin"),
            {{"TireBrand", "Conti"},
             {"TireInUseDate", 5012003},
             {"TireDistance", 300.0},
             {"TireTime", 40000},
             {"FlatTires", 3}});
    AddItem(kWheel, 100, QStringLiteral("Front"),
            {{"WheelInUseDate", 5012003}, {"WheelDistance", 300.0}, {"BrokenSpokes", 2}});
    choice = ServiceChoice::UseExisting;
    auto tire = Edit(kTire, QStringLiteral("Gatorskin"));
    ASSERT_EQ(tire->Load(), CEquipmentEditor::LoadResult::Ready);
    // Retyping a tire's service date resets its flat count.
    EXPECT_EQ(Retype(*tire, 0, QStringLiteral("7/04/2003")), Result::Taken);
    EXPECT_EQ(tire->CountText(), QStringLiteral("0"));
    EXPECT_EQ(tire->Ok().action, Outcome::Accept);
    // The stored count restarts at 0 while the log keeps the old 3 as its extra field.
    EXPECT_EQ(Value(kTire, 100, QStringLiteral("FlatTires")), 0);
    EXPECT_EQ(Log(QStringLiteral("ExFld1Desc")), QStringLiteral("Flat Tires"));
    EXPECT_EQ(Log(QStringLiteral("ExFld1Data")), 3);
    EXPECT_EQ(Log(QStringLiteral("ItemBrand")), QStringLiteral("Conti"));
    EXPECT_EQ(Log(QStringLiteral("Component")), QStringLiteral("Tire"));
    // A tire has no per-slot info, so the entry's CompInfo is empty and its brand comes from the
    // item.
    EXPECT_EQ(Log(QStringLiteral("CompInfo")), QStringLiteral(""));

    // The log is emptied so the single-row reads below see only the wheel's entry.
    Exec(QStringLiteral("DELETE FROM MaintenanceLog"));
    auto wheel = Edit(kWheel, QStringLiteral("Front"));
    ASSERT_EQ(wheel->Load(), CEquipmentEditor::LoadResult::Ready);
    EXPECT_EQ(Retype(*wheel, 0, QStringLiteral("7/04/2003")), Result::Taken);
    EXPECT_EQ(wheel->CountText(), QStringLiteral("2")); // broken spokes are kept
    EXPECT_EQ(wheel->Ok().action, Outcome::Accept);
    EXPECT_EQ(Log(QStringLiteral("ExFld1Desc")), QStringLiteral("Broken Spokes"));
    // The wheel's count is logged too, though it is kept on the item.
    EXPECT_EQ(Log(QStringLiteral("ExFld1Data")), 2);
}

// The check sums the rides between the two days that name the item in any of its type's ride
// columns, leaves tandem rides out, and fails when the rides cannot be read.
TEST_F(EquipmentEditorTest, TheServiceCheckCountsTheItemsRidesBetweenTheTwoDays) {
    // Slot 1 of a wheel is its bearings: serviced on 7/01/2003 with 1 mile and 1 hour held, far
    // from what the rides give, so the user is asked.
    AddItem(kWheel, 100, QStringLiteral("Disc"),
            {{"BearingsRepackedDate", 7012003}, {"BearingsDistance", 1.0}, {"BearingsTime", 3600}});
    // Ride keys begin with the ride's year, month and day, as the labels of the rows show.
    AddRide(2003063001, {{"FrontWheelID", 100}, {"Distance", 500.0}}); // before
    AddRide(2003070101, {{"FrontWheelID", 100}, {"Distance", 10.0}, {"RidingTime", 3600}});
    AddRide(2003070201, {{"RearWheelID", 100}, {"Distance", 20.0}, {"RidingTime", 7200}});
    AddRide(2003070202, {{"RearWheelID", 100}, {"Distance", 40.0}, {"DisableMaintenance", 1}});
    AddRide(2003070203, {{"RearWheelID", 101}, {"Distance", 80.0}});   // another wheel
    AddRide(2003070401, {{"FrontWheelID", 100}, {"Distance", 160.0}}); // the new day
    choice = ServiceChoice::UseCalculated;
    auto e = Edit(kWheel, QStringLiteral("Disc"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    EXPECT_EQ(Retype(*e, 1, QStringLiteral("7/04/2003")), Result::Taken);
    ASSERT_EQ(checks.size(), 1u);
    // Only the 7/01 front ride (10 mi, 3600 s) and the first 7/02 rear ride (20 mi, 7200 s) count:
    // the ride before the old day, the one with maintenance disabled, the other wheel's ride and
    // the new day's ride are left out.
    EXPECT_EQ(checks[0].calculatedMiles, 30.0);
    EXPECT_EQ(checks[0].calculatedSeconds, 10800);
    // UseCalculated puts the ridden 30 miles into the queued entry.
    EXPECT_EQ(e->PendingServices()[0].entry.distance, 30.0);
    EXPECT_EQ(e->PendingServices()[0].entry.component, QStringLiteral("Bearings"));

    // No rides to read: the check fails with the engine's message and nothing changes.
    auto broken = Edit(kWheel, QStringLiteral("Disc"));
    ASSERT_EQ(broken->Load(), CEquipmentEditor::LoadResult::Ready);
    // Dropped after Load, so only the rides query inside the rule fails.
    Exec(QStringLiteral("DROP TABLE Rides"));
    prompts.messages.clear();
    checks.clear();
    // A failed check cancels the date before the user is asked and leaves the slot as loaded.
    EXPECT_EQ(Retype(*broken, 1, QStringLiteral("7/04/2003")), Result::Cancelled);
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(prompts.messages.last().icon, platform::MsgIcon::Error);
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Rides")));
    EXPECT_EQ(broken->Slot(1).dateText, QStringLiteral("7/01/2003"));
    EXPECT_EQ(broken->Slot(1).distanceText, QStringLiteral("1.00"));
    EXPECT_TRUE(broken->PendingServices().empty());
}

TEST_F(EquipmentEditorTest, AnInvalidTypedDateIsRefusedAndStopsTheOk) {
    AddRedBike();
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    // Refused is a third result besides Taken and Cancelled: the field goes back to its stored
    // date.
    EXPECT_EQ(Retype(*e, kChain, QStringLiteral("13/01/2003")), Result::Refused);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("ERROR Invalid Month  13/01/2003"));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(e->Slot(kChain).dateText, QStringLiteral("7/01/2003"));

    // Typed and not left: OK runs the rule first and stays on the field.
    e->TypeDate(kChain, QStringLiteral("2/30/2003"));
    const Outcome out = e->Ok();
    // OK applies the date rule first, so an invalid day stops the save and focus returns to the
    // date field.
    EXPECT_EQ(out.action, Outcome::Stay);
    EXPECT_EQ(out.focus, SlotControl(kChain, SlotField::Date));
    EXPECT_TRUE(prompts.messages.last().text.startsWith(QStringLiteral("ERROR Invalid Day")));
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7012003);

    // A valid date typed and not left is taken by OK with its rule.
    e->TypeDate(kChain, QStringLiteral("7/04/2003"));
    // Taken by OK with its rule, so the chain's service is logged in the same save.
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 7042003);
    EXPECT_EQ(LogCount(), 1);
}

TEST_F(EquipmentEditorTest, NamesAreCheckedWhileTypedWhenLeftAndAtOk) {
    AddRedBike();
    AddItem(kBike, 101, QStringLiteral("Blue"));
    listed = {QStringLiteral("Red"), QStringLiteral("Blue")};
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);

    // Quote characters are removed as they are typed, each with a warning.
    EXPECT_EQ(e->TypeName(QStringLiteral("Red'")), QStringLiteral("Red"));
    EXPECT_EQ(e->TypeName(QStringLiteral("Red\"")), QStringLiteral("Red"));
    // At 50 characters the text is kept whole, yet the length warning is still shown for both
    // fields.
    EXPECT_EQ(e->TypeName(QString(50, u'n')), QString(50, u'n'));
    EXPECT_EQ(e->TypeBrand(QString(50, u'b')), QString(50, u'b'));
    EXPECT_EQ(prompts.Texts(),
              (QStringList{"(') Is an Invalid Character for this field.",
                           "(\") Is an Invalid Character for this field.",
                           "Name Field Cannot Contain More Than 50 Characters.",
                           "Brand Field Cannot Contain More Than 50 Characters."}));

    // A refused name stays as typed; another's name in any case or with blanks is a duplicate.
    prompts.messages.clear();
    // An empty name is refused and returned as it was given.
    EXPECT_EQ(e->LeaveName(QString()), QString());
    // "blue " matches the listed "Blue" once case and trailing blanks are ignored, so it is
    // refused as a duplicate.
    EXPECT_EQ(e->LeaveName(QStringLiteral("blue ")), QStringLiteral("blue "));
    // The item's own name in another case is not a duplicate.
    EXPECT_EQ(e->LeaveName(QStringLiteral("RED")), std::nullopt); // itself, in other case
    EXPECT_EQ(prompts.Texts(),
              (QStringList{"ERROR Must Enter A Valid Name",
                           "Duplicate - Bike Name Already Defined\nEnter Another Bike Name"}));
    e->TypeName(QStringLiteral("Blue "));
    // OK rechecks a name that was typed but not left: it trims it to "Blue", finds the duplicate
    // and stays, and the stored name is unchanged.
    EXPECT_EQ(e->Ok().action, Outcome::Stay);
    EXPECT_EQ(e->Name(), QStringLiteral("Blue"));
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("BikeName")), QStringLiteral("Red"));

    // A quote in the middle of a pasted name is caught at OK.
    e->TypeName(QStringLiteral("O'Neil"));
    // A quote pasted into the middle is removed at OK, which then stays so the user sees the
    // corrected name; the next OK stores it.
    EXPECT_EQ(e->Ok().action, Outcome::Stay);
    EXPECT_EQ(e->Name(), QStringLiteral("ONeil"));
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("BikeName")), QStringLiteral("ONeil"));
}

// An empty name is refused and stays empty: no "Default" is put in its place to be stored by the
// next OK.
TEST_F(EquipmentEditorTest, AnEmptyNameIsRefusedAndStaysEmpty) {
    auto e = Add(kCassette, 100);
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    // Blanks alone trim to an empty name.
    e->TypeName(QStringLiteral("  "));
    EXPECT_EQ(e->Ok().action, Outcome::Stay);
    EXPECT_EQ(prompts.Texts(), QStringList{"ERROR Must Enter A Valid Name"});
    EXPECT_EQ(e->Name(), QString());
    // The name stays empty, so a second OK is refused again and the table stays empty.
    EXPECT_EQ(e->Ok().action, Outcome::Stay);
    EXPECT_EQ(Count(QStringLiteral("Cassette")), 0);

    auto tire = Add(kTire, 100);
    ASSERT_EQ(tire->Load(), CEquipmentEditor::LoadResult::Ready);
    tire->TypeName(QString());
    EXPECT_EQ(tire->Ok().action, Outcome::Stay);
    // Tires report an empty name with their own message.
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("Must have a valid Name"));

    auto zero = Add(kFork, 0);
    ASSERT_EQ(zero->Load(), CEquipmentEditor::LoadResult::Ready);
    // A zero key is rejected outright rather than kept open for correction.
    EXPECT_EQ(zero->Ok().action, Outcome::Reject);
    EXPECT_EQ(prompts.Texts().last(), QStringLiteral("Invalid ID of 0 - Cannot Save Record"));
    EXPECT_EQ(Count(QStringLiteral("Fork")), 0);
}

TEST_F(EquipmentEditorTest, AnItemThatIsGoneOrATableThatCannotBeReadIsReported) {
    struct Case {
        ItemType type;
        const char* missing;
        const char* broken;
    };
    // Each type has its own text for an item that is not found and for a table that cannot be
    // opened.
    const Case cases[] = {
        {kBike, "Item Not Found!", "ERROR\nCould not open Bike Table in Cranksheet.mdb Database"},
        {kFork, "Item Not Found!", "ERROR\nCould not open ForkTable in Cranksheet.mdb Database"},
        {kWheel, "Item Not Found!", "ERROR\nCould not open Wheel Table in Cranksheet.mdb Database"},
        {kTire, "Record Not Found", "Could NOT Open Tire Recordset"},
        {kCassette, "Record Not Found", "Could NOT Open Cassette Recordset"},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        EXPECT_EQ(Edit(c.type, QStringLiteral("Nobody"))->Load(),
                  CEquipmentEditor::LoadResult::NotFound);
        EXPECT_EQ(prompts.Texts(), QStringList{QString::fromLatin1(c.missing)});
        // Each case drops only its own type's table, so later cases still open theirs; the next
        // Add then fails at Load.
        Exec(QStringLiteral("DROP TABLE [%1]").arg(db::Table(ItemTypeOf(c.type).table).name));
        EXPECT_EQ(Add(c.type, 100)->Load(), CEquipmentEditor::LoadResult::OpenFailed);
        EXPECT_TRUE(prompts.Texts().last().startsWith(QString::fromLatin1(c.broken))) << c.broken;
    }
}

TEST_F(EquipmentEditorTest, ACustomSlotNamedNowStartsTodayAndItsFieldsFollowItsName) {
    AddRedBike();
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    // An unnamed custom slot has its date and totals disabled.
    EXPECT_FALSE(e->EnabledFields(kBikeCustom1).date);
    EXPECT_FALSE(e->EnabledFields(kBikeCustom1).distance);
    // Naming it starts it on the current day with no log entry and no prompt, because no earlier
    // service exists.
    e->LeaveCustomName(kBikeCustom1, QStringLiteral("Computer"));
    EXPECT_EQ(e->Slot(kBikeCustom1).dateText, QStringLiteral("7/04/2003"));
    EXPECT_TRUE(e->EnabledFields(kBikeCustom1).distance);
    EXPECT_TRUE(e->EnabledFields(kBikeCustom1).time);
    EXPECT_TRUE(e->PendingServices().empty());
    EXPECT_TRUE(prompts.messages.isEmpty());

    // The riding time's fields follow its use item.
    state.SetUsed(kUseRidingTime, false);
    EXPECT_FALSE(e->EnabledFields(kBikeCustom1).time);
    EXPECT_FALSE(e->EnabledFields(kFrame).time);
    EXPECT_TRUE(e->EnabledFields(kFrame).distance);

    e->TypeInfo(kBikeCustom1, QStringLiteral("Cateye"));
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("Comp1")), QStringLiteral("Computer"));
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("C1Replace")), 7042003);
    // The distance was NULL before the slot was named; OK stores 0.0 in its place.
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("C1Distance")), 0.0); // NULL before
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("C1Time")), 0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("C1Info")), QStringLiteral("Cateye"));

    // A slot whose date is emptied keeps its name; its totals can no longer be typed.
    auto again = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(again->Load(), CEquipmentEditor::LoadResult::Ready);
    // Emptying a date is taken, and the slot's name is kept, but its distance and info can then no
    // longer be typed.
    EXPECT_EQ(Retype(*again, kHeadset, QString()), Result::Taken);
    EXPECT_FALSE(again->EnabledFields(kHeadset).distance);
    EXPECT_FALSE(again->EnabledFields(kHeadset).info);
}

TEST_F(EquipmentEditorTest, AConfigurationListKeepsItsItemUnlessTheUserChangesIt) {
    AddItem(kFork, 200, QStringLiteral("Rigid"));
    AddItem(kFork, 201, QStringLiteral("Air"));
    AddItem(kWheel, 300, QStringLiteral("Front"));
    // The fork key 7 matches no stored fork; both wheel columns point at wheel 300.
    AddRedBike({{"UseForkID", 7}, {"UseFWheelID", 300}, {"UseRWheelID", 300}});
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    ASSERT_EQ(e->Configs().size(), 3u);
    // The lists are sorted by name and carry each item's key.
    EXPECT_EQ(e->Configs()[0].entries,
              (std::vector<std::pair<QString, qint32>>{{"Air", 201}, {"Rigid", 200}}));
    // A stored key missing from the list is kept as chosen, not replaced by the first entry.
    EXPECT_EQ(e->Configs()[0].chosen, 7); // no such fork, yet it stays
    // Emptying a list stores -1, as the check after OK shows.
    e->Choose(1, std::nullopt);           // the front wheel emptied
    e->Choose(2, 300);                    // unchanged
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("UseForkID")), 7);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("UseFWheelID")), -1);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("UseRWheelID")), 300);

    // With forks not in use the list is off and empty, and keeps the stored fork.
    state.SetUsed(kUseForks, false);
    e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    // A list for a type not in use is off and empty, and choices made in it are ignored, so the
    // stored 7 survives.
    EXPECT_FALSE(e->ConfigEnabled(0));
    EXPECT_TRUE(e->Configs()[0].entries.empty());
    e->Choose(0, 201);
    e->Choose(2, 300);
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("UseForkID")), 7);
}

} // namespace

// A service entered late: the chain was serviced on 12/01/2024, and rides since then are in the
// log. The slot holds those rides after the date change, shown at once and summed again in OK's
// transaction (a ride stored meanwhile counts), exactly as Synchronize DB sums them afterwards.
TEST_F(EquipmentEditorTest, AServiceEnteredLateHoldsTheRidesSinceItsNewDate) {
    // "Today" is moved well after the service dates so that rides fall both before and after the
    // new date.
    platform::SetNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    AddItem(kBike, 100, QStringLiteral("Red"),
            {{"BikeInUseDate", 1012023},
             {"ChainReplace", 10012023},
             {"ChainDistance", 1424.74},
             {"ChainTime", 180000}});
    const struct {
        qint64 id;
        int bike;
        double miles;
        int seconds;
        int tandem;
    } rides[] = {
        {2023100501, 100, 600.0, 72000, 0}, {2024060101, 100, 800.0, 100000, 0}, // before
        {2024120101, 100, 10.0, 3600, 0},   {2024120501, 100, 7.84, 3096, 0},    // since
        {2024120601, 100, 5.0, 1800, 1},  // a tandem ride counts nowhere
        {2024120701, 101, 30.0, 7200, 0}, // another bike's
    };
    for (const auto& r : rides)
        AddRide(r.id, {{"BikeID", r.bike},
                       {"Distance", r.miles},
                       {"RidingTime", r.seconds},
                       {"DisableMaintenance", r.tandem}});
    choice = ServiceChoice::UseCalculated;
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    EXPECT_EQ(Retype(*e, kChain, QStringLiteral("12/01/2024")), Result::Taken);
    // Between the old date 10/01/2023 and the new 12/01/2024 the rides give 600 + 800 = 1400 mi,
    // against the 1424.74 held, so the user is asked.
    ASSERT_EQ(checks.size(), 1u); // 1400 mi ridden before the new date, 1424.74 held
    // Since the new date: 10 + 7.84 = 17.84 mi and 3600 + 3096 = 6696 s ≈ 1.86 h; the tandem ride
    // and the other bike's ride are left out.
    EXPECT_EQ(e->Slot(kChain).distanceText, QStringLiteral("17.84"));
    EXPECT_EQ(e->Slot(kChain).timeText, QStringLiteral("1.86"));

    // A ride stored while the editor is open must still be counted by OK's own sum.
    AddRide(2026120101, {{"BikeID", 100}, {"Distance", 2.0}, {"RidingTime", 720}});
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_DOUBLE_EQ(Value(kBike, 100, QStringLiteral("ChainDistance")).toDouble(),
                     10.0 + 7.84 + 2.0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainTime")), 3600 + 3096 + 720);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainUserMod")).toInt(), 0);
    // The log keeps the totals ridden before the new date, which the user chose: 1400 mi and 72000
    // + 100000 = 172000 s.
    EXPECT_EQ(Log(QStringLiteral("Distance")), 1400.0); // the rides' totals, as chosen
    EXPECT_EQ(Log(QStringLiteral("CompTime")), 172000);

    const QVariant miles = Value(kBike, 100, QStringLiteral("ChainDistance"));
    const QVariant seconds = Value(kBike, 100, QStringLiteral("ChainTime"));
    QString error;
    // Synchronizing afterwards must reach the same totals, proving that OK and it sum alike.
    ASSERT_TRUE(SynchronizeEquipment(connect, {}, &error)) << error.toStdString();
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainDistance")), miles);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainTime")), seconds);

    // Totals typed after the date change are the user's own.
    auto typed = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(typed->Load(), CEquipmentEditor::LoadResult::Ready);
    // The single answer goes to the reset warning raised by the retype.
    prompts.answers = {platform::MsgResult::Ok};
    EXPECT_EQ(Retype(*typed, kChain, QStringLiteral("12/05/2024")), Result::Taken);
    // Since 12/05/2024: 7.84 mi plus the 2.0 mi ride added above gives 9.84.
    EXPECT_EQ(typed->Slot(kChain).distanceText, QStringLiteral("9.84"));
    typed->TypeDistance(kChain, QStringLiteral("5"));
    EXPECT_EQ(typed->Ok().action, Outcome::Accept);
    // A total typed after the date change is stored as given and marked user-modified.
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainDistance")), 5.0);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainUserMod")).toInt(), 1);
}

// An in-use or service date later than today is taken only when the user keeps it; No (the
// default) leaves the date in its field for correction and stores nothing, also at OK.
TEST_F(EquipmentEditorTest, ADateInTheFutureIsKeptOnlyWhenTheUserSaysSo) {
    platform::SetNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    AddItem(kBike, 100, QStringLiteral("Red"),
            {{"BikeInUseDate", 1012023}, {"ChainReplace", 10012023}});
    const struct {
        const char* date;
        bool asked;
    } dates[] = {
        {"12/14/2026", false}, {"12/13/2026", false}, {"12/15/2026", true}, {"1/01/2030", true}};
    for (const auto& d : dates) {
        for (int slot : {kFrame, kChain}) {
            SCOPED_TRACE(testing::Message() << d.date << " slot " << slot);
            auto e = Edit(kBike, QStringLiteral("Red"));
            ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
            prompts.messages.clear();
            // No answer is queued here, so the question ends with its default No.
            const Result result = Retype(*e, slot, QString::fromLatin1(d.date));
            // No leaves the date Unconfirmed rather than Cancelled.
            EXPECT_EQ(result, d.asked ? Result::Unconfirmed : Result::Taken);
            ASSERT_EQ(!prompts.messages.isEmpty(), d.asked);
            if (!d.asked)
                continue;
            const RecordedMessage& question = prompts.messages[0];
            EXPECT_EQ(question.text,
                      QStringLiteral("The date %1 is in the future. Keep it?").arg(d.date));
            EXPECT_EQ(question.icon, platform::MsgIcon::Question);
            EXPECT_EQ(question.buttons, platform::MsgButtons::YesNoDefaultNo);
            // The slot keeps its stored date, but the typed text stays pending in the field.
            EXPECT_NE(e->Slot(slot).dateText, QString::fromLatin1(d.date));
            EXPECT_TRUE(e->Slot(slot).dateTyped); // still in the field
            EXPECT_EQ(e->Slot(slot).typedDate, QString::fromLatin1(d.date));

            // OK asks again; No keeps the editor open on the date and stores nothing.
            const Outcome out = e->Ok();
            // OK asks again for the pending date; on No it stays on that field and stores nothing
            // for either slot.
            EXPECT_EQ(out.action, Outcome::Stay);
            EXPECT_EQ(out.focus, SlotControl(slot, SlotField::Date));
            EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 10012023);
            EXPECT_EQ(Value(kBike, 100, QStringLiteral("BikeInUseDate")), 1012023);
        }
    }
    // Yes keeps it.
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    prompts.answers = {platform::MsgResult::Yes};
    // With Yes the future date is taken and stored as 1012030.
    EXPECT_EQ(Retype(*e, kChain, QStringLiteral("1/01/2030")), Result::Taken);
    EXPECT_EQ(e->Ok().action, Outcome::Accept);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("ChainReplace")), 1012030);
}

// A full disk leaves the item as it was and says that the changes were not saved, with the
// engine's own words.
TEST_F(EquipmentEditorTest, AFullDiskSaysTheChangesWereNotSaved) {
    AddRedBike();
    auto e = Edit(kBike, QStringLiteral("Red"));
    ASSERT_EQ(e->Load(), CEquipmentEditor::LoadResult::Ready);
    e->LeaveName(QStringLiteral("Red Racer"));
    // Each update of a Bikes row now inserts a 1 MB blob.
    Exec(QStringLiteral("CREATE TABLE Filler (Bytes BLOB)"));
    Exec(QStringLiteral("CREATE TRIGGER FillUp AFTER UPDATE ON Bikes BEGIN "
                        "INSERT INTO Filler VALUES (zeroblob(1000000)); END"));
    // Capping the database at its present page count makes any growth fail with the engine's
    // "full" error.
    Exec(QStringLiteral("PRAGMA max_page_count = %1")
             .arg(Scalar(QStringLiteral("PRAGMA page_count")).toInt()));
    prompts.messages.clear();
    // OK stays open, shows the engine's text after its own and leaves the stored name as it was.
    EXPECT_EQ(e->Ok().action, Outcome::Stay);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("The changes were not saved:\ndatabase or disk is full"));
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Value(kBike, 100, QStringLiteral("BikeName")), QStringLiteral("Red"));
}
