/*
 * Asks the world's own lookup for the name first, and searches below each living root only when
 * that finds nothing.
 */
#include "engine/timeline/scene_lookup.hpp"

#include "engine/scene/world.hpp"

namespace engine {

SceneObject* FindSceneObject(World& world, std::string_view name) {
    if (SceneObject* active = world.Find(name)) return active;
    for (SceneObject* root : world.Roots()) {
        if (!root->IsAlive()) continue;
        if (SceneObject* found = root->FindInChildren(name, true)) return found;
    }
    return nullptr;
}

}  // namespace engine
