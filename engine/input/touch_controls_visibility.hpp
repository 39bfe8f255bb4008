#pragma once
// Put on the root of the on-screen touch controls: they show while the player's last input was a touch
// (always, on a platform with only touch) and hide after a key or a gamepad button, so that they cover
// nothing of the level for a player who does not use them. Hidden, they are transparent and let the
// pointer through (a canvas group on the same object); the first touch shows them.
//
//   {"type": "TouchControlsVisibility"}

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

class TouchControlsVisibility : public Behaviour {
public:
    bool Shown() const { return shown_; }

    static void Reflect(TypeBuilder<TouchControlsVisibility>&) {}

protected:
    // Runs once when first active: shows or hides the controls for the device used so far.
    void Awake() override;
    // Every frame: follows the device used last.
    void Update() override;

private:
    void Show(bool shown);

    bool shown_ = true;
};

}  // namespace engine
