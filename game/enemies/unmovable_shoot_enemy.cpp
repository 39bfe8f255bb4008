/*
 * Builds the enemy's state machine, runs it once per update and turns the sprite to match the
 * result. The states decide when to turn and when to shoot; they call back into Fire and the
 * orientation setter, while this class holds the tuning values they read.
 */
#include "game/enemies/unmovable_shoot_enemy.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/enemies/enemy_fields.hpp"
#include "game/enemies/use_states.hpp"

namespace embers {

void UnmovableShootEnemy::Start() {
    StartBase();
    spriterender = Owner().GetComponentInChildren<engine::SpriteRenderer>();
    // A missing sprite is only reported: the enemy still runs, and Update skips the mirroring.
    if (!spriterender) WarnMissing(Missing::Sprite, "没有精灵（SpriteRenderer），看不出它朝向哪边");
    FSMBase<EnemyState>& machine = *GetStateMachine();
    machine.AddState(EnemyState::Idle, std::make_unique<USEIdleState>(*this));
    machine.AddState(EnemyState::Attack, std::make_unique<USEAttackState>(*this));
    machine.AddState(EnemyState::Hurt, std::make_unique<USEHurtState>());
    machine.AddState(EnemyState::Dead, std::make_unique<USEDeadState>());
    // The states are added before this switch, so that Idle is there to be entered.
    machine.SwitchState(EnemyState::Idle);
    // Orientation is 1 for right and -1 for left, which lets the idle state turn the enemy by
    // negating it.
    SetOrientation(initDirIsRight ? 1 : -1);
}

void UnmovableShootEnemy::Update() {
    GetStateMachine()->OnUpdate();
    // Done after the machine's step, so a turn made in this update shows at once.
    if (engine::SpriteRenderer* sprite = spriterender.Get()) sprite->flipX = GetOrientation() != 1;
}

void UnmovableShootEnemy::Fire() {
    FireBullet(bullet, shootOffset);
}

void UnmovableShootEnemy::CheckLevelData(engine::LevelCheck& check) const {
    CheckLinks(check, false, bullet, shootOffset);
}

void UnmovableShootEnemy::Reflect(engine::TypeBuilder<UnmovableShootEnemy>& t) {
    ReflectEnemyFields(t);
    t.Field("idleTime", &UnmovableShootEnemy::idleTime)
        .Field("shootSpeed", &UnmovableShootEnemy::shootSpeed)
        .Field("shootTime", &UnmovableShootEnemy::shootTime)
        .Field("shootOffset", &UnmovableShootEnemy::shootOffset)
        .Field("ifChangeDir", &UnmovableShootEnemy::ifChangeDir)
        .Field("initDirIsRight", &UnmovableShootEnemy::initDirIsRight)
        .Field("bullet", &UnmovableShootEnemy::bullet);
    t.Check(&UnmovableShootEnemy::CheckLevelData);
}

}  // namespace embers
