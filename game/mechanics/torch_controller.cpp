/*
 * Lights the torch at the player's first entry, then heals a player who stays in its area, at a
 * pace set by a timer. Update grants permission to heal and OnTriggerStay spends it, with
 * canAddHealth as the link between them.
 */
#include "game/mechanics/torch_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/core/add_health_command.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"

namespace embers {

void TorchController::Start() {
    _animator = GetComponent<engine::Animator>();
    _light2D = Owner().GetComponentInChildren<engine::Light2D>(true);
    // A torch is level data: without its parts it still heals, but says what it lacks.
    if (!_animator) engine::log::Warning(Owner().Name() + "上没有动画控制器，火把点燃时不会播放动画");
    if (!_light2D) engine::log::Warning(Owner().Name() + "上没有2D灯光，火把点燃时不会发光");
    if (engine::Light2D* light = _light2D.Get()) light->SetEnabled(false);
}

void TorchController::Update() {
    timer += engine::Time::DeltaTime();
    if (timer > period) {
        // A flag, not a count, so unused periods do not add up: with a period of 2, ten seconds
        // away still allow just one heal on return.
        canAddHealth = true;
        timer = 0;
    }
}

void TorchController::OnTriggerEnter(engine::Collider& other) {
    // isActivate is not cleared here, so later entries neither replay the animation nor touch the
    // light.
    if (!other.Owner().CompareTag("Player") || isActivate) return;
    isActivate = true;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("lit");
    if (engine::Light2D* light = _light2D.Get()) light->SetEnabled(true);
}

void TorchController::OnTriggerStay(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player") || !isActivate || !canAddHealth) return;
    // A torch does not bring a dead character back.
    if (auto* player = GameRootArchitecture::Interface().GetModel<PlayerState>();
        player && player->GetHealth() <= 0)
        return;
    GameRootArchitecture::Interface().Send(AddHealthCommand(healthaddeachtime));
    // Spending the permission stops the following contact steps from healing until Update grants
    // it again.
    canAddHealth = false;
}

void TorchController::Reflect(engine::TypeBuilder<TorchController>& t) {
    t.Field("healthaddeachtime", &TorchController::healthaddeachtime)
        .Field("period", &TorchController::period);
}

}  // namespace embers
