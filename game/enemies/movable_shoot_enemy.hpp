#pragma once
// The patrolling shooter: walks back and forth inside its patrol range, stops and shoots when it sees
// the player, and while the player is inside its chase zone walks after the player horizontally,
// stopping to shoot at a fixed rhythm. Its code shows nothing and plays no sound; its presenter shows
// its state and facing.

#include "engine/scene/asset_ref.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/template_asset.hpp"
#include "game/enemies/enemy_base.hpp"

namespace embers {

class MovableShootEnemy : public EnemyBase {
public:
    // Seconds between patrol legs while the player is not seen.
    float idleTime = 0;
    // Seconds of lead-in before an attack: the wait in Idle while the player is seen, and the length of
    // each chase leg.
    float shootSpeed = 0;
    // Seconds held still in Attack before the shot.
    float shootTime = 0;
    // From the enemy's position to the muzzle, along x in the facing direction.
    float shootOffset = 0;
    // The template of each shot.
    engine::AssetRef<engine::TemplateAsset> bullet;

    // Dead at 0 or less, else Hurt.
    void CheckHealth() override;
    void Hurt();
    // Turns to the player and fires one bullet at it.
    void Fire();
    // Whether it has what patrolling and sight need (the player and both patrol markers).
    bool CanPatrol() const { return HasPlayerAndPatrol(); }

    // For the level check: its markers (the chase zone's too), the player, the bullet, the muzzle.
    void CheckLevelData(engine::LevelCheck& check) const;

    static void Reflect(engine::TypeBuilder<MovableShootEnemy>& t);

protected:
    void Start() override;
    // The machine's step, then the chase zone is refreshed while chasing or seeing the player.
    void Update() override;
};

}  // namespace embers
