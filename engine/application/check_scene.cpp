// `--check-scene NAME`: the level check.

#include <algorithm>

#include "engine/application/asset_check.hpp"
#include "engine/application/modules.hpp"
#include "engine/application/tools.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/scene/level_check.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"

namespace engine::application {

int CheckScene(const std::string& sceneName, const GameDefinition& game) {
    LoadReport report;
    int logged = 0;
    bool loading = true;
    // While the scene loads every warning is about its data. In the two frames that follow, a level
    // checked on its own misses what the start scene would have set up (the audio manager), so only
    // errors count there. Then what the scene goes on to load is loaded in full, and warnings count again.
    int sink = log::AddSink([&](LogLevel level, std::string_view) {
        if (level == LogLevel::Error || (loading && level == LogLevel::Warning)) ++logged;
    });
    {
        ScopedLoadReport scope(report);
        World world;
        AttachModules(world, CurrentOptions());
        bool found = world.Scenes().LoadSceneNow(sceneName);
        // What the components' own checks find among the built objects belongs to the scene's data too.
        if (found) RunLevelChecks(world, "Scenes/" + sceneName);
        loading = false;
        if (found) {
            world.Step(1.0f / 120.0f);
            world.Step(1.0f / 120.0f);
            loading = true;
            CheckLaterAssets(world, sceneName, game.checkScene);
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

}  // namespace engine::application
