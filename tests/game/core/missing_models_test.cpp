// Commands dispatched through an architecture without the game's models log one line and change nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/architecture/architecture.hpp"
#include "engine/time/time.hpp"
#include "game/core/add_health_command.hpp"
#include "game/core/change_game_scale.hpp"
#include "game/core/collect_item_command.hpp"
#include "game/core/decrease_health_command.hpp"
#include "game/core/game_events.hpp"
#include "tests/support/event_recorder.hpp"
#include "tests/support/log_capture.hpp"

namespace {

// An architecture that registers nothing, so a command sent through it finds no model. The
// constructor is private and the base class is a friend, which leaves Interface() as the way to
// get the instance.
class BareArchitecture final : public engine::Architecture<BareArchitecture> {
private:
    friend class engine::Architecture<BareArchitecture>;
    BareArchitecture() = default;
    void Register() override {}
};

// The name serves twice: it is the suffix of the test's name, so it may hold only letters, digits
// and underscores, and it is the text that the warning must contain.
struct MissingModelCase {
    const char* name;
    std::function<void(engine::ArchitectureBase&)> send;
};

class CommandWithoutModel : public ::testing::TestWithParam<MissingModelCase> {
protected:
    // The time scale is shared by the whole process. It is set to 1 here so that the check at the
    // end of the test can tell whether a command changed it.
    void SetUp() override {
        BareArchitecture::ResetInstanceForTesting();
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override { BareArchitecture::ResetInstanceForTesting(); }
};

TEST_P(CommandWithoutModel, LogsAWarningNamingTheModelAndPublishesNothing) {
    auto& architecture = BareArchitecture::Interface();
    // The recorders and the log capture must exist before the command is sent, or they would miss
    // what it does.
    embers::test::EventRecorder<embers::HealthChangeEvent> health(architecture);
    embers::test::EventRecorder<embers::GameTimeScaleChangeEvent> scale(architecture);
    embers::test::EventRecorder<embers::CollectItemEvent> collected(architecture);
    embers::test::EventRecorder<embers::EventTrigeerEvent> triggered(architecture);
    embers::test::LogCapture log;

    GetParam().send(architecture);

    // Counts cannot be negative, so a sum of 0 means that none of the four events was published.
    EXPECT_EQ(health.Count() + scale.Count() + collected.Count() + triggered.Count(), 0u);
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        // Lines of other levels are passed over; exactly one warning is expected.
        if (line.level != engine::LogLevel::Warning) continue;
        ++warnings;
        EXPECT_NE(line.text.find(GetParam().name), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("not registered"), std::string::npos) << line.text;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The values are chosen so that a change would show: a scale of 0.5 differs from the 1 set before
// each test.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandWithoutModel,
    ::testing::Values(
        MissingModelCase{"AddHealthCommand", [](auto& a) { a.Send(embers::AddHealthCommand(10)); }},
        MissingModelCase{"DecreaseHealthCommand", [](auto& a) { a.Send(embers::DecreaseHealthCommand(10)); }},
        MissingModelCase{"ChangeGameScale", [](auto& a) { a.Send(embers::ChangeGameScale(0.5f)); }},
        MissingModelCase{"CollectItemCommand",
                         [](auto& a) { a.Send(embers::CollectItemCommand("firewood")); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
