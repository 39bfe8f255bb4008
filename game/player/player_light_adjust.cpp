/*
 * Ties the brightness of the character's 2D light to health, updating it on HealthChangeEvent.
 * Until the first event after Start, this code leaves the light's own intensity alone.
 */
#include "game/player/player_light_adjust.hpp"

#include "engine/core/log.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"

namespace embers {

void PlayerLightAdjust::Start() {
    _light = Owner().GetComponentInChildren<engine::Light2D>(true);
    if (!_light) engine::log::Warning(Owner().Name() + "上没有2D灯光，角色的光不会随生命值变化");
    _playerState = GameRootArchitecture::Interface().GetModel<PlayerState>();
    GameRootArchitecture::Interface()
        .Subscribe<HealthChangeEvent>([this](const HealthChangeEvent&) {
            // The light is looked up through its Ref at each event. Health 40 gives intensity 0.4.
            if (engine::Light2D* light = _light.Get())
                light->intensity = static_cast<float>(_playerState->GetHealth()) / 100.0f;
        })
        .UnsubscribeWhenDestroyed(Owner());
}

}  // namespace embers
