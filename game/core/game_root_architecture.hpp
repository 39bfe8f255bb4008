#pragma once
// The game's one architecture: the shared models, the achievement rules and the event channels. Every
// controller reaches it through GameRootArchitecture::Interface(); the first call builds it.

#include "engine/architecture/architecture.hpp"

namespace embers {

class GameRootArchitecture final : public engine::Architecture<GameRootArchitecture> {
private:
    friend class engine::Architecture<GameRootArchitecture>;
    GameRootArchitecture() = default;

    // Runs once, inside the first Interface() call, before any initialisation hook.
    void Register() override;
};

}  // namespace embers
