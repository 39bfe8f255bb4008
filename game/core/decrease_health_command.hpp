#pragma once

#include "engine/architecture/command.hpp"

namespace embers {

// Lowers PlayerState's health by the value (limited to 0..100), then publishes HealthChangeEvent, also when
// health was already 0.
class DecreaseHealthCommand final : public engine::Command {
public:
    explicit DecreaseHealthCommand(int value) : _value(value) {}

private:
    // Runs once, inside dispatch.
    void OnExecute() override;

    int _value;
};

}  // namespace embers
