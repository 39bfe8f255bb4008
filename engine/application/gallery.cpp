// `--gallery DIR`: one screenshot of every shipped scene, each in a world of its own so that nothing
// one scene keeps alive shows up in the next.

#include <algorithm>
#include <set>

#include "engine/application/modules.hpp"
#include "engine/application/tools.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"

namespace engine::application {
namespace {

// At 1/60 second a frame, 60 frames let a scene play for one second before its picture is taken.
constexpr int kFramesBeforeShot = 60;
constexpr float kGalleryFrameTime = 1.0f / 60.0f;

// The set sorts the names and drops repeats across the two extensions, so the order of the
// pictures does not depend on the order of the listing.
std::vector<std::string> ShippedScenes() {
    std::set<std::string> names;
    for (const char* extension : {".json", ".tmj"}) {
        for (const std::string& path : resources::List("Scenes", extension))
            names.insert(path.substr(7));  // "Scenes/"
    }
    return {names.begin(), names.end()};
}

}  // namespace

// The passed world goes unused because each scene gets its own. Status 0 needs at least one scene
// and no failed load: with 12 scenes and 2 failures the log says 10 and the result is 1.
int WriteGallery(World& /*world*/, const std::filesystem::path& folder) {
    std::vector<std::string> scenes = ShippedScenes();
    int failures = 0;
    for (const std::string& scene : scenes) {
        std::string file = scene;
        // A scene in a subfolder, such as "a/b", becomes "a_b.png", so no subfolder of the target
        // is needed.
        std::replace(file.begin(), file.end(), '/', '_');
        World shot;
        AttachModules(shot, CurrentOptions());
        if (!shot.Scenes().LoadSceneNow(scene)) {
            log::Error("gallery: cannot load the scene " + scene);
            ++failures;
            // The modules were attached before the load, so a failed load has to detach them too.
            DetachModules(shot);
            continue;
        }
        for (int i = 0; i < kFramesBeforeShot; ++i)
            shot.Step(kGalleryFrameTime);
        shot.Service<Renderer>().RequestScreenshot(folder / (file + ".png"));
        // The request is made between steps; this extra step gives it a frame before the world is
        // detached.
        shot.Step(kGalleryFrameTime);
        DetachModules(shot);
    }
    log::Info("gallery: " + std::to_string(scenes.size() - failures) + " screenshot(s) in " +
              folder.string());
    return failures == 0 && !scenes.empty() ? 0 : 1;
}

}  // namespace engine::application
