#pragma once

#include "engine/architecture/command.hpp"

namespace embers {

// Asks for a dash by publishing SpeedUpEvent; whether it happens is up to the receiver.
class SpeedUpCommand final : public engine::Command {
private:
    // Runs once, inside dispatch.
    void OnExecute() override;
};

}  // namespace embers
