/*
 * Supplies the platform hooks of a build with neither window nor renderer: attaching only warns
 * when a window was wanted, and the front end is one shared object that shows nothing and just
 * keeps time. The scene check runs a scene in a World of its own and turns what was logged or
 * reported meanwhile into 0 or 1.
 */
#include "engine/platform/modules.hpp"

#include <thread>

#include "engine/core/log.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/scene/load_report.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"

namespace engine::platform {
namespace {

// Runs frames as fast as they come: the headless runner, and the windowed loop until a window module
// provides a real front end.
class PlainFrontEnd : public FrontEnd {
public:
    bool PumpEvents() override { return true; }
    void Present() override {}
    void WaitForNextFrame(int targetFrameRate, std::chrono::steady_clock::time_point frameStart) override {
        if (targetFrameRate <= 0) return;
        // Counted from the frame's start, so the frame's own work uses up part of the wait: at 60,
        // a frame that took 10 ms sleeps about 6.7 ms more, and a late one not at all.
        auto next = frameStart + std::chrono::duration<double>(1.0 / targetFrameRate);
        std::this_thread::sleep_until(next);
    }
};

}  // namespace

void InstallModules(const AppOptions& /*options*/) {}

void AttachModules(World& /*world*/, const AppOptions& options) {
    if (!options.headless) log::Warning("platform: this build has no window support; running without a window");
}

void DetachModules(World& /*world*/) {}

FrontEnd& GetFrontEnd() {
    static PlainFrontEnd plain;
    return plain;
}

int CheckScene(const std::string& sceneName) {
    LoadReport report;
    int logged = 0;
    int sink = log::AddSink([&](LogLevel level, std::string_view) {
        if (level != LogLevel::Info) ++logged;
    });
    {
        // This block ends the world before the sink is removed, so warnings and errors logged
        // during teardown still count.
        ScopedLoadReport scope(report);
        World world;
        AttachModules(world, CurrentOptions());
        bool found = world.Scenes().LoadSceneNow(sceneName);
        if (found) {
            world.Step(1.0f / 120.0f);
            world.Step(1.0f / 120.0f);
        }
        DetachModules(world);
    }
    log::RemoveSink(sink);
    // The larger count, not the sum, so that a problem both logged and reported counts once: 3 and
    // 2 give 3.
    int problems = std::max<int>(logged, static_cast<int>(report.Problems().size()));
    if (problems == 0) {
        log::Info("check-scene: " + sceneName + ": no problems");
        return 0;
    }
    log::Error("check-scene: " + sceneName + ": " + std::to_string(problems) + " problem(s)");
    return 1;
}

int WriteGallery(World& /*world*/, const std::filesystem::path& /*folder*/) {
    log::Error("platform: the gallery needs the renderer, which this build does not have");
    return 1;
}

}  // namespace engine::platform
