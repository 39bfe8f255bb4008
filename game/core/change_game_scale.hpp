#pragma once

#include "engine/architecture/command.hpp"

namespace embers {

// Applies a game-time factor through GameState, then publishes GameTimeScaleChangeEvent with it, also
// when the factor did not change.
class ChangeGameScale final : public engine::Command {
public:
    explicit ChangeGameScale(float timescale) : _timescale(timescale) {}

private:
    // Runs once, inside dispatch.
    void OnExecute() override;

    float _timescale;
};

}  // namespace embers
