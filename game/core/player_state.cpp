/*
 * Keeps health within 0..kMaxHealth whatever the caller passes, and offers two resets of different
 * reach.
 */
#include "game/core/player_state.hpp"

#include <algorithm>

namespace embers {

void PlayerState::SetHealth(int health) {
    _health = std::clamp(health, 0, kMaxHealth);
}

// Unlike OnInit, this keeps _scene, so the last level entered survives the reset.
void PlayerState::ResetHealthAndPosition() {
    _health = kMaxHealth;
    _position = {0, 0};
    _backPack.clear();
}

void PlayerState::OnInit() {
    _health = kMaxHealth;
    _backPack.clear();
    _scene.clear();
    _position = {0, 0};
}

}  // namespace embers
