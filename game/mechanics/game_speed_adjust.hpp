#pragma once
// A slow-motion zone: the whole game runs at targetTimeScale while the player is inside it.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace embers {

struct GameTimeScaleChangeEvent;

class GameSpeedAdjust : public engine::Behaviour {
public:
    float targetTimeScale = 0.8f;
    static void Reflect(engine::TypeBuilder<GameSpeedAdjust>& t);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Shared by every zone; each zone subscribes it once, so the line is written once per zone.
    static void LogTimeScale(const GameTimeScaleChangeEvent& e);
};

}  // namespace embers
