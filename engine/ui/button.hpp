#pragma once
// A button: a press and release over it, or Enter while it has focus, clicks it. Game code adds click
// listeners; level data may bind clicks to the public operations of components (their reflected
// methods), which run first.
//
//   {"type": "Button", "interactable": true, "transition": "SpriteSwap",
//    "highlightedSprite": "Sprites/UI/button_hover", "pressedSprite": "Sprites/UI/button_pressed",
//    "onClick": [{"target": {"$ref": 4}, "component": "CameraFollow", "method": "SnapToTarget"}]}

#include <functional>
#include <string>
#include <vector>

#include "engine/core/listener_list.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

// A click bound in level data: the reflected method of a component on an object of the same file.
struct ButtonCall {
    Ref<SceneObject> target;
    std::string component;
    std::string method;

    static void Reflect(TypeBuilder<ButtonCall>& t);
};

class Button : public Selectable {
public:
    std::vector<ButtonCall> onClick;

    // Listeners run in the order added, after the bound calls, and may add or remove listeners while
    // they run (ListenerList's rules). Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    // Removes the listeners added by code; calls bound in level data stay.
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners_.Size(); }

    // Clicks the button if it is interactable; logs "ui: click NAME".
    void Press();

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override { Press(); }

    static void Reflect(TypeBuilder<Button>& t);

private:
    ListenerList<> listeners_;
};

}  // namespace engine
