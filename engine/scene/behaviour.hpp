#pragma once
// The base of game behaviours: components the engine calls every frame, every physics step and on
// contacts.
//
// Frame order (one call of World::Step):
//   1. input actions are delivered (input hooks);
//   2. each due fixed step of 0.02 s game time: FixedUpdate of started behaviours, then the physics
//      step, then the contact callbacks collected during the step;
//   3. Start of behaviours that have not started yet, then Update of every started behaviour;
//   4. timed routines are resumed;
//   5. real-time delays that are due run;
//   6. the after-update hooks: timeline players move on by the frame's game time (their tracks set
//      animator states, camera shots, objects on or off and fields), then the animators advance;
//   7. LateUpdate;
//   8. deferred destruction (OnDisable, OnDestroy, memory released);
//   9. a pending scene activation (old scene objects destroyed, new ones built, scene-loaded listeners);
//  10. drawing.
// Behaviours run in creation order. A destroyed behaviour, or one whose object is being destroyed, gets
// no further callbacks.

#include <cstdint>
#include <functional>

#include "engine/scene/component.hpp"
#include "engine/time/routine.hpp"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override;

    // Starts a timed routine owned by this behaviour. Its first step runs at once, inside this call;
    // it ends when it returns or when the behaviour is destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Whether Start has run; engine modules deliver per-step callbacks only to started behaviours.
    bool HasStarted() const { return started_; }

    // Before the behaviour's first Update: runs once, in the frame's update phase, while the behaviour
    // is active and enabled.
    virtual void Start() {}
    // Every frame while active and enabled. As with the contact callbacks below, a behaviour that does
    // not override one of these three is called once and then passed over.
    virtual void Update() { Ignore(Callback::Update); }
    // Every fixed physics step while active and enabled (Time::DeltaTime() is the step).
    virtual void FixedUpdate() { Ignore(Callback::FixedUpdate); }
    // Every frame after all Updates and routines.
    virtual void LateUpdate() { Ignore(Callback::LateUpdate); }

    // Contact callbacks, delivered after the physics step to the behaviours of both objects.
    // Trigger areas: a collider starts, keeps (once per physics step) and stops overlapping.
    // A behaviour that does not override one hears that event once: the default notes that it has no
    // handler for it, and the physics world asks it no more (calling a default from an override says
    // the same).
    virtual void OnTriggerEnter(Collider& /*other*/) { Ignore(Callback::TriggerEnter); }
    virtual void OnTriggerStay(Collider& /*other*/) { Ignore(Callback::TriggerStay); }
    virtual void OnTriggerExit(Collider& /*other*/) { Ignore(Callback::TriggerExit); }
    // Solid contacts: the normal points from the other collider towards this object.
    virtual void OnCollisionEnter(const Collision& /*collision*/) { Ignore(Callback::CollisionEnter); }
    virtual void OnCollisionStay(const Collision& /*collision*/) { Ignore(Callback::CollisionStay); }
    virtual void OnCollisionExit(const Collision& /*collision*/) { Ignore(Callback::CollisionExit); }

    // The calls a behaviour may leave to the defaults above.
    enum class Callback : uint8_t {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit,
        Update,
        FixedUpdate,
        LateUpdate
    };
    // False once the behaviour was found to have no handler for the call.
    bool Handles(Callback event) const { return !(ignored_ & Bit(event)); }

private:
    friend class World;
    static uint16_t Bit(Callback event) { return static_cast<uint16_t>(1u << static_cast<unsigned>(event)); }
    void Ignore(Callback event) {
        if (ignored_ & Bit(event)) return;
        ignored_ |= Bit(event);
        ++s_ignoreChanges;
    }
    friend class SceneObject;
    // Counts the calls found to have no handler, of any behaviour: an object's summary of its
    // behaviours' handlers is current while it stays the same.
    inline static uint64_t s_ignoreChanges = 0;
    bool started_ = false;
    uint16_t ignored_ = 0;
};

}  // namespace engine
