/*
 * Gives tests short accessors to the models of the one shared architecture, and discards that
 * architecture on both sides of a test body so nothing a test stores carries over.
 */
#pragma once
// Each test starts from a freshly built game architecture and the normal game-time factor.

#include <gtest/gtest.h>

#include "engine/time/time.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/game_state.hpp"
#include "game/core/player_state.hpp"

namespace core_test {

class GameArchitectureTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }

    static embers::GameRootArchitecture& Arch() { return embers::GameRootArchitecture::Interface(); }
    static embers::PlayerState& Player() { return *Arch().GetModel<embers::PlayerState>(); }
    static embers::GameState& Game() { return *Arch().GetModel<embers::GameState>(); }
    static embers::AchievementAppModel& Achievements() {
        return *Arch().GetModel<embers::AchievementAppModel>();
    }

private:
    // The clock's factor lives outside the architecture, so replacing the instance alone would let
    // a slowed clock reach the next test.
    static void Fresh() {
        embers::GameRootArchitecture::ResetInstanceForTesting();
        engine::Time::SetTimeScale(1.0f);
    }
};

}  // namespace core_test
