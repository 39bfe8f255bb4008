#pragma once
// What both shooting enemies share: health and damage intake, a state machine keyed by EnemyState, a
// patrol range and an optional chase ("arrest") zone given by marker objects, an aim point to walk to,
// a facing, movement, the sight and chase-zone tests, and the aiming angle from the muzzle to the player.
// It has no frame step of its own: each concrete enemy runs StartBase first in its Start, registers its
// states and drives the machine every frame.
//
// Level data may lack what an enemy needs. Each missing reference is reported once, naming the enemy,
// and the enemy carries on without it: without the player or a patrol marker it stays where it is and
// never sees the player; without an arrest marker it never gives chase; without a bullet template it
// aims but fires nothing.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/template_asset.hpp"
#include "game/enemies/enemy_state.hpp"
#include "game/enemies/fsm_base.hpp"
#include "game/enemies/range_marker.hpp"

namespace engine {
class LevelCheck;
}

namespace embers {

class EnemyBase : public engine::Behaviour {
public:
    EnemyBase();
    ~EnemyBase() override;

    int maxHealth = 0;
    // Carried in level data; a shot's damage is its bullet's own.
    int damage = 0;
    // Sight distance along x.
    float range = 0;
    // Their x bound the patrol, their y the height band in which the enemy sees. After the start
    // marker 1 holds the smaller x and the smaller y.
    engine::Ref<RangeMarker> moveRangePoint1;
    engine::Ref<RangeMarker> moveRangePoint2;
    // World units per second.
    float speed = 0;
    // Opposite corners of the chase zone; after the start marker 1 is the lower-left one.
    engine::Ref<RangeMarker> arrestRangePoint1;
    engine::Ref<RangeMarker> arrestRangePoint2;

    // Null before the start.
    FSMBase<EnemyState>* GetStateMachine() const { return stateMachine.get(); }
    bool IsArrest() const { return isArrest; }
    int GetHealth() const { return health; }
    // The facing, +1 right or -1 left (the property Orientation).
    int GetOrientation() const { return orientation; }
    void SetOrientation(int value) { orientation = value; }

    // What the current health means; each enemy decides.
    virtual void CheckHealth() = 0;
    // Lowers health (no clamping either way), then CheckHealth.
    void TakeDamage(int damage);

    // Stores the point and faces it.
    void SetAimPosition(engine::Vec2 aimPosition);
    // Closer than 0.1 to the aim point, in the plane.
    bool IfMovedToAimPosition() const;
    void MoveToAimPosition();
    // Walks toward the player's x, keeping its own y.
    void MoveToPlayer();
    // A point in the patrol range at the enemy's own height; x uniform over both ends included.
    engine::Vec2 GetNewAimPosition() const;
    // Faces the player (true) or the aim point (false).
    void SetOrientation(bool isPlayer);
    // +1 when the point lies right of the enemy, else -1 (equal x turns it left). Stores nothing.
    void SetOrientation(engine::Vec2 aimPosition);
    // The player on the facing side (its own x counts as right), nearer than `range` along x, strictly
    // inside the patrol markers' height band.
    bool CheckIfInRange();
    // Sets IsArrest: the player strictly inside the chase zone.
    void CheckIfArrest();
    // Degrees from +x to the player as seen from the muzzle (`offset` ahead along the facing); 0 when
    // the player stands on the muzzle.
    float GetRotateDirectionToPlayer(float offset) const;

    // Destroys the two patrol marker components (not their objects), then the enemy's object. Runs when
    // the enemy's object is destroyed and from the patrolling shooter's Dead state; running it again is
    // harmless.
    void CleanUp();

protected:
    // The base start sequence: health, aim point, facing, the machine, the player, the markers ordered.
    void StartBase();
    // Toward the point by at most speed x the frame's game time, landing on it when that is closer; z
    // becomes 0.
    void MoveT0Postion(engine::Vec2 position);
    // The shot both shooters fire: turn to the player, spawn the bullet at the muzzle aimed at it.
    void FireBullet(const engine::AssetRef<engine::TemplateAsset>& bullet, float shootOffset);

    // Whether the player (and both patrol markers) are there; a missing one is reported once.
    bool HasPlayer() const;
    bool HasPlayerAndPatrol() const;
    // Whether both arrest markers are there; a missing one is reported once.
    bool HasArrestZone() const;
    // Reports a missing reference once per enemy and kind.
    enum class Missing { Player, PatrolMarker, ArrestMarker, Bullet, Sprite };
    void WarnMissing(Missing what, const std::string& text) const;

    void OnDestroy() override;

    // The level check of what every enemy links to: markers (the arrest ones when `chases`), the player,
    // the bullet template and where it leaves the muzzle.
    void CheckLinks(engine::LevelCheck& check, bool chases,
                    const engine::AssetRef<engine::TemplateAsset>& bullet, float shootOffset) const;

    int health = 0;

private:
    std::unique_ptr<FSMBase<EnemyState>> stateMachine;
    engine::Ref<engine::SceneObject> player;
    engine::Vec2 aimPosition;
    int orientation = 1;
    bool isArrest = false;
    mutable unsigned warned_ = 0;
};

}  // namespace embers
