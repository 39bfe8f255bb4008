/*
 * Turns the player's entering and leaving of a trigger into ChangeGameScale messages, and logs
 * each GameTimeScaleChangeEvent it receives. The zone remembers nothing between the two: entry
 * asks for targetTimeScale, exit for plain 1.
 */
#include "game/mechanics/game_speed_adjust.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/core/change_game_scale.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"

namespace embers {

void GameSpeedAdjust::LogTimeScale(const GameTimeScaleChangeEvent& e) {
    char text[32];
    // %g drops trailing zeros, so 0.8f is written as 0.8 and 1 as 1.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(e.gametimescale));
    engine::log::Info(std::string("修改后的游戏timescale:") + text);
}

void GameSpeedAdjust::Start() {
    // Tied to the owner's life, so that a destroyed zone stops logging.
    GameRootArchitecture::Interface()
        .Subscribe<GameTimeScaleChangeEvent>(&GameSpeedAdjust::LogTimeScale)
        .UnsubscribeWhenDestroyed(Owner());
}

void GameSpeedAdjust::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag("Player"))
        GameRootArchitecture::Interface().Send(ChangeGameScale(targetTimeScale));
}

void GameSpeedAdjust::OnTriggerExit(engine::Collider& other) {
    if (other.Owner().CompareTag("Player")) GameRootArchitecture::Interface().Send(ChangeGameScale(1.0f));
}

void GameSpeedAdjust::Reflect(engine::TypeBuilder<GameSpeedAdjust>& t) {
    t.Field("targetTimeScale", &GameSpeedAdjust::targetTimeScale);
}

}  // namespace embers
