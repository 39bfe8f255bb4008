/*
 * Fans three moments of a run out to the engine modules: registration once per process, attachment
 * for each world, and release of that world. A world needs the registrations before it loads
 * scenes, and every AttachModules is paired with a DetachModules.
 */
#include "engine/application/modules.hpp"

#include "engine/animation/animation_module.hpp"
#include "engine/application/display_modules.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/input/input_module.hpp"
#include "engine/physics/physics_module.hpp"
#include "engine/platform/front_end.hpp"
#include "engine/platform/window_front_end.hpp"
#include "engine/scene/persistent.hpp"
#include "engine/scene/world.hpp"
#include "engine/tilemap/tilemap_module.hpp"
#include "engine/timeline/timeline_module.hpp"

namespace engine::application {

void InstallModules(const AppOptions& /*options*/) {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    InstallTilemapModule();
    input::InstallInputModule();
    audio::RegisterTypes();
    animation::RegisterTypes();
    InstallDisplay();
    timeline::RegisterTypes();
}

void AttachModules(World& world, const AppOptions& options) {
    // The window first: it shows while the sound device opens and the first scene loads.
    if (!options.headless) platform::OpenWindow();
    input::AttachInputModule(world, !options.headless);
    audio::Attach(world, options.headless);
    animation::Attach(world);
    AttachDisplay(world, options);
    timeline::Attach(world);
}

// The display goes first, so its event listener no longer forwards window events to the world when
// the input module is detached.
void DetachModules(World& world) {
    DetachDisplay(world);
    input::DetachInputModule(world);
    audio::Detach(world);
}

// The answer depends on whether a window exists at the time of the call, so a reference kept from
// before the window opened would still name the plain front end.
FrontEnd& GetFrontEnd() {
    if (WindowFrontEnd* window = platform::Window()) return *window;
    static PlainFrontEnd plain;
    return plain;
}

}  // namespace engine::application
