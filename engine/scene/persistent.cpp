/*
 * Settles in Awake whether its object is kept or leaves, by comparing its name with the roots
 * already kept.
 */
#include "engine/scene/persistent.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

void Persistent::Awake() {
    SceneObject& self = Owner();
    World& world = self.GetWorld();
    if (unique) {
        for (SceneObject* root : world.Roots()) {
            // This object is not marked as kept until after the loop, and a rejected copy returns
            // before that line.
            if (root != &self && root->IsAlive() && root->SurvivesSceneLoad() &&
                root->Name() == self.Name()) {
                world.Destroy(&self);
                return;
            }
        }
    }
    self.DontDestroyOnLoad();
}

void RegisterCoreTypes() {
    TypeRegistry::Instance().Module("Engine.Scene").Register<Persistent>("Persistent");
}

void Persistent::Reflect(TypeBuilder<Persistent>& t) {
    t.Field("unique", &Persistent::unique);
}

}  // namespace engine
