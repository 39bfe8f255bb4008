// Publishing and dispatching must not allocate once handlers are subscribed: they run inside
// collision callbacks every physics step. Counts allocations through the replaced global operator new.

#include <gtest/gtest.h>

#include "tests/engine/architecture/test_architectures.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace {

using app_test::EventArchitecture;
using app_test::Ping;
using app_test::Pong;

class NoteCommand final : public engine::Command {
public:
    explicit NoteCommand(int value) : value_(value) {}

private:
    void OnExecute() override { GetArchitecture().Publish(Pong{value_}); }
    int value_;
};

TEST(PublicationAllocations, SteadyStatePublicationAndDispatchAllocateNothing) {
    EventArchitecture::ResetInstanceForTesting();
    auto& bus = EventArchitecture::Interface();
    long sum = 0;
    for (int i = 0; i < 4; ++i) {
        bus.Subscribe<Ping>([&sum](const Ping& ping) { sum += ping.value; });
    }
    // A nested publication, and a dispatch from a handler.
    bus.Subscribe<Ping>([&bus](const Ping& ping) { bus.Send(NoteCommand(ping.value)); });
    bus.Subscribe<Pong>([&sum](const Pong& pong) { sum += pong.value; });

    const long before = embers::test::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        bus.Publish(Ping{1});
    }
    const long during = embers::test::AllocationCount() - before;

    EXPECT_EQ(during, 0);
    EXPECT_EQ(sum, 500) << "every handler ran";
    EventArchitecture::ResetInstanceForTesting();
}

}  // namespace
