/*
 * Sets up and tears down the process-wide state that an in-process game needs around one world.
 * Content root, data folder, architecture instance and time scale are globals, so two of these
 * objects alive at once would disturb each other.
 */
#include "tests/support/game_world.hpp"

#include <cstdlib>

#include "engine/application/application.hpp"
#include "engine/application/modules.hpp"
#include "engine/application/project_settings.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/script/script.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/time/time.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/game_types.hpp"

namespace embers::test {
namespace {
engine::AppOptions HeadlessOptions() {
    engine::AppOptions options;
    options.headless = true;
    return options;
}
}  // namespace

std::filesystem::path GameWorld::ShippedContent() {
    const char* dir = std::getenv("EMBERS_CONTENT_DIR");
    return dir && *dir ? dir : EMBERS_TEST_CONTENT;
}

GameWorld::GameWorld(const std::filesystem::path& contentRoot)
    : previousContent_(engine::resources::ContentRoot()) {
    // The root is switched before the project settings are loaded, so that they are looked up
    // under the new one.
    engine::resources::SetContentRoot(contentRoot.empty() ? ShippedContent() : contentRoot);
    engine::LoadProjectSettings();
    engine::storage::SetDataFolder(data_.Path());
    GameRootArchitecture::ResetInstanceForTesting();
    // Modules and game types are registered once per process; later instances only attach the
    // modules to their own world.
    static bool installed = false;
    if (!installed) {
        installed = true;
        engine::application::InstallModules(HeadlessOptions());
        RegisterGameTypes();
    }
    world_ = std::make_unique<engine::World>();
    engine::application::AttachModules(*world_, HeadlessOptions());
}

GameWorld::~GameWorld() {
    // Modules are detached while the world still exists, and the architecture is reset only after
    // the world is gone.
    engine::application::DetachModules(*world_);
    world_.reset();
    GameRootArchitecture::ResetInstanceForTesting();
    engine::Time::SetTimeScale(1.0f);
    engine::resources::SetContentRoot(previousContent_);
}

void GameWorld::Boot(const std::string& scene) {
    world_->Scenes().LoadScene(scene);
}

void GameWorld::Frames(int count) {
    for (int i = 0; i < count; ++i)
        world_->Step(kFrameTime);
}

void GameWorld::Command(const std::string& line) {
    // The leading 0 supplies the number that a script line starts with; the parsed command runs
    // immediately, without waiting for a frame.
    auto lines = engine::ParseScriptText("0 " + line, "test");
    for (const auto& l : lines)
        engine::ScriptCommands::Instance().Run(l);
}

}  // namespace embers::test
