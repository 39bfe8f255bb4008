// Commands run at once, inside the dispatch call, against the architecture that dispatched them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/architecture/architecture.hpp"
#include "tests/engine/architecture/test_architectures.hpp"

namespace {

// Holds the state that commands change, so a test can read from it whether and where a command
// ran.
class CounterModel final : public engine::Model {
public:
    int count = 0;

private:
    void OnInit() override {}
};

// The tag gives each instantiation its own singleton while the registration code stays the same.
template <int Tag>
class CounterArchitecture final : public engine::Architecture<CounterArchitecture<Tag>> {
private:
    friend class engine::Architecture<CounterArchitecture<Tag>>;
    CounterArchitecture() = default;
    // The base class depends on the template parameter, so RegisterModel is found only through
    // "this->".
    void Register() override { this->RegisterModel(std::make_unique<CounterModel>()); }
};
using FirstArchitecture = CounterArchitecture<1>;
using SecondArchitecture = CounterArchitecture<2>;

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class AddCommand final : public engine::Command {
public:
    explicit AddCommand(int amount) : amount_(amount) {}

private:
    void OnExecute() override {
        // Reaches the model through the dispatching architecture and names no concrete one, so the
        // same command works with either tag.
        GetArchitecture().GetModel<CounterModel>()->count += amount_;
        Trace().push_back("add " + std::to_string(amount_));
    }
    int amount_;
};

// Publishes, then dispatches a further command, from inside its own execute step.
class ChainCommand final : public engine::Command {
private:
    // The two marks bracket the nested work: an entry after "chain ends" would mean that a
    // publication or command had been put off.
    void OnExecute() override {
        Trace().push_back("chain begins");
        GetArchitecture().Publish(app_test::Ping{1});
        GetArchitecture().Send(AddCommand(5));
        Trace().push_back("chain ends");
    }
};

// Resetting both singletons gives each test a count of 0 and no handlers left from an earlier
// test.
class CommandDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        FirstArchitecture::ResetInstanceForTesting();
        SecondArchitecture::ResetInstanceForTesting();
        Trace().clear();
    }
    void TearDown() override {
        FirstArchitecture::ResetInstanceForTesting();
        SecondArchitecture::ResetInstanceForTesting();
    }
};

TEST_F(CommandDispatch, RunsTheExecuteStepBeforeDispatchReturns) {
    auto& architecture = FirstArchitecture::Interface();

    architecture.Send(AddCommand(3));
    EXPECT_EQ(architecture.GetModel<CounterModel>()->count, 3);

    // A const command can be sent too, and its amount adds to the earlier one: 3 + 4 = 7.
    const AddCommand kept(4);
    architecture.Send(kept);
    EXPECT_EQ(architecture.GetModel<CounterModel>()->count, 7);
}

TEST_F(CommandDispatch, ACommandWorksOnTheArchitectureThatDispatchedIt) {
    FirstArchitecture::Interface().Send(AddCommand(1));
    SecondArchitecture::Interface().Send(AddCommand(10));
    SecondArchitecture::Interface().Send(AddCommand(10));

    EXPECT_EQ(FirstArchitecture::Interface().GetModel<CounterModel>()->count, 1);
    // Two sends of 10 reach only the second architecture, so it holds 20 while the first keeps its
    // 1.
    EXPECT_EQ(SecondArchitecture::Interface().GetModel<CounterModel>()->count, 20);
}

TEST_F(CommandDispatch, PublicationsAndFurtherDispatchesCompleteInsideTheExecuteStep) {
    auto& architecture = FirstArchitecture::Interface();
    architecture.Subscribe<app_test::Ping>([](const app_test::Ping&) { Trace().push_back("ping heard"); });

    architecture.Send(ChainCommand());

    EXPECT_EQ(Trace(), (std::vector<std::string>{"chain begins", "ping heard", "add 5", "chain ends"}));
    EXPECT_EQ(architecture.GetModel<CounterModel>()->count, 5);
}

TEST_F(CommandDispatch, AHandlerMayDispatchWhileItsEventIsBeingPublished) {
    auto& architecture = FirstArchitecture::Interface();
    // The first handler sends its command in the middle of the publication. The command finishes
    // before the second handler is called, which therefore sees 0 + 2 = 2. Subscribing the two the
    // other way round would make it see 0.
    architecture.Subscribe<app_test::Ping>(
        [&](const app_test::Ping& ping) { architecture.Send(AddCommand(ping.value)); });
    architecture.Subscribe<app_test::Ping>([&](const app_test::Ping&) {
        Trace().push_back("sees " + std::to_string(architecture.GetModel<CounterModel>()->count));
    });

    architecture.Publish(app_test::Ping{2});

    EXPECT_EQ(Trace(), (std::vector<std::string>{"add 2", "sees 2"}));
}

}  // namespace
