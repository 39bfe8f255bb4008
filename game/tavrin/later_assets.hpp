#pragma once
// The level check's part of the game (GameDefinition::checkScene): what the game loads by itself while a
// scene plays, loaded for the check so that a broken file shows there and not in play. The start scene
// gets the start menu's panels and the achievement records with their pictures; a level its HUD, death
// and settings panels.

#include <string>

namespace engine {
class World;
}

namespace embers {

void LoadLaterAssets(engine::World& world, const std::string& scene);

}  // namespace embers
