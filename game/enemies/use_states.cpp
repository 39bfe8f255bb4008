#include "game/enemies/use_states.hpp"

#include "engine/time/time.hpp"
#include "game/enemies/unmovable_shoot_enemy.hpp"
#include "game/tavrin/audio_manager.hpp"

namespace embers {

void USEIdleState::Enter() {
    timer = 0;
}

void USEIdleState::Execute() {
    if (enemy.CheckIfInRange()) {
        if (timer >= enemy.shootSpeed) enemy.GetStateMachine()->SwitchState(EnemyState::Attack);
    } else if (timer >= enemy.idleTime) {
        if (enemy.ifChangeDir) enemy.SetOrientation(-enemy.GetOrientation());
        // Switching to itself restarts the state: its Exit and Enter zero the timer.
        enemy.GetStateMachine()->SwitchState(EnemyState::Idle);
    }
    timer += engine::Time::DeltaTime();
}

void USEIdleState::Exit() {
    timer = 0;
}

void USEAttackState::Enter() {
    timer = 0;
}

void USEAttackState::Execute() {
    if (timer >= enemy.shootTime) {
        enemy.Fire();
        // Every shot starts the sound again, also while another shooter's shot still plays.
        Tavrin::AudioManager::PlayAudio("finalbulletshot", false);
        enemy.GetStateMachine()->SwitchState(EnemyState::Idle);
    } else {
        timer += engine::Time::DeltaTime();
    }
}

void USEAttackState::Exit() {
    timer = 0;
}

}  // namespace embers
