#pragma once
// The level check's second look: what a scene uses but loads only later, while it plays. Loading the
// scene reads its fields (sprites, clips' headers, templates); this loads in full what the built objects
// and the game go on to use: every tile picture of the tile maps, every font of the texts (with every
// character they show), every sound of the audio sources decoded, and what the game says it loads
// later for the scene (its panels and records). Each problem is logged naming the file, as a warning or
// an error, or goes to the current load report.

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace engine::application {

// `gameAssets` is the game's part (GameDefinition::checkScene); it may be empty.
void CheckLaterAssets(World& world, const std::string& sceneName,
                      const std::function<void(World&, const std::string&)>& gameAssets);

}  // namespace engine::application
