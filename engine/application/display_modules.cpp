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

// Hands the window's events to one world while it is attached: first its keyboard and gamepads, then
// its user interface.
class WindowEventHookup : public WorldService {
public:
    explicit WindowEventHookup(World& world) : world_(world) {}
    ~WindowEventHookup() override { Stop(); }
    void Start(std::shared_ptr<RenderDevice> device) {
        Stop();
        device_ = std::move(device);
        id_ = platform::AddEventListener([this](const SDL_Event& event) {
            input::HandleDeviceEvent(world_, event);
            ui::HandleEvent(world_, event, *device_);
        });
    }
    void Stop() {
        if (id_ != 0) platform::RemoveEventListener(id_);
        id_ = 0;
    }

private:
    World& world_;
    std::shared_ptr<RenderDevice> device_;
    int id_ = 0;
};

}  // namespace

void InstallDisplay() {
    render::RegisterTypes();
    render::RegisterScriptCommands();
    ui::RegisterTypes();
    ui::RegisterScriptCommands();
    platform::RegisterWindowCommands();
}

void AttachDisplay(World& world, const AppOptions& options) {
    WindowFrontEnd* window = options.headless ? nullptr : platform::OpenWindow();
    render::Attach(world, window != nullptr);
    if (window) world.Service<Renderer>().UseDevice(window->Device());
    ui::Attach(world);
    if (window) world.Service<WindowEventHookup>().Start(window->Device());
}

void DetachDisplay(World& world) {
    world.Service<WindowEventHookup>().Stop();
}

}  // namespace engine::application
