#pragma once
// The move, jump, use and dash actions of one world. Every device (keyboard, gamepads, touch sticks, the
// headless script) feeds this service at any time; in the frame's input phase it fixes the frame's move
// value and presses and hands them to every enabled PlayerInput, in the order they were enabled. While
// the game is paused (engine/time/time.hpp) nothing is handed over and presses are dropped; the move
// value the devices hold then is handed over when the game runs on.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

namespace engine {

class PlayerInput;

enum class PressAction { Jump, Use, Dash };
// What the player last used: the on-screen touch controls show only after touches.
enum class InputDevice { Keyboard, Gamepad, Touch };

class InputActions : public WorldService {
public:
    // Runs early in the input phase so that other input hooks (the UI's pointer path) of the same frame
    // have already been seen by the devices.
    static constexpr int kDeliveryHookOrder = 100;

    explicit InputActions(World& world);
    ~InputActions() override;
    InputActions(const InputActions&) = delete;
    InputActions& operator=(const InputActions&) = delete;

    // Each device holds its own move value; the move action is their sum with each axis clamped to -1..1,
    // so a released device never cancels a held one.
    int OpenMoveSource();
    void SetMove(int source, Vec2 value);
    void CloseMoveSource(int source);
    Vec2 SourceMove(int source) const;
    // The move action as the devices report it now; PlayerInput sees it at the next input phase.
    Vec2 Move() const;

    // Delivered once to each enabled PlayerInput at the next input phase.
    void Press(PressAction action);
    // A press of a key or a gamepad button: dropped while the gate says no (a menu has the keys, and
    // the same key clicks there).
    void PressFromDevice(PressAction action);
    void SetDeviceGate(std::function<bool()> allowsPresses) { deviceGate_ = std::move(allowsPresses); }

    // The device the player used last; a touch on a platform with only touch, or the keyboard, before
    // anything was used.
    InputDevice LastDevice() const { return lastDevice_; }
    void NoteDevice(InputDevice device) { lastDevice_ = device; }
    static bool TouchOnlyPlatform();

private:
    friend class PlayerInput;
    void AddPlayer(PlayerInput& player);
    void RemovePlayer(const PlayerInput& player);
    void Deliver();

    World& world_;
    int hookId_ = 0;
    int nextSource_ = 1;
    std::map<int, Vec2> sources_;  // ordered, so the sum is computed the same way every run
    std::vector<PressAction> pendingPresses_;
    std::vector<Ref<PlayerInput>> players_;
    std::vector<PressAction> deliveringPresses_;
    std::vector<Ref<PlayerInput>> deliveringPlayers_;
    std::function<bool()> deviceGate_;
    InputDevice lastDevice_ = TouchOnlyPlatform() ? InputDevice::Touch : InputDevice::Keyboard;
};

}  // namespace engine
