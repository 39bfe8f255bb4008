/*
 * Each state's Execute makes one decision per call: switch the enemy's machine to another state,
 * or let time or movement go on. Idle and Move alternate while the player is unseen, and Attack
 * returns to Arrest or Idle after its shot. IsArrest is asked first in Idle, Move and Arrest, so
 * the chase takes priority over sight and patrol.
 */
#include "game/enemies/mse_states.hpp"

#include "engine/time/time.hpp"
#include "game/enemies/movable_shoot_enemy.hpp"

namespace embers {
namespace {

void Switch(MovableShootEnemy& enemy, EnemyState state) {
    enemy.GetStateMachine()->SwitchState(state);
}

}  // namespace

void MSEIdleState::Enter() {
    timer = 0;
}

void MSEIdleState::Execute() {
    if (enemy.IsArrest()) {
        Switch(enemy, EnemyState::Arrest);
        return;
    }
    bool seen = enemy.CheckIfInRange();
    if (seen && timer >= enemy.shootSpeed) {
        Switch(enemy, EnemyState::Attack);
    } else if (!seen && timer >= enemy.idleTime && enemy.CanPatrol()) {
        // Without the player or its patrol markers the enemy stays where it is.
        Switch(enemy, EnemyState::Move);
    }
    timer += engine::Time::DeltaTime();
}

void MSEIdleState::Exit() {
    timer = 0;
}

void MSEMoveState::Enter() {
    // An aim point already reached is replaced here and the enemy idles once more, so the walk to
    // the new point starts on a later entry.
    if (!enemy.IfMovedToAimPosition()) return;
    enemy.SetAimPosition(enemy.GetNewAimPosition());
    Switch(enemy, EnemyState::Idle);
}

void MSEMoveState::Execute() {
    if (enemy.IsArrest()) {
        Switch(enemy, EnemyState::Arrest);
    } else if (enemy.CheckIfInRange()) {
        Switch(enemy, EnemyState::Attack);
    } else if (enemy.IfMovedToAimPosition()) {
        // The aim point is left as it is; the next Enter finds it reached and draws the new one.
        Switch(enemy, EnemyState::Idle);
    } else {
        enemy.MoveToAimPosition();
    }
}

void MSEArrestState::Enter() {
    timer = 0;
}

void MSEArrestState::Execute() {
    // With shootSpeed 2 the enemy walks for about two seconds, then attacks even if it has not
    // reached the player.
    if (enemy.IsArrest() && timer >= enemy.shootSpeed) {
        Switch(enemy, EnemyState::Attack);
    } else if (enemy.IsArrest()) {
        timer += engine::Time::DeltaTime();
        enemy.MoveToPlayer();
    } else if (enemy.CheckIfInRange()) {
        Switch(enemy, EnemyState::Attack);
    } else {
        Switch(enemy, EnemyState::Idle);
    }
}

void MSEArrestState::Exit() {
    timer = 0;
}

void MSEAttackState::Enter() {
    timer = 0;
}

void MSEAttackState::Execute() {
    // The shot is fired without asking again whether the player is seen. A shootTime of 0 fires on
    // the first Execute.
    if (timer >= enemy.shootTime) {
        enemy.Fire();
        Switch(enemy, enemy.IsArrest() ? EnemyState::Arrest : EnemyState::Idle);
    } else {
        timer += engine::Time::DeltaTime();
    }
}

void MSEAttackState::Exit() {
    timer = 0;
}

void MSEDeadState::Execute() {
    enemy.CleanUp();
}

}  // namespace embers
