#pragma once
// How the keyboard and the gamepad act on a view (a child of a canvas, such as a panel) while it is the
// top-most view that takes input. Put on the view's root:
//
//   {"type": "NavigationView", "menu": true, "firstSelected": {"$ref": 3}, "cancelButton": {"$ref": 7}}
//
// A menu takes the keys: the arrows, WASD and the d-pad move the focus, Enter, Space and the south
// button click the focused widget (the start button too), and the game hears no jump or use press from
// them. A view that is not a menu (a HUD over a level) leaves those keys to the game. Escape and the
// start button cancel in a view that is not a menu, Escape and the east button in a menu. Cancelling
// runs the handler that code set, or else clicks `cancelButton`; a view with neither ignores it.
//
// A view without this component is a menu when the focus can reach one of its widgets, and ignores
// cancelling.

#include <functional>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

class NavigationView : public Component {
public:
    bool menu = true;
    // Focused when the view comes on top for the first time; its first reachable widget when not given.
    Ref<SceneObject> firstSelected;
    // Clicked on cancel, when no handler is set.
    Ref<SceneObject> cancelButton;

    // Runs on cancel instead of clicking the cancel button (a view that asks a question first). An
    // empty handler goes back to the button.
    void SetCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }
    // What cancelling does now; false when nothing took it.
    bool Cancel();

    static void Reflect(TypeBuilder<NavigationView>& t);

private:
    std::function<void()> cancelHandler_;
};

}  // namespace engine
