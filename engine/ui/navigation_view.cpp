/*
 * Decides what cancelling does in a view: a handler set by code comes first, and the cancel button
 * is the fallback.
 */
#include "engine/ui/navigation_view.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"

namespace engine {

bool NavigationView::Cancel() {
    if (cancelHandler_) {
        // A copy: the handler may replace itself or destroy the view.
        std::function<void()> handler = cancelHandler_;
        handler();
        // Reports the cancel as taken whatever the handler did, and touches no member, since the
        // view may be gone.
        return true;
    }
    SceneObject* object = cancelButton.Get();
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    // Press returns nothing and does nothing when the button is not interactable, so the
    // conditions are tested here to give the caller a true answer.
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

void NavigationView::Reflect(TypeBuilder<NavigationView>& t) {
    t.Field("menu", &NavigationView::menu)
        .Field("firstSelected", &NavigationView::firstSelected)
        .Field("cancelButton", &NavigationView::cancelButton);
}

}  // namespace engine
