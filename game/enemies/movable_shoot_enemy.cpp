/*
 * Builds and drives an enemy with six states, whose behaviour lives in the state objects. Each
 * frame steps the machine first and then refreshes the chase flag, so a state sees the flag as the
 * frame before left it. Damage cuts in from outside the states by switching to Hurt or Dead.
 */
#include "game/enemies/movable_shoot_enemy.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/enemies/enemy_fields.hpp"
#include "game/enemies/mse_states.hpp"

namespace embers {

void MovableShootEnemy::Start() {
    // Has to come first: it creates the machine that the next line dereferences.
    StartBase();
    FSMBase<EnemyState>& machine = *GetStateMachine();
    machine.AddState(EnemyState::Idle, std::make_unique<MSEIdleState>(*this));
    machine.AddState(EnemyState::Move, std::make_unique<MSEMoveState>(*this));
    machine.AddState(EnemyState::Arrest, std::make_unique<MSEArrestState>(*this));
    machine.AddState(EnemyState::Attack, std::make_unique<MSEAttackState>(*this));
    machine.AddState(EnemyState::Hurt, std::make_unique<MSEHurtState>(*this));
    machine.AddState(EnemyState::Dead, std::make_unique<MSEDeadState>(*this));
    // Idle is 0, the machine's default key, and so already current once added: this switch calls
    // its Exit before its Enter.
    machine.SwitchState(EnemyState::Idle);
}

void MovableShootEnemy::Update() {
    GetStateMachine()->OnUpdate();
    if (!IsAlive()) return;  // its Dead state has just removed it
    // Sight is needed only to begin a chase. Once IsArrest is set, the zone alone decides, so a
    // player who slips behind the enemy is still chased until leaving the zone.
    if (IsArrest() || CheckIfInRange()) CheckIfArrest();
}

void MovableShootEnemy::CheckHealth() {
    // Damage may come before the start (a falling block on the first frame): there is no machine yet.
    if (!GetStateMachine()) return;
    // A hit while already in Hurt restarts that state. Exactly 0 health counts as dead.
    GetStateMachine()->SwitchState(health <= 0 ? EnemyState::Dead : EnemyState::Hurt);
}

void MovableShootEnemy::Hurt() {
    // Takes no health away: with some left, this only plays through the Hurt state.
    CheckHealth();
}

void MovableShootEnemy::Fire() {
    FireBullet(bullet, shootOffset);
}

void MovableShootEnemy::CheckLevelData(engine::LevelCheck& check) const {
    CheckLinks(check, true, bullet, shootOffset);
}

void MovableShootEnemy::Reflect(engine::TypeBuilder<MovableShootEnemy>& t) {
    ReflectEnemyFields(t);
    t.Field("idleTime", &MovableShootEnemy::idleTime)
        .Field("shootSpeed", &MovableShootEnemy::shootSpeed)
        .Field("shootTime", &MovableShootEnemy::shootTime)
        .Field("shootOffset", &MovableShootEnemy::shootOffset)
        .Field("bullet", &MovableShootEnemy::bullet);
    t.Check(&MovableShootEnemy::CheckLevelData);
    t.Method("Hurt", &MovableShootEnemy::Hurt);
}

}  // namespace embers
