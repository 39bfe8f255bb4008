#pragma once
// The HUD's dash button: shown and pressable only while the game-time factor is not 1; a press sends
// the dash command.

#include "engine/scene/behaviour.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace embers {

class SpeedUpUIController : public engine::Behaviour {
protected:
    void Start() override;

private:
    engine::Button* _button = nullptr;
    engine::Image* _image = nullptr;
};

}  // namespace embers
