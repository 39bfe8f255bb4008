#pragma once
// A torch: the player lights it by touching it; lit, it heals the player standing beside it once per
// period of its own clock.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {
class Animator;
class Light2D;
}  // namespace engine

namespace embers {

class TorchController : public engine::Behaviour {
public:
    int healthaddeachtime = 0;
    float period = 1;

    bool IsLit() const { return isActivate; }

    static void Reflect(engine::TypeBuilder<TorchController>& t);

protected:
    void Start() override;
    // The heal clock runs from the torch's start, lit or not.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Light2D> _light2D;
    bool isActivate = false;
    bool canAddHealth = false;
    float timer = 0;
};

}  // namespace embers
