#pragma once
// A platform swinging up and down around its start: one crossing from bound to bound takes period seconds
// of game time. A player standing on it moves with it by exactly its displacement, in the same frame.

#include "engine/core/math.hpp"
#include "engine/scene/object.hpp"
#include "game/mechanics/effect_object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class UpDownTrick : public EffectObject {
public:
    float period = 1.0f;
    float upDistance = 1.0f;
    float downDistance = 1.0f;
    bool isActive = true;

    // Stops the platform where it is, or restarts it in the same direction.
    void TakeEffect() override { isActive = !isActive; }
    engine::Vec3 StartPosition() const { return startPosition; }

    static void Reflect(engine::TypeBuilder<UpDownTrick>& t);

protected:
    // Once the level is built: reports a period that is not above 0.
    void Awake() override;
    void Start() override;
    void Update() override;
    // Each physics step: whether the player stands on the top surface.
    void OnCollisionEnter(const engine::Collision& collision) override { NoteRider(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { NoteRider(collision); }
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void NoteRider(const engine::Collision& collision);

    bool status = false;  // true: moving down
    engine::Vec3 perDestination;
    engine::Vec3 startPosition;
    // The player standing on top, as the latest physics step found it.
    engine::Ref<engine::SceneObject> rider_;
    OnceWarning badPeriod_;
};

}  // namespace embers
