/*
 * Switches the player's jump between two strengths on alternate entries into a trigger area, and
 * sets off a linked mechanism on each return to normal.
 */
#include "game/mechanics/change_jump_force.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/player/player_controller.hpp"

namespace embers {

void ChangeJumpForce::Reflect(engine::TypeBuilder<ChangeJumpForce>& t) {
    t.Field("effectObjects", &ChangeJumpForce::effectObjects).Field("jumpForce", &ChangeJumpForce::jumpForce);
}

void ChangeJumpForce::Awake() {
    if (!effectObjects) WarnNoLink();
}

void ChangeJumpForce::WarnNoLink() {
    noLink_.Warn(Owner().Name() + "没有关联的机关（effectObjects），第二次进入时不会触发机关");
}

void ChangeJumpForce::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Player")) return;
    auto* player = other.Owner().GetComponent<PlayerController>();
    // Returning here leaves times unchanged, so an entry without a controller does not use up a
    // turn.
    if (!player) {
        noController_.Warn(other.Owner().Name() + "上没有PlayerController，" + Owner().Name() +
                           "改变不了它的跳跃");
        return;
    }
    // times moves only between 0 and 1: the first entry makes it 1, the second 0, the third 1
    // again.
    if (times > 0) {
        player->jumpForce = kNormalJumpForce;
        --times;
        if (EffectObject* target = effectObjects.Get()) {
            target->TakeEffect();
        } else {
            WarnNoLink();
        }
    } else {
        player->jumpForce = jumpForce;
        ++times;
    }
}

}  // namespace embers
