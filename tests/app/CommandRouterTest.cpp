// Command routing without windows: the edit guard, disabled commands, the active view before the
// application, and the ride edit state.
#include "core/CommandRouter.h"
#include "core/RideEditState.h"
#include "resources/Commands.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

// The exact refusal text for any edit-guarded command run while a ride is being added or edited;
// it is compared character for character against what the router shows.
const QString kRefusal =
    QStringLiteral("Cannot Configure System, Add or Edit Components while editing a ride.");

// A view that answers a few commands and records what it ran.
class RecordingTarget final : public ICommandTarget {
public:
    // A command missing from this map is not answered, so routing passes on to the application;
    // present with false means answered but disabled.
    std::map<int, bool> answers; // command -> enabled
    std::vector<int> ran;
    bool AnswersCommand(int id) const override { return answers.count(id) != 0; }
    // at() throws for a command absent from answers, so these tests only pass if the router asks
    // AnswersCommand before IsCommandEnabled.
    bool IsCommandEnabled(int id) const override { return answers.at(id); }
    // Records instead of acting, so a test can check which commands reached the view and in what
    // order.
    void OnCommand(int id) override { ran.push_back(id); }
};

class CommandRouterTest : public ::testing::Test {
protected:
    // RideEditState() is reached as a shared object that outlives each test, so it is cleared on
    // both sides to keep one test's adding or editing flag from leaking into the next.
    void SetUp() override { RideEditState().Clear(); }
    void TearDown() override { RideEditState().Clear(); }

    // Registers a handler that counts its runs.
    void Handle(int id) {
        // The handler captures this, which is safe only while the fixture lives; the router is a
        // member and is destroyed with it.
        router.RegisterAppCommand(id, [this, id] { ++runs[id]; });
    }

    ScriptedPrompts prompts;
    CCommandRouter router;
    // Run counts per command id; operator[] makes a command never run read as 0.
    std::map<int, int> runs;
};

// The commands that change configuration or equipment.
const int kEditGuarded[] = {32861, 32855, 32859, 32860, 32865, 32866,
                            32867, 32772, 32776, 32775, 32773, 32774};

} // namespace

// Each guarded command is tried under each flag: first refused with exactly one OK message and no
// run, then, after Clear(), run once with no message.
TEST_F(CommandRouterTest, EditGuardRefusesConfigurationWhileAddingOrEditing) {
    for (bool adding : {true, false}) {
        for (int id : kEditGuarded) {
            SCOPED_TRACE(testing::Message() << id << (adding ? " adding" : " editing"));
            Handle(id);
            // Only one flag is set per pass, and setting one clears the other, so the adding and
            // editing passes test each flag alone.
            adding ? RideEditState().SetAdding(true) : RideEditState().SetEditing(true);
            prompts.messages.clear();
            // The guard does not disable the command: IsEnabled stays true, and the refusal
            // happens inside Execute, which then returns false.
            EXPECT_TRUE(router.IsEnabled(id));
            EXPECT_FALSE(router.Execute(id));
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages[0].text, kRefusal);
            EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Cranksheet"));
            EXPECT_EQ(prompts.messages[0].buttons, platform::MsgButtons::Ok);
            EXPECT_EQ(runs[id], 0);

            RideEditState().Clear();
            prompts.messages.clear();
            EXPECT_TRUE(router.Execute(id));
            EXPECT_EQ(runs[id], 1);
            EXPECT_TRUE(prompts.messages.isEmpty());
            // Reset so the next pass for the same id starts counting from zero.
            runs[id] = 0;
        }
    }
}

// None of these commands is edit-guarded, so even with editing and showing both set, each runs
// once and no message box appears.
TEST_F(CommandRouterTest, ReportsAndCommandsWithTheirOwnRefusalRunWhileEditing) {
    RideEditState().SetEditing(true);
    RideEditState().SetShowing(true);
    for (int id : {32790, 32850, 32823, 32862, 32864, 32778}) {
        Handle(id);
        EXPECT_TRUE(router.Execute(id)) << id;
        EXPECT_EQ(runs[id], 1) << id;
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Only showing a ride refuses nothing.
    RideEditState().SetEditing(false);
    Handle(32855);
    EXPECT_TRUE(router.Execute(32855));
    EXPECT_EQ(runs[32855], 1);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// No handler is registered and no view provider is set, so nothing answers these ids: they read as
// disabled and Execute returns false.
TEST_F(CommandRouterTest, CommandsNothingAnswersAreDisabledAndDoNothing) {
    RideEditState().SetEditing(true);
    for (int id : {32788, 32855, 32784, 57607}) {
        EXPECT_FALSE(router.IsEnabled(id)) << id;
        EXPECT_FALSE(router.Execute(id)) << id;
    }
    // Not even the guard's message: a disabled command is refused silently.
    EXPECT_TRUE(prompts.messages.isEmpty());

    bool allowed = false;
    int ran = 0;
    // The third argument is an enabled check evaluated on each Execute; while it returns false the
    // handler is not called.
    router.RegisterAppCommand(
        57605, [&] { ++ran; }, [&] { return allowed; });
    EXPECT_FALSE(router.Execute(57605));
    allowed = true;
    EXPECT_TRUE(router.Execute(57605));
    // Once unregistered, the id has no answerer again and reads as disabled; ran stays at 1, from
    // the single allowed run.
    router.UnregisterAppCommand(57605);
    EXPECT_FALSE(router.IsEnabled(57605));
    EXPECT_EQ(ran, 1);
}

TEST_F(CommandRouterTest, ActiveViewAnswersBeforeTheApplication) {
    RecordingTarget view;
    ICommandTarget* active = nullptr;
    // The provider is called on every routing, so reassigning active below takes effect without
    // registering again.
    router.SetActiveTargetProvider([&] { return active; });
    Handle(kCmdPrint);
    view.answers = {{kCmdPrint, true}, {kCmdCalendarRefresh, true}, {kCmdAddRide, false}};

    // With no window active only the application answers.
    EXPECT_FALSE(router.IsEnabled(kCmdCalendarRefresh));
    EXPECT_TRUE(router.Execute(kCmdPrint));
    EXPECT_EQ(runs[kCmdPrint], 1);

    active = &view;
    // The active view now answers kCmdPrint first, so the application handler is skipped and its
    // count stays at 1.
    EXPECT_TRUE(router.Execute(kCmdPrint));
    EXPECT_TRUE(router.Execute(kCmdCalendarRefresh));
    EXPECT_FALSE(router.IsEnabled(kCmdAddRide)); // the view says not now
    EXPECT_FALSE(router.Execute(kCmdAddRide));
    // kCmdAddRide is answered but disabled, so it never reaches OnCommand and is absent from ran.
    EXPECT_EQ(view.ran, (std::vector<int>{kCmdPrint, kCmdCalendarRefresh}));
    EXPECT_EQ(runs[kCmdPrint], 1);
}

// Changed fires only on a real change: SetEditing, SetAdding (which clears editing) and SetEditing
// again give 3 signals, and the repeated SetEditing gives none.
TEST_F(CommandRouterTest, AddingAndEditingExcludeEachOther) {
    CRideEditState& state = RideEditState();
    int changes = 0;
    QObject context;
    QObject::connect(&state, &CRideEditState::Changed, &context, [&] { ++changes; });
    state.SetEditing(true);
    state.SetAdding(true);
    EXPECT_TRUE(state.Adding());
    EXPECT_FALSE(state.Editing());
    state.SetEditing(true);
    EXPECT_FALSE(state.Adding());
    EXPECT_TRUE(state.AddingOrEditing());
    state.SetEditing(true); // no change, no signal
    EXPECT_EQ(changes, 3);
    state.Clear();
    EXPECT_FALSE(state.AddingOrEditing());
    // With neither flag set, RefuseWhileEditing returns false and shows nothing; with adding set,
    // it returns true and shows string 10506 once.
    EXPECT_FALSE(state.RefuseWhileEditing(10506));
    state.SetAdding(true);
    EXPECT_TRUE(state.RefuseWhileEditing(10506));
    EXPECT_EQ(prompts.Texts(), QStringList{"Cannot Backup Database while Editing a ride."});
}
