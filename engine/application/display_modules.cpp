#include "engine/application/display_modules.hpp"

#include "engine/input/input_module.hpp"
#include "engine/platform/platform_events.hpp"
#include "engine/platform/window_front_end.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_module.hpp"

namespace engine::application {
namespace {

// Hands the events (the window's, or those a headless script makes) to one world while it is attached:
// first its keyboard and gamepads, then its user interface, which maps positions through the device the
// world draws on.
class WindowEventHookup : public WorldService {
public:
    explicit WindowEventHookup(World& world) : world_(world) {}
    ~WindowEventHookup() override { Stop(); }
    void Start() {
        Stop();
        id_ = platform::AddEventListener([this](const SDL_Event& event) {
            input::HandleDeviceEvent(world_, event);
            if (RenderDevice* device = world_.Service<Renderer>().Device())
                ui::HandleEvent(world_, event, *device);
        });
    }
    void Stop() {
        if (id_ != 0) platform::RemoveEventListener(id_);
        id_ = 0;
    }

private:
    World& world_;
    int id_ = 0;
};

}  // namespace

void InstallDisplay() {
    render::RegisterTypes();
    render::RegisterScriptCommands();
    ui::RegisterTypes();
    ui::RegisterScriptCommands();
    platform::RegisterWindowCommands();
    platform::RegisterInputCommands();
}

void AttachDisplay(World& world, const AppOptions& options) {
    WindowFrontEnd* window = options.headless ? nullptr : platform::OpenWindow();
    render::Attach(world, window != nullptr);
    if (window) world.Service<Renderer>().UseDevice(window->Device());
    ui::Attach(world);
    world.Service<WindowEventHookup>().Start();
}

void DetachDisplay(World& world) {
    world.Service<WindowEventHookup>().Stop();
}

}  // namespace engine::application
