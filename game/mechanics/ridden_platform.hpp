#pragma once
// What the lockable and the turning platforms share: while the player stands on top, each physics step
// moves the platform towards its target at `speed` and carries the player by the same world
// displacement; at the target it waits `backTime` and returns to its start at `baskSpeed`, frame by
// frame. Left part-way, it stays, or with `ifBackImmidiately` returns at once. Positions are local to the
// parent when there is one.

#include "engine/core/math.hpp"
#include "game/mechanics/effect_object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace embers {

class RiddenPlatform : public EffectObject {
public:
    float speed = 1.0f;
    bool ifBackImmidiately = false;
    float backTime = 0.5f;
    float baskSpeed = 1.0f;

    bool AtAimPosition() const { return atAimPosition; }
    bool HasPlayer() const { return hasPlayer; }
    engine::Vec3 StartPosition() const { return startPosition; }

protected:
    // Once the level is built: reports speeds that are not above 0.
    void Awake() override;
    // Records where the platform starts, in its own space.
    void Start() override;
    // Every frame: the wait at the target and the returns.
    void Update() override;
    // Each physics step while the player stands on top: the ride towards the target.
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    virtual engine::Vec3 Target() const = 0;
    // A lockable platform does nothing while locked.
    virtual bool Locked() const { return false; }
    // A lockable platform without ifBack stays at its target for good.
    virtual bool ReturnsFromTarget() const { return true; }

    engine::Vec3 Position() const;
    // Moves by at most speed x dt (riding) or baskSpeed x dt (returning) towards the target, ending
    // exactly on it.
    enum class Pace { Ride, Return };
    void MoveToPosition(engine::Vec3 target, Pace pace);

    engine::Vec3 startPosition;
    float timer = 0;
    bool atAimPosition = false;
    bool hasPlayer = false;
    bool hasParent = false;
    engine::Vec3 perMoveDistance;

private:
    OnceWarning badSpeed_;
    OnceWarning badBaskSpeed_;
};

}  // namespace embers
