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
#include "engine/scene/type_registry.hpp"

namespace engine::input {
namespace {

// Holds SDL's game-controller subsystem for one world while it is attached to a windowed run; the
// window's events reach the world's devices only meanwhile.
class DeviceHookup : public WorldService {
public:
    explicit DeviceHookup(World& world) : world_(world) {}
    ~DeviceHookup() override { Stop(); }

    bool Listening() const { return listening_; }
    void Start() {
        if (listening_) return;
        listening_ = true;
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
    world.Service<DeviceHookup>().Start();
}

void DetachInputModule(World& world) {
    world.Service<DeviceHookup>().Stop();
}

void HandleDeviceEvent(World& world, const SDL_Event& event) {
    if (!world.Service<DeviceHookup>().Listening()) return;
    world.Service<KeyboardInput>().HandleEvent(event);
    world.Service<GamepadInput>().HandleEvent(event);
}

}  // namespace engine::input
