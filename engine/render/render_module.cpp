/*
 * Connects rendering to the rest of the engine: component types go into the type registry, a
 * script command asks the current world's renderer for a picture, and a world's renderer is told
 * whether to draw every frame. It also finds unused names for screenshot files.
 */
#include "engine/render/render_module.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_blender.hpp"
#include "engine/render/camera_follow.hpp"
#include "engine/render/camera_shot.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/parallax_background.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/view_cone.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"
#include "engine/storage/data_folder.hpp"

namespace engine::render {

void RegisterTypes() {
    auto types = TypeRegistry::Instance().Module("Engine.Render");
    types.Register<Camera>("Camera");
    types.Register<CameraFollow>("CameraFollow");
    types.Register<SpriteRenderer>("SpriteRenderer");
    types.Register<ParallaxBackground>("ParallaxBackground");
    types.Register<Light2D>("Light2D");
    types.Register<GlobalLight2D>("GlobalLight2D");
    types.Register<CameraShot>("CameraShot");
    types.Register<CameraBlender>("CameraBlender");
    types.Register<ViewCone>("ViewCone");
}

void RegisterScriptCommands() {
    ScriptCommands::Instance().Register("screenshot", [](const std::string& args) {
        if (args.empty()) {
            log::Error("script: screenshot needs a file name");
            return;
        }
        // The request is only queued; the file is written in a later Draw phase of that world.
        // Without a current world the command does nothing.
        if (World* world = World::Current()) world->Service<Renderer>().RequestScreenshot(args);
    });
}

void Attach(World& world, bool windowed) {
    world.Service<Renderer>().SetDrawEveryFrame(windowed);
}

// Takes the first gap, not the number after the highest: with 0001 and 0003 on disk it returns
// 0002. Nothing is created, so the same name comes back until a file is written.
std::filesystem::path NextScreenshotFile() {
    std::filesystem::path folder = std::filesystem::path(storage::DataFolder()) / "screenshots";
    std::error_code ec;
    for (int i = 1;; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot-%04d.png", i);
        std::filesystem::path candidate = folder / name;
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

}  // namespace engine::render
