#pragma once
// Finding a panel's widgets by child name and binding them; a missing child logs its warning and that
// one binding is skipped.

#include <functional>
#include <string_view>

#include "engine/scene/scene_object.hpp"

namespace engine {
class Slider;
class Text;
class Image;
}  // namespace engine

namespace embers {

// Adds the click listener to the button of the named descendant (the button is added if missing).
void BindButton(engine::SceneObject& view, std::string_view childName, std::function<void()> onClick);
engine::Slider* FindSlider(engine::SceneObject& view, std::string_view childName);
engine::Text* FindText(engine::SceneObject& view, std::string_view childName);
engine::Image* FindImage(engine::SceneObject& view, std::string_view childName);

}  // namespace embers
