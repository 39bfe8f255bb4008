/*
 * Supplies the senses, movement and aiming that the concrete enemies' states call on. StartBase
 * has to run first: it creates the machine, looks up the player and sorts the markers, and the
 * range tests rely on that sorting by reading marker 1 as the low bound and marker 2 as the high
 * one. Code that needs the player or a marker passes through a Has... test or a null check, which
 * keeps an incomplete level running.
 */
#include "game/enemies/enemy_base.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/tavrin/objects/object_pool.hpp"

namespace embers {
namespace {

// Markers placed the wrong way round exchange one coordinate, each keeping the other two.
void OrderMarkers(RangeMarker& first, RangeMarker& second) {
    engine::Vec3 a = first.Position();
    engine::Vec3 b = second.Position();
    // Each axis is sorted on its own, so any two opposite corners will do: (5, 1) and (2, 4)
    // become (2, 1) and (5, 4). Equal values also pass the test, but swapping them changes
    // nothing.
    if (std::max(a.x, b.x) == a.x) std::swap(a.x, b.x);
    if (std::max(a.y, b.y) == a.y) std::swap(a.y, b.y);
    first.Owner().SetPosition(a);
    second.Owner().SetPosition(b);
}

}  // namespace

EnemyBase::EnemyBase() = default;
EnemyBase::~EnemyBase() = default;

void EnemyBase::StartBase() {
    health = maxHealth;
    engine::Vec3 here = Owner().Position();
    aimPosition = here.XY();
    isArrest = false;
    orientation = 1;
    stateMachine = std::make_unique<FSMBase<EnemyState>>(Owner().Name());
    player = Owner().GetWorld().Find("Player");
    // Has to follow the Find above, or it would report a player that is there as missing.
    HasPlayerAndPatrol();  // reports at once what is missing
    // A pair is sorted only when complete, since OrderMarkers reads and moves both markers.
    if (moveRangePoint1 && moveRangePoint2) OrderMarkers(*moveRangePoint1, *moveRangePoint2);
    if (arrestRangePoint1 && arrestRangePoint2) OrderMarkers(*arrestRangePoint1, *arrestRangePoint2);
}

void EnemyBase::WarnMissing(Missing what, const std::string& text) const {
    // One bit per kind: ArrestMarker has the value 2 and so uses bit 4. The mask is mutable
    // because the const tests report through here, often every frame.
    unsigned bit = 1u << static_cast<unsigned>(what);
    if (warned_ & bit) return;
    warned_ |= bit;
    engine::log::Warning(Owner().Name() + "：" + text);
}

bool EnemyBase::HasPlayerAndPatrol() const {
    bool markers = moveRangePoint1 && moveRangePoint2;
    if (!markers) {
        WarnMissing(Missing::PatrolMarker,
                    "缺少巡逻范围标记（moveRangePoint1、moveRangePoint2），敌人停在原地，不会发现玩家");
    }
    // HasPlayer stands on the left so that it runs, and warns, even when the markers are missing
    // too.
    return HasPlayer() && markers;
}

bool EnemyBase::HasPlayer() const {
    if (!player) WarnMissing(Missing::Player, "找不到名为Player的对象，敌人停在原地，不会发现玩家");
    return static_cast<bool>(player);
}

bool EnemyBase::HasArrestZone() const {
    if (arrestRangePoint1 && arrestRangePoint2) return true;
    WarnMissing(Missing::ArrestMarker,
                "缺少追捕范围标记（arrestRangePoint1、arrestRangePoint2），敌人不会追捕玩家");
    return false;
}

void EnemyBase::TakeDamage(int amount) {
    health -= amount;
    CheckHealth();
}

void EnemyBase::SetAimPosition(engine::Vec2 target) {
    aimPosition = target;
    SetOrientation(target);
}

bool EnemyBase::IfMovedToAimPosition() const {
    return (Owner().Position().XY() - aimPosition).Magnitude() < 0.1f;
}

void EnemyBase::MoveToAimPosition() {
    MoveT0Postion(aimPosition);
}

void EnemyBase::MoveToPlayer() {
    if (!HasPlayer()) return;
    MoveT0Postion({player->Position().x, Owner().Position().y});
}

void EnemyBase::MoveT0Postion(engine::Vec2 target) {
    engine::Vec2 here = Owner().Position().XY();
    engine::Vec2 toTarget = target - here;
    float distance = toTarget.Magnitude();
    float step = speed * engine::Time::DeltaTime();
    // Landing on the target keeps a long frame from overshooting and swinging back. Otherwise the
    // offset is cut to the step: for an offset of (3, 4), distance 5 and step 0.5, the move is
    // (0.3, 0.4). The test for 0 keeps the division away from a zero distance.
    engine::Vec2 next = distance == 0 || distance <= step ? target : here + toTarget / distance * step;
    Owner().SetPosition({next.x, next.y, 0});
}

engine::Vec2 EnemyBase::GetNewAimPosition() const {
    engine::Vec2 here = Owner().Position().XY();
    // Its own position is a goal already reached, so an enemy without its references stays put.
    if (!HasPlayerAndPatrol()) return here;
    return {engine::Random::Range(moveRangePoint1->Position().x, moveRangePoint2->Position().x), here.y};
}

// Pass a real bool: an int argument picks the overload that stores the facing directly. Without a
// player the facing is left as it was.
void EnemyBase::SetOrientation(bool isPlayer) {
    if (!isPlayer) {
        SetOrientation(aimPosition);
        return;
    }
    if (engine::SceneObject* target = player.Get()) SetOrientation(target->Position().XY());
}

void EnemyBase::SetOrientation(engine::Vec2 target) {
    orientation = target.x - Owner().Position().x > 0 ? 1 : -1;
}

bool EnemyBase::CheckIfInRange() {
    if (!HasPlayerAndPatrol()) return false;
    engine::Vec3 target = player->Position();
    engine::Vec3 here = Owner().Position();
    float dx = target.x - here.x;
    int side = dx >= 0 ? 1 : -1;
    // With the enemy at x 4 facing left, range 5 and the player at x 0, dx is -4 and side -1, so
    // the player is seen; facing right, the same player is not. Both y tests need the markers in
    // sorted order.
    return side == orientation && std::abs(dx) < range && moveRangePoint1->Position().y < target.y &&
           target.y < moveRangePoint2->Position().y;
}

void EnemyBase::CheckIfArrest() {
    engine::SceneObject* target = player.Get();
    if (!target || !HasArrestZone()) {
        // Cleared rather than kept, so that a chase ends when the player is gone.
        isArrest = false;
        return;
    }
    engine::Vec3 p = target->Position();
    engine::Vec3 low = arrestRangePoint1->Position();
    engine::Vec3 high = arrestRangePoint2->Position();
    isArrest = low.x < p.x && p.x < high.x && low.y < p.y && p.y < high.y;
}

float EnemyBase::GetRotateDirectionToPlayer(float offset) const {
    engine::SceneObject* target = player.Get();
    if (!target) return 0;
    engine::Vec3 here = Owner().Position();
    engine::Vec2 muzzle{here.x + static_cast<float>(orientation) * offset, here.y};
    engine::Vec2 v = target->Position().XY() - muzzle;
    float length = v.Magnitude();
    // On the muzzle there is no direction, and the division below would have nothing to divide by.
    if (length < 1e-15f) return 0;
    // The clamp matters because rounding can push the quotient just past 1, where acos gives NaN.
    // acos covers only 0 to 180 degrees, so the sign of y picks the half: an offset of (-1, -1)
    // gives 135 and returns -135.
    float angle = std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * engine::kRadToDeg;
    return v.y < 0 ? -angle : angle;
}

void EnemyBase::FireBullet(const engine::AssetRef<engine::TemplateAsset>& bullet, float shootOffset) {
    if (!HasPlayer()) return;
    // Turning comes first because the muzzle position and the angle below both use the new facing.
    SetOrientation(true);
    engine::Vec3 spawn =
        Owner().Position() + engine::Vec3(shootOffset * static_cast<float>(orientation), 0, 0);
    // The engine turns objects by degrees about z, so the enemy's own turn and the aim simply add up.
    float rotation = Owner().Rotation() + GetRotateDirectionToPlayer(shootOffset);
    if (!bullet) {
        WarnMissing(Missing::Bullet, "没有子弹模板（bullet），不会射出子弹");
        return;
    }
    Tavrin::Objects::ObjectPool::Instantiate(bullet.asset, spawn, rotation);
}

void EnemyBase::CleanUp() {
    engine::World& world = Owner().GetWorld();
    world.Destroy(moveRangePoint1.Get());
    world.Destroy(moveRangePoint2.Get());
    world.Destroy(&Owner());
}

void EnemyBase::OnDestroy() {
    CleanUp();
}

}  // namespace embers
