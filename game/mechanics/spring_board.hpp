#pragma once
// A spring pad: the player falling into its trigger area leaves it with speedRatio times its falling
// speed, upwards; the pad then stays solid (it can be stood on) until cdTime has passed.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
class BoxCollider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace embers {

class SpringBoard : public engine::Behaviour {
public:
    float speedRatio = 2.0f;
    float cdTime = 1.0f;

    bool Armed() const { return isTrigger; }

    static void Reflect(engine::TypeBuilder<SpringBoard>& t);

protected:
    // Once the level is built: reports a pad without its collider.
    void Awake() override;
    void Start() override;
    // Every frame while solid: the cool-down.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void TurnSolid();

    bool isTrigger = true;
    float timer = 0;
    engine::Ref<engine::BoxCollider> collider;
    OnceWarning noCollider_;
};

}  // namespace embers
