/*
 * Adds up frame times and destroys the whole object, not just this component, once they reach
 * lifeTime.
 */
#include "game/enemies/enemy_remains.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace embers {

void EnemyRemains::Update() {
    timer += engine::Time::DeltaTime();
    if (timer >= lifeTime) Owner().GetWorld().Destroy(&Owner());
}

void EnemyRemains::Reflect(engine::TypeBuilder<EnemyRemains>& t) {
    t.Field("lifeTime", &EnemyRemains::lifeTime);
}

}  // namespace embers
