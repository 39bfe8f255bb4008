#include "engine/application/display_modules.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/platform_events.hpp"
#include "engine/platform/window_front_end.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_module.hpp"

namespace engine::platform {
namespace {

// Hands the window's events to one world's user interface while the world is attached.
class UiEventHookup : public WorldService {
public:
    explicit UiEventHookup(World& world) : world_(world) {}
    ~UiEventHookup() override { Stop(); }
    void Start(std::shared_ptr<RenderDevice> device) {
        Stop();
        device_ = std::move(device);
        id_ = AddEventListener([this](const SDL_Event& event) { ui::HandleEvent(world_, event, *device_); });
    }
    void Stop() {
        if (id_ != 0) RemoveEventListener(id_);
        id_ = 0;
    }

private:
    World& world_;
    std::shared_ptr<RenderDevice> device_;
    int id_ = 0;
};

}  // namespace

WindowFrontEnd* Window() {
    static WindowFrontEnd window;
    static bool tried = false;
    static bool open = false;
    if (CurrentOptions().headless) return nullptr;
    if (!tried) {
        tried = true;
        open = window.Open();
        if (!open) log::Warning("platform: running without a window");
    }
    return open ? &window : nullptr;
}

void InstallDisplay() {
    render::RegisterTypes();
    ui::RegisterTypes();
    RegisterDisplayCommands();
}

void AttachDisplay(World& world, const AppOptions& options) {
    WindowFrontEnd* window = options.headless ? nullptr : Window();
    render::Attach(world, window != nullptr);
    if (window) world.Service<Renderer>().UseDevice(window->Device());
    ui::Attach(world);
    if (window) world.Service<UiEventHookup>().Start(window->Device());
}

void DetachDisplay(World& world) {
    world.Service<UiEventHookup>().Stop();
}

}  // namespace engine::platform
