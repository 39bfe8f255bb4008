// The tie between subscriptions and scene objects, kept apart so that the rest of the framework does
// not depend on the scene system.

#include "engine/architecture/subscription.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

Subscription Subscription::UnsubscribeWhenDestroyed(SceneObject& owner) const {
    // A destroyed object runs no more listeners, and must not receive the events either.
    if (!owner.IsAlive()) {
        Unsubscribe();
        return *this;
    }
    // The listener holds its own copy of the handle: this one may be a temporary.
    owner.AddDestroyListener([subscription = *this] { subscription.Unsubscribe(); });
    return *this;
}

}  // namespace engine
