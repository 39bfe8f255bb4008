#pragma once
// The character's vitals: health drains at a fixed interval of game time, damage becomes health loss,
// firewood heals, and the death reaction (animation, sound, save) runs when health is gone.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {
class Animator;
}

namespace embers {

class PlayerState;
class AchievementAppModel;

class Charactor : public engine::Behaviour {
public:
    float NormalHealthDecreaseTime = 0;
    // Carried per object; no choice of difficulty reads them.
    float MiddleHealthDecreaseTime = 0;
    float HardHealthDecreaseTime = 0;
    int HealthDecreaseEachTime = 0;
    // Game time since the last drain; starts from the value stored with the object.
    float timer = 0;

    // Pushes the death panel; the death animation calls it when it has played.
    void PushDeadPanel();

    static void Reflect(engine::TypeBuilder<Charactor>& t);

protected:
    void Start() override;
    // The drain, until the character is dead.
    void Update() override;

private:
    void OnHealthChanged();
    void OnCollect(const std::string& itemname);

    PlayerState* _playermodel = nullptr;
    AchievementAppModel* _achievementmodel = nullptr;
    float healthDecreaseTime = 0;
    // The death reaction has run: the drain stops, and nothing is played or saved again.
    bool _dead = false;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace embers
