#pragma once

#include "engine/architecture/command.hpp"

namespace embers {

// Raises PlayerState's health by the value (limited to 0..100), then publishes HealthChangeEvent.
class AddHealthCommand final : public engine::Command {
public:
    explicit AddHealthCommand(int value) : _value(value) {}

private:
    // Runs once, inside dispatch.
    void OnExecute() override;

    int _value;
};

}  // namespace embers
