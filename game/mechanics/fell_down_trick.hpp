#pragma once
// A block hanging in the air: anything passing through the detection area detectHeight below it lets it
// drop; it hurts the player it lands on by damageValue and vanishes at its first collision with anything
// else.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
class BoxCollider;
class Rigidbody2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace embers {

class FellDownTrick : public engine::Behaviour {
public:
    float detectHeight = 3.0f;
    int damageValue = 10;

    bool Falling() const { return falling_; }

    static void Reflect(engine::TypeBuilder<FellDownTrick>& t);

protected:
    // Once the level is built: reports a block without a collider, or whose detection area is not
    // detectHeight straight below it.
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    bool falling_ = false;
    OnceWarning noCollider_;
    OnceWarning misplacedArea_;
};

}  // namespace embers
