// Scripted clicks and slider drags of the UI system: real pointer input at a widget's position, so a
// covered or disabled widget behaves as it would for a player.

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {
// Differs from the mouse's -1 and from finger ids, which start at zero, so scripted presses don't
// disturb a real pointer's state or cause hovering.
constexpr int kScriptPointer = -2;
}

// Searches from the last drawn element back, so among widgets of the same name the one in front is
// found.
SceneObject* UiSystem::FindTopMost(std::string_view name) const {
    std::vector<UiElement> elements = Snapshot();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->object->Name() == name && it->object->ActiveInHierarchy()) return it->object;
    }
    return nullptr;
}

// True means that a shown widget was found and its click queued, not that it reacted. The press is
// handled at the next ProcessInput and goes to whatever is in front at that point.
bool UiSystem::Click(std::string_view name) {
    std::vector<UiElement> elements = Snapshot();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->object->Name() != name) continue;
        Vec2 centre{it->screenRect.x + it->screenRect.w / 2, it->screenRect.y + it->screenRect.h / 2};
        PointerDown(kScriptPointer, centre);
        PointerUp(kScriptPointer, centre);
        return true;
    }
    log::Error("ui: click: no widget named \"" + std::string(name) + "\" is shown");
    return false;
}

bool UiSystem::DragSlider(std::string_view name, float value) {
    SceneObject* object = FindTopMost(name);
    Slider* slider = object ? object->GetComponent<Slider>() : nullptr;
    Canvas* canvas = object ? CanvasOf(*object) : nullptr;
    if (!slider || !canvas) {
        log::Error("ui: slider: no slider named \"" + std::string(name) + "\" is shown");
        return false;
    }
    // The press lands where the current value sits, so it grabs the handle there or, with no
    // handle, sets about the same value again.
    Vec2 from = canvas->ToScreen(slider->PointForValue(slider->Value()));
    // PointForValue clamps, so a value outside the range drags to the nearer end.
    Vec2 to = canvas->ToScreen(slider->PointForValue(value));
    PointerDown(kScriptPointer, from);
    PointerMove(kScriptPointer, to);
    PointerUp(kScriptPointer, to);
    return true;
}

}  // namespace engine
