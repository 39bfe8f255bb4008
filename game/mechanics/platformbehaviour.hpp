#pragma once
// One of a pair of pulley platforms joined by a rope: while more objects stand on this platform than on
// its partner, nothing blocks it from below and something stands on it, it sinks at `speed` and drags
// the partner up at the partner's speed, each physics step, carrying the riders on both. Each
// platform's "rope" child (pivot at its top) is stretched or shortened so that its top stays put.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class Platformbehaviour : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> adjoinPlatform;
    float speed = 1.0f;

    // Called by the partner as it sinks: rises by one step of this platform's speed.
    void isDragged();

    float Weight() const { return weight; }
    bool IsBlocked() const { return isBlocked; }
    bool IsTreaded() const { return isTreaded; }

    static void Reflect(engine::TypeBuilder<Platformbehaviour>& t);

protected:
    // Once the level is built: reports a platform without a partner, a partner that does not point back,
    // a speed that is not above 0, and a missing rope.
    void Awake() override;
    void Start() override;
    // Each physics step, before physics moves anything: the sink, once.
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    enum class Surface { Bottom = 0, Top = 1 };
    // An object in contact with the top or the bottom surface (side contacts are not recorded). An
    // object touching with several colliders is recorded once; its contacts are counted so that it
    // leaves with the last of them.
    struct ContactRecord {
        int objectId;
        engine::Ref<engine::SceneObject> object;
        Surface surface;
        int contacts;
    };

    Platformbehaviour* Partner();
    // Moves the platform, its rope and the riders on top by `distance` along y.
    void Move(float distance);
    void CompensateRope(engine::Vec3 moveDistance);
    void Recount();
    ContactRecord* Record(int objectId);

    bool isBlocked = false;
    bool isTreaded = false;
    float weight = 1.0f;
    std::vector<ContactRecord> ContactingObject;
    engine::Ref<engine::SceneObject> rope_;
    // The rope's length as the moves add up, which may fall below 0 while the drawn rope stays at 0.
    float ropeLength_ = 0;
    OnceWarning noPartner_;
    OnceWarning badSpeed_;
};

}  // namespace embers
