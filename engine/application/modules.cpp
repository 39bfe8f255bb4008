#include "engine/application/modules.hpp"

#include <thread>

#include "engine/animation/animation_module.hpp"
#include "engine/application/display_modules.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_module.hpp"
#include "engine/physics/physics_module.hpp"
#include "engine/platform/window_front_end.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/scene/persistent.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/tilemap/tiled_project.hpp"
#include "engine/tilemap/tilemap_module.hpp"

namespace engine::platform {
namespace {

// Runs frames as fast as they come: the headless runner, and a windowed run without a display.
class PlainFrontEnd : public FrontEnd {
public:
    bool PumpEvents() override { return true; }
    void Present() override {}
    void WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) override {
        if (targetFrameRate <= 0) return;
        auto next = frameStart + std::chrono::duration<double>(1.0 / targetFrameRate);
        std::this_thread::sleep_until(next);
    }
};

}  // namespace

void InstallModules(const AppOptions& /*options*/) {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    InstallTilemapModule();
    input::InstallInputModule();
    audio::RegisterTypes();
    animation::RegisterTypes();
    InstallDisplay();
}

void AttachModules(World& world, const AppOptions& options) {
    input::AttachInputModule(world, !options.headless);
    audio::Attach(world, options.headless);
    animation::Attach(world);
    AttachDisplay(world, options);
}

void DetachModules(World& world) {
    DetachDisplay(world);
    input::DetachInputModule(world);
    audio::Detach(world);
}

FrontEnd& GetFrontEnd() {
    if (WindowFrontEnd* window = Window()) return *window;
    static PlainFrontEnd plain;
    return plain;
}

int WriteTiledProject(const std::filesystem::path& projectFile) {
    return engine::WriteTiledProject(projectFile) ? 0 : 1;
}

int CheckScene(const std::string& sceneName) {
    LoadReport report;
    int logged = 0;
    bool loading = true;
    // While the scene loads every warning is about its data. In the two frames that follow, a level
    // checked on its own misses what the start scene would have set up (the audio manager), so only
    // errors count there.
    int sink = log::AddSink([&](LogLevel level, std::string_view) {
        if (level == LogLevel::Error || (loading && level == LogLevel::Warning)) ++logged;
    });
    {
        ScopedLoadReport scope(report);
        World world;
        AttachModules(world, CurrentOptions());
        bool found = world.Scenes().LoadSceneNow(sceneName);
        loading = false;
        if (found) {
            world.Step(1.0f / 120.0f);
            world.Step(1.0f / 120.0f);
        }
        DetachModules(world);
    }
    log::RemoveSink(sink);
    int problems = std::max<int>(logged, static_cast<int>(report.Problems().size()));
    if (problems == 0) {
        log::Info("check-scene: " + sceneName + ": no problems");
        return 0;
    }
    log::Error("check-scene: " + sceneName + ": " + std::to_string(problems) + " problem(s)");
    return 1;
}

}  // namespace engine::platform
