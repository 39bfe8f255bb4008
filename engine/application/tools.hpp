#pragma once
// The command-line tools of the application, each run instead of the game (the Tiled project file is
// written by engine/tilemap/tiled_project.hpp).

#include <filesystem>
#include <string>

namespace engine {
class World;
struct GameDefinition;
}  // namespace engine

namespace engine::application {

// `--check-scene NAME`: loads the scene headless, runs two frames, then loads in full what the scene and
// the game go on to use (engine/application/asset_check.hpp); reports every problem; returns the
// process status (1 if there was any problem).
int CheckScene(const std::string& sceneName, const GameDefinition& game);
// `--gallery DIR`: one screenshot per shipped scene.
int WriteGallery(World& world, const std::filesystem::path& folder);

}  // namespace engine::application
