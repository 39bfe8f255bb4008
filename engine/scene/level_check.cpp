/*
 * Walks each root's subtree, parents before children, and runs the checks that each live
 * component's type declares. A single LevelCheck serves the whole walk, so its count covers every
 * root.
 */
#include "engine/scene/level_check.hpp"

#include "engine/resources/load_report.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

void CheckSubtree(const SceneObject& object, LevelCheck& check) {
    for (const auto& component : object.Components()) {
        const TypeInfo* type = component->Type();
        // A component without type info has no check list to read, and one already marked
        // destroyed can still sit in the list until its memory is released.
        if (!type || !component->IsAlive()) continue;
        // The registry hands components over as the Component* it created.
        for (const LevelDataCheck& run : type->checks)
            run(static_cast<const Component*>(component.get()), check);
    }
    for (const SceneObject* child : object.Children())
        CheckSubtree(*child, check);
}

}  // namespace

void LevelCheck::Problem(const Component& component, const std::string& message) {
    ++problems_;
    ReportLoadProblem(file_, "object '" + component.Owner().Name() + "' " + std::string(component.TypeName()),
                      message);
}

int RunLevelChecks(World& world, const std::string& file) {
    LevelCheck check(world, file);
    for (const SceneObject* root : world.Roots())
        CheckSubtree(*root, check);
    return check.Problems();
}

}  // namespace engine
