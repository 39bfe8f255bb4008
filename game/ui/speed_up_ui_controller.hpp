#pragma once
// The HUD's dash button: shown and pressable only while the game-time factor is not 1; a press sends
// the dash command.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace embers {

class SpeedUpUIController : public engine::Behaviour {
protected:
    void Start() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
};

}  // namespace embers
