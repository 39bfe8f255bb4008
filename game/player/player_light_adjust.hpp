#pragma once
// Dims the light around the character as health falls: intensity = health / 100.

#include "engine/render/light_2d.hpp"
#include "engine/scene/behaviour.hpp"

namespace engine {
class Light2D;
}

namespace embers {

class PlayerState;

class PlayerLightAdjust : public engine::Behaviour {
protected:
    void Start() override;

private:
    engine::Ref<engine::Light2D> _light;
    PlayerState* _playerState = nullptr;
};

}  // namespace embers
