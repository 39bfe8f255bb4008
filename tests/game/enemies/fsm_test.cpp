// The state machine with states that write down every hook they run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/enemies/enemy_state.hpp"
#include "game/enemies/fsm_base.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

using Journal = std::vector<std::string>;

// Turns the order of state machine calls into text that can be compared: each hook appends its
// kind and the state's name to a journal shared by the states of a test. The fixture's Add hands
// such states to the machine, the tests then call SwitchState and OnUpdate, and the journal shows
// which hooks ran and in what order. Messages the machine logs are captured beside it.
class RecordingState : public IFSMState {
public:
    RecordingState(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void Enter() override {
        journal_.push_back("enter " + name_);
        if (onEnter) onEnter();
    }
    void Execute() override { journal_.push_back("execute " + name_); }
    void Exit() override { journal_.push_back("exit " + name_); }
    // Optional; runs after the entry is written, so whatever it triggers shows up later in the
    // journal.
    std::function<void()> onEnter;

private:
    std::string name_;
    Journal& journal_;
};

class FsmTest : public ::testing::Test {
protected:
    // The machine takes ownership. The returned pointer is for setting onEnter and is valid only
    // while the machine keeps that state.
    RecordingState* Add(EnemyState key, const std::string& name) {
        auto state = std::make_unique<RecordingState>(name, journal);
        RecordingState* raw = state.get();
        machine.AddState(key, std::move(state));
        return raw;
    }
    // Declared before the machine so that it is destroyed after it: the states inside hold a
    // reference to this journal.
    Journal journal;
    FSMBase<EnemyState> machine{"Tester"};
    LogCapture log;
};

TEST_F(FsmTest, SwitchesRunExitOfTheCurrentStateThenEnterOfTheNewOneAndUpdatesExecuteIt) {
    struct Case {
        const char* what;
        std::vector<EnemyState> switches;
        Journal expected;
    };
    const Case cases[] = {
        {"the first switch exits Idle although it was never entered",
         {EnemyState::Attack},
         {"exit idle", "enter attack", "execute attack"}},
        {"also when the first target is Idle itself",
         {EnemyState::Idle},
         {"exit idle", "enter idle", "execute idle"}},
        {"a switch to the current key restarts it",
         {EnemyState::Attack, EnemyState::Attack},
         {"exit idle", "enter attack", "exit attack", "enter attack", "execute attack"}},
        {"an unregistered key changes nothing",
         {EnemyState::Attack, EnemyState::Dead},
         {"exit idle", "enter attack", "execute attack"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        // A new machine per case puts the current key back to its default, Idle, which is why each
        // expected list begins with "exit idle".
        machine = FSMBase<EnemyState>("Tester");
        Add(EnemyState::Idle, "idle");
        Add(EnemyState::Attack, "attack");
        for (EnemyState s : c.switches)
            machine.SwitchState(s);
        machine.OnUpdate();
        EXPECT_EQ(journal, c.expected) << c.what;
    }
    // The capture spans all four cases, and just the last one asks for an unregistered key.
    EXPECT_EQ(log.Count("FSMBase:switchState: state not exists"), 1);
}

TEST_F(FsmTest, AKeyAddedTwiceKeepsItsFirstStateAndLogsOncePerExtraCall) {
    Add(EnemyState::Idle, "first");
    Add(EnemyState::Idle, "second");
    Add(EnemyState::Idle, "third");
    // The names in the journal tell which of the three states was kept.
    machine.SwitchState(EnemyState::Idle);
    EXPECT_EQ(journal, (Journal{"exit first", "enter first"}));
    EXPECT_EQ(log.Count("FSMBase:addState: state already exists"), 2);
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
}

TEST_F(FsmTest, ASwitchRequestedInsideEnterLeavesTheInnerTargetCurrent) {
    Add(EnemyState::Idle, "idle");
    RecordingState* move = Add(EnemyState::Move, "move");
    // The inner switch runs while the outer one is still inside Enter. Move must already be
    // current by then, or "exit move" would be missing, and the outer switch must not set Move
    // again when it returns.
    move->onEnter = [&] { machine.SwitchState(EnemyState::Idle); };
    machine.SwitchState(EnemyState::Move);
    EXPECT_EQ(machine.CurrentState(), EnemyState::Idle);
    EXPECT_EQ(journal, (Journal{"exit idle", "enter move", "exit move", "enter idle"}));
}

// Idle is current by default but has no state object here. Both updates find nothing to execute
// yet give one warning, and the switch skips the exit.
TEST_F(FsmTest, AMachineWithoutTheDefaultKeysStateWarnsOnceNamingItsOwnerAndSkipsTheMissingHooks) {
    Add(EnemyState::Attack, "attack");
    machine.OnUpdate();
    machine.OnUpdate();
    machine.SwitchState(EnemyState::Attack);
    machine.OnUpdate();
    EXPECT_EQ(journal, (Journal{"enter attack", "execute attack"}));
    EXPECT_EQ(log.Count("Tester的状态机里没有当前状态的状态对象"), 1);
}

TEST_F(FsmTest, WithAPointerKeyNoStateIsCurrentUntilTheFirstSwitch) {
    // Just the address serves as the key. A pointer key starts as null, which counts as no state,
    // so the early update is silent, unlike the enum's default, which is a real key.
    static const int keyA = 0;
    FSMBase<const int*> pointers("Pointers");
    pointers.AddState(&keyA, std::make_unique<RecordingState>("a", journal));
    pointers.OnUpdate();
    pointers.SwitchState(&keyA);
    pointers.OnUpdate();
    EXPECT_EQ(journal, (Journal{"enter a", "execute a"}));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace embers::test
