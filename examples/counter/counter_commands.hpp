#pragma once
// The commands of the demo. A command carries what it needs, is sent once through the architecture and
// runs at once: it changes the model and publishes the change.

#include "engine/architecture/command.hpp"

namespace counter {

// Raises the count by one.
class IncreaseCountCommand final : public engine::Command {
    void OnExecute() override;
};

// Lowers the count by one.
class DecreaseCountCommand final : public engine::Command {
    void OnExecute() override;
};

// Changes nothing and publishes nothing: the smallest command there is, sent like the others.
class DoNothingCommand final : public engine::Command {
    void OnExecute() override {}
};

}  // namespace counter
