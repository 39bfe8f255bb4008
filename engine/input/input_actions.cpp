#include "engine/input/input_actions.hpp"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <string_view>
#include <utility>

#include "engine/input/move_value.hpp"
#include "engine/input/player_input.hpp"
#include "engine/time/time.hpp"

namespace engine {

InputActions::InputActions(World& world) : world_(world) {
    hookId_ = world_.AddHook(
        FramePhase::Input, [this] { Deliver(); }, kDeliveryHookOrder);
}

InputActions::~InputActions() {
    // The hook captures this, so it must not outlive the service.
    world_.RemoveHook(hookId_);
}

int InputActions::OpenMoveSource() {
    // Ids are not reused, so a closed source's id cannot reach a later device.
    int id = nextSource_++;
    sources_.emplace(id, Vec2{});
    return id;
}

void InputActions::SetMove(int source, Vec2 value) {
    auto it = sources_.find(source);
    assert(it != sources_.end() && "SetMove on a source that was never opened or is closed");
    if (it != sources_.end()) it->second = value;
}

void InputActions::CloseMoveSource(int source) {
    sources_.erase(source);
}

Vec2 InputActions::SourceMove(int source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? Vec2{} : it->second;
}

Vec2 InputActions::Move() const {
    Vec2 sum;
    for (const auto& [id, value] : sources_)
        sum += value;
    return input::ClampAxes(sum);
}

void InputActions::Press(PressAction action) {
    pendingPresses_.push_back(action);
}

void InputActions::PressFromDevice(PressAction action) {
    if (!deviceGate_ || deviceGate_()) Press(action);
}

bool InputActions::TouchOnlyPlatform() {
    const std::string_view platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

void InputActions::AddPlayer(PlayerInput& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end())
        players_.emplace_back(&player);
}

void InputActions::RemovePlayer(const PlayerInput& player) {
    std::erase_if(players_, [&](const Ref<PlayerInput>& p) { return p.Get() == &player || !p; });
}

void InputActions::Deliver() {
    const Vec2 move = Move();
    // Taken out first: a receiver may press further actions, for the next frame. Both lists keep their
    // room, so that a frame of play allocates nothing.
    deliveringPresses_.clear();
    deliveringPresses_.swap(pendingPresses_);
    // A jump pressed under the pause menu must not fire when the game runs on.
    if (Time::Paused()) return;
    // Copied: a receiver may enable or disable players while it handles an action.
    deliveringPlayers_.assign(players_.begin(), players_.end());
    for (const Ref<PlayerInput>& player : deliveringPlayers_) {
        if (player && player->IsActiveAndEnabled()) player->Deliver(move, deliveringPresses_);
    }
}

}  // namespace engine
