#include "engine/input/input_module.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/input/bindings_file.hpp"
#include "engine/input/gamepad_input.hpp"
#include "engine/input/keyboard_input.hpp"
#include "engine/input/player_input.hpp"
#include "engine/input/script_input.hpp"
#include "engine/input/touch_action_button.hpp"
#include "engine/input/touch_stick.hpp"
#include "engine/platform/platform_events.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::input {
namespace {

// Ties the window's events and SDL's game-controller subsystem to one world while it is attached.
class DeviceListener : public WorldService {
public:
    explicit DeviceListener(World& world) : world_(world) {}
    ~DeviceListener() override { Stop(); }

    void Start() {
        if (listenerId_ != 0) return;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            // Looked up now: during the world's destruction other services may already be gone.
            pads_ = &world_.Service<GamepadInput>();
        } else {
            log::Warning(std::string("input: gamepads are not available: ") + SDL_GetError());
        }
        listenerId_ =
            platform::AddEventListener([this](const SDL_Event& event) { HandleDeviceEvent(world_, event); });
    }
    void Stop() {
        if (listenerId_ != 0) platform::RemoveEventListener(listenerId_);
        listenerId_ = 0;
        if (pads_) {
            // Pads are closed before the subsystem that owns them goes.
            pads_->DisconnectAll();
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            pads_ = nullptr;
        }
    }

private:
    World& world_;
    int listenerId_ = 0;
    GamepadInput* pads_ = nullptr;  // set while this listener holds the game-controller subsystem
};

}  // namespace

void InstallInputModule() {
    TypeRegistry& types = TypeRegistry::Instance();
    types.Register<PlayerInput>("PlayerInput");
    types.Register<TouchStick>("TouchStick");
    types.Register<TouchActionButton>("TouchActionButton");
    RegisterScriptCommands();
}

void AttachInputModule(World& world, bool windowed) {
    world.Service<InputActions>();
    world.Service<ScriptInput>();
    if (!windowed) return;
    InputBindings bindings = LoadOrCreateBindings(BindingsFilePath());
    world.Service<KeyboardInput>().SetBindings(bindings);
    world.Service<GamepadInput>().SetBindings(bindings);
    world.Service<DeviceListener>().Start();
}

void DetachInputModule(World& world) {
    world.Service<DeviceListener>().Stop();
}

void HandleDeviceEvent(World& world, const SDL_Event& event) {
    world.Service<KeyboardInput>().HandleEvent(event);
    world.Service<GamepadInput>().HandleEvent(event);
}

}  // namespace engine::input
