#pragma once
// Engine-internal: finding what a timeline names in the scene that plays it.

#include <string_view>

namespace engine {

class SceneObject;
class World;

// The first active scene object with the name, depth first over the roots; failing that the first
// inactive one (an activation track's target is often off until its clip starts).
SceneObject* FindSceneObject(World& world, std::string_view name);

}  // namespace engine
