#pragma once
// The fixed shooter: stands on its spot looking one way and, unless told otherwise, turns around every
// idleTime seconds; when it sees the player it fires at it at a fixed rhythm, each shot with the sound
// "finalbulletshot". Its sprite art faces right and is mirrored while it faces left.

#include "engine/scene/asset_ref.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/template_asset.hpp"
#include "game/enemies/enemy_base.hpp"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace embers {

class UnmovableShootEnemy : public EnemyBase {
public:
    // Seconds between turns while the player is not seen.
    float idleTime = 0;
    // Seconds the idle timer must reach before an attack on a seen player.
    float shootSpeed = 0;
    // Seconds held in Attack before the shot.
    float shootTime = 0;
    // From the enemy's position to the muzzle, along x in the facing direction.
    float shootOffset = 0;
    // Whether it turns around at the end of each idle period.
    bool ifChangeDir = true;
    bool initDirIsRight = true;
    // The template of each shot.
    engine::AssetRef<engine::TemplateAsset> bullet;

    // Damage lowers health and nothing else.
    void CheckHealth() override {}
    // Turns to the player and fires one bullet at it.
    void Fire();

    // For the level check: its patrol markers (their y bound its sight), the player, the bullet, the muzzle.
    void CheckLevelData(engine::LevelCheck& check) const;

    static void Reflect(engine::TypeBuilder<UnmovableShootEnemy>& t);

protected:
    void Start() override;
    // The machine's step, then the sprite is mirrored exactly while the enemy faces left.
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> spriterender;
};

}  // namespace embers
