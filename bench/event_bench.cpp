// Cost of event publication and command dispatch, against calling the same handlers directly through
// std::function. allocs_per_call comes from the counting global operator new included below and must
// stay 0: publications run inside physics callbacks every step.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/architecture/architecture.hpp"
#include "game/core/add_health_command.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "tests/support/counting_operator_new.hpp"

namespace {

// Measures what event publication costs: one Publish to 1, 4 or 16 subscribers, the same handlers
// called straight from a vector, and a command sent through a small architecture and through the
// game's own. An architecture benchmark resets the singleton, fetches it, adds its subscribers and
// only then passes the repeated work to MeasureAllocations, so set-up stays out of both the time
// and the allocation count. The handlers write to locals of the benchmark function, which
// therefore resets the singleton again before it returns.
struct Tick {
    int value = 1;
};

class CounterModel final : public engine::Model {
public:
    long count = 0;

private:
    void OnInit() override {}
};

class BenchArchitecture final : public engine::Architecture<BenchArchitecture> {
private:
    // Gives the base template access to the private constructor, which other code can't call.
    friend class engine::Architecture<BenchArchitecture>;
    BenchArchitecture() = default;
    // CountCommand goes straight through the pointer from GetModel, so the model has to be
    // registered here.
    void Register() override { RegisterModel(std::make_unique<CounterModel>()); }
};

class CountCommand final : public engine::Command {
public:
    explicit CountCommand(int amount) : amount_(amount) {}

private:
    void OnExecute() override { GetArchitecture().GetModel<CounterModel>()->count += amount_; }
    int amount_;
};

// Measures the loop and reports the allocations it made per iteration.
template <class Body>
void MeasureAllocations(benchmark::State& state, Body&& body) {
    // Read after the caller's set-up; kAvgIterations divides the difference by the iterations, so
    // 2000 allocations over 1000 iterations report 2.
    const long before = embers::test::AllocationCount();
    for (auto _ : state) {
        body();
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(embers::test::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_Publish(benchmark::State& state) {
    // The library may call this function several times; handlers left from a run with 1 would make
    // the run with 4 publish to 5.
    BenchArchitecture::ResetInstanceForTesting();
    auto& architecture = BenchArchitecture::Interface();
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        architecture.Subscribe<Tick>([&sum](const Tick& tick) { sum += tick.value; });
    }
    MeasureAllocations(state, [&] {
        architecture.Publish(Tick{1});
        // Makes the sum count as used, so the compiler can't drop the handlers' additions.
        benchmark::DoNotOptimize(sum);
    });
    BenchArchitecture::ResetInstanceForTesting();
}
BENCHMARK(BM_Publish)->Arg(1)->Arg(4)->Arg(16);

void BM_StdFunctionBaseline(benchmark::State& state) {
    long sum = 0;
    // Filled before measuring, so the vector's growth isn't counted.
    std::vector<std::function<void(const Tick&)>> handlers;
    for (int i = 0; i < state.range(0); ++i) {
        handlers.emplace_back([&sum](const Tick& tick) { sum += tick.value; });
    }
    MeasureAllocations(state, [&] {
        // Built inside the loop, as BM_Publish builds its own, so both sides pay for it.
        const Tick tick{1};
        for (const auto& handler : handlers) {
            handler(tick);
        }
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_StdFunctionBaseline)->Arg(1)->Arg(4)->Arg(16);

void BM_SendCommand(benchmark::State& state) {
    BenchArchitecture::ResetInstanceForTesting();
    auto& architecture = BenchArchitecture::Interface();
    // The command is constructed on each iteration, so that cost is included.
    MeasureAllocations(state, [&] { architecture.Send(CountCommand(1)); });
    benchmark::DoNotOptimize(architecture.GetModel<CounterModel>()->count);
    BenchArchitecture::ResetInstanceForTesting();
}
BENCHMARK(BM_SendCommand);

// The game's own path: a health command whose event reaches one receiver (the health bar, say).
void BM_AddHealthCommandWithReceiver(benchmark::State& state) {
    embers::GameRootArchitecture::ResetInstanceForTesting();
    auto& architecture = embers::GameRootArchitecture::Interface();
    long heard = 0;
    architecture.Subscribe<embers::HealthChangeEvent>(
        [&heard](const embers::HealthChangeEvent&) { ++heard; });
    MeasureAllocations(state, [&] { architecture.Send(embers::AddHealthCommand(1)); });
    benchmark::DoNotOptimize(heard);
    embers::GameRootArchitecture::ResetInstanceForTesting();
}
BENCHMARK(BM_AddHealthCommandWithReceiver);

}  // namespace
