/*
 * Enters the enemy components in the type registry under the module "Embers". The name strings are
 * independent of the C++ class names, so renaming a class does not change the name it is
 * registered under.
 */
#include "game/enemies/enemy_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/enemies/bullet.hpp"
#include "game/enemies/enemy_presenter.hpp"
#include "game/enemies/enemy_remains.hpp"
#include "game/enemies/movable_shoot_enemy.hpp"
#include "game/enemies/range_marker.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/tavrin/objects/object_pool.hpp"

namespace embers {

void RegisterEnemyTypes() {
    auto registry = engine::TypeRegistry::Instance().Module("Embers");
    registry.Register<Tavrin::Objects::ObjectPool>("ObjectPool");
    registry.Register<RangeMarker>("RangeMarker");
    // Only concrete enemies are entered: EnemyBase has a pure virtual CheckHealth and cannot be
    // created.
    registry.Register<MovableShootEnemy>("MovableShootEnemy");
    registry.Register<UnmovableShootEnemy>("UnmovableShootEnemy");
    registry.Register<Bullet>("Bullet");
    registry.Register<EnemyPresenter>("EnemyPresenter");
    registry.Register<EnemyRemains>("EnemyRemains");
}

}  // namespace embers
