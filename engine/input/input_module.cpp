#include "engine/input/input_module.hpp"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/input/bindings_file.hpp"
#include "engine/input/gamepad_input.hpp"
#include "engine/input/keyboard_input.hpp"
#include "engine/input/player_input.hpp"
#include "engine/input/script_input.hpp"
#include "engine/input/touch_action_button.hpp"
#include "engine/input/touch_controls_visibility.hpp"
#include "engine/input/touch_stick.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::input {
namespace {

// The events reach the world's devices only while it is attached; a windowed run also holds SDL's
// game-controller subsystem meanwhile, so that pads are announced.
class DeviceHookup : public WorldService {
public:
    explicit DeviceHookup(World& world) : world_(world) {}
    ~DeviceHookup() override { Stop(); }

    bool Listening() const { return listening_; }
    void Start(bool openPads) {
        if (listening_) return;
        listening_ = true;
        if (!openPads) return;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            // Looked up now: during the world's destruction other services may already be gone.
            pads_ = &world_.Service<GamepadInput>();
        } else {
            log::Warning(std::string("input: gamepads are not available: ") + SDL_GetError());
        }
    }
    void Stop() {
        listening_ = false;
        if (pads_) {
            // Pads are closed before the subsystem that owns them goes.
            pads_->DisconnectAll();
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            pads_ = nullptr;
        }
    }

private:
    World& world_;
    bool listening_ = false;
    GamepadInput* pads_ = nullptr;  // set while this hookup holds the game-controller subsystem
};

// The device a player used, for the events that show it: a mouse is neither (it aims at the interface).
std::optional<InputDevice> DeviceOf(const SDL_Event& event) {
    // A stick only counts once clearly pushed: pads drift around the centre.
    constexpr Sint16 kPushed = 16000;
    switch (event.type) {
        case SDL_KEYDOWN:
            return InputDevice::Keyboard;
        case SDL_CONTROLLERBUTTONDOWN:
            return InputDevice::Gamepad;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.value > kPushed || event.caxis.value < -kPushed) return InputDevice::Gamepad;
            return std::nullopt;
        case SDL_FINGERDOWN:
            return InputDevice::Touch;
        default:
            return std::nullopt;
    }
}

}  // namespace

void InstallInputModule() {
    auto types = TypeRegistry::Instance().Module("Engine.Input");
    types.Register<PlayerInput>("PlayerInput");
    types.Register<TouchStick>("TouchStick");
    types.Register<TouchActionButton>("TouchActionButton");
    types.Register<TouchControlsVisibility>("TouchControlsVisibility");
    RegisterScriptCommands();
}

void AttachInputModule(World& world, bool windowed) {
    // A key a menu uses is the menu's: Space or the south button clicking there must not also jump.
    world.Service<InputActions>().SetDeviceGate(
        [&world] { return !world.Service<UiSystem>().MenuHasTheKeys(); });
    world.Service<ScriptInput>();
    // Headless, the same script gives the same frames whatever the player's bindings file says.
    InputBindings bindings = windowed ? LoadOrCreateBindings(BindingsFilePath()) : DefaultBindings();
    world.Service<KeyboardInput>().SetBindings(bindings);
    world.Service<GamepadInput>().SetBindings(bindings);
    world.Service<DeviceHookup>().Start(windowed);
}

void DetachInputModule(World& world) {
    world.Service<DeviceHookup>().Stop();
}

void HandleDeviceEvent(World& world, const SDL_Event& event) {
    if (!world.Service<DeviceHookup>().Listening()) return;
    if (std::optional<InputDevice> device = DeviceOf(event))
        world.Service<InputActions>().NoteDevice(*device);
    world.Service<KeyboardInput>().HandleEvent(event);
    world.Service<GamepadInput>().HandleEvent(event);
}

}  // namespace engine::input
