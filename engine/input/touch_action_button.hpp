#pragma once
// An on-screen button for the jump or the use action: put on a user-interface object whose graphic
// catches the pointer. Each press of a finger or the mouse is one press of the action, at the moment it
// touches down (a platformer's jump cannot wait for the release).
//
//   {"type": "TouchActionButton", "action": "jump"}

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {

class TouchActionButton : public Component, public PointerHandler {
public:
    // "jump", "use" or "dash".
    std::string action = "jump";
    // The graphic's colour while held, multiplied with its own.
    Color pressedTint{0.75f, 0.75f, 0.75f, 1.0f};

    bool Held() const { return pointers_ > 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    static void Reflect(TypeBuilder<TouchActionButton>& t);

protected:
    // Runs once when first active: checks the action name (an unknown one logs a line and the button
    // does nothing).
    void Awake() override;
    // Runs when the button stops being active and enabled: it lets go.
    void OnDisable() override;

private:
    void ShowHeld(bool held);

    int pointers_ = 0;
    bool valid_ = false;
};

}  // namespace engine
