/*
 * Looks up a named descendant of a panel's view through one shared helper,
 * GetOrAddComponentInChildren, and either returns the widget or attaches a click listener to it. A
 * lookup can come back null, so a panel tests the pointer before using it.
 */
#include "game/ui/panel_bindings.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"

namespace embers {

using Tavrin::Extend::ObjectExtentionMethod;

void BindButton(engine::SceneObject& view, std::string_view childName, std::function<void()> onClick) {
    if (auto* button = ObjectExtentionMethod::GetOrAddComponentInChildren<engine::Button>(view, childName)) {
        // The callback is moved into the button; when the lookup fails it is dropped.
        button->AddListener(std::move(onClick));
    }
}

engine::Slider* FindSlider(engine::SceneObject& view, std::string_view childName) {
    return ObjectExtentionMethod::GetOrAddComponentInChildren<engine::Slider>(view, childName);
}

engine::Text* FindText(engine::SceneObject& view, std::string_view childName) {
    return ObjectExtentionMethod::GetOrAddComponentInChildren<engine::Text>(view, childName);
}

engine::Image* FindImage(engine::SceneObject& view, std::string_view childName) {
    return ObjectExtentionMethod::GetOrAddComponentInChildren<engine::Image>(view, childName);
}

}  // namespace embers
