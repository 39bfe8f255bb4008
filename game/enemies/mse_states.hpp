#pragma once
// The six states of the patrolling shooter. A state with a timer zeroes it on Enter and on Exit.

#include "game/enemies/fsm_base.hpp"

namespace embers {

class MovableShootEnemy;

// Waits between patrol legs; attacks a seen player once the timer reaches shootSpeed.
class MSEIdleState : public IFSMState {
public:
    explicit MSEIdleState(MovableShootEnemy& enemy_) : enemy(enemy_) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    MovableShootEnemy& enemy;
    float timer = 0;
};

// Walks to the aim point; arriving (or starting there) it draws the next one and idles.
class MSEMoveState : public IFSMState {
public:
    explicit MSEMoveState(MovableShootEnemy& enemy_) : enemy(enemy_) {}
    void Enter() override;
    void Execute() override;
    void Exit() override {}

private:
    MovableShootEnemy& enemy;
};

// Walks after the player for shootSpeed seconds, then attacks.
class MSEArrestState : public IFSMState {
public:
    explicit MSEArrestState(MovableShootEnemy& enemy_) : enemy(enemy_) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    MovableShootEnemy& enemy;
    float timer = 0;
};

// Holds still for shootTime seconds, fires, and goes back to chasing or idling.
class MSEAttackState : public IFSMState {
public:
    explicit MSEAttackState(MovableShootEnemy& enemy_) : enemy(enemy_) {}
    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    float timer = 0;
    MovableShootEnemy& enemy;
};

// Frozen until a later hit ends it.
class MSEHurtState : public IFSMState {
public:
    explicit MSEHurtState(MovableShootEnemy& enemy_) : enemy(enemy_) {}
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}

private:
    [[maybe_unused]] MovableShootEnemy& enemy;
};

// Removes the enemy and its patrol markers on its first frame.
class MSEDeadState : public IFSMState {
public:
    explicit MSEDeadState(MovableShootEnemy& enemy_) : enemy(enemy_) {}
    void Enter() override {}
    void Execute() override;
    void Exit() override {}

private:
    MovableShootEnemy& enemy;
};

}  // namespace embers
