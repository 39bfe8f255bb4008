#pragma once
// The demo's architecture of its own: one instance, built on the first Interface() call, holding the
// counter model and the event channels. It has nothing to do with the game's architecture.

#include "engine/architecture/architecture.hpp"

namespace counter {

class CounterArchitecture final : public engine::Architecture<CounterArchitecture> {
private:
    friend class engine::Architecture<CounterArchitecture>;
    CounterArchitecture() = default;

    // Registers the counter model.
    void Register() override;
};

}  // namespace counter
