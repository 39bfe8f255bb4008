#pragma once
// The four states of the fixed shooter. A state with a timer zeroes it on Enter and on Exit.

#include "game/enemies/fsm_base.hpp"

namespace embers {

class UnmovableShootEnemy;

// Looks one way; turns around after idleTime unseen seconds; attacks a seen player once the timer,
// which counts from the last turn or shot, reaches shootSpeed.
class USEIdleState : public IFSMState {
public:
    explicit USEIdleState(UnmovableShootEnemy& enemy_) : enemy(enemy_) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    UnmovableShootEnemy& enemy;
    float timer = 0;
};

// Holds for shootTime seconds, then fires with the shot sound and goes back to Idle.
class USEAttackState : public IFSMState {
public:
    explicit USEAttackState(UnmovableShootEnemy& enemy_) : enemy(enemy_) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    float timer = 0;
    UnmovableShootEnemy& enemy;
};

// Registered, never entered by the enemy's own code.
class USEHurtState : public IFSMState {
public:
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}
};

class USEDeadState : public IFSMState {
public:
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}
};

}  // namespace embers
