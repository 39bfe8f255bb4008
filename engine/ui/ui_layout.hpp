#pragma once
// Layout queries shared by the widgets and the UI system.

#include "engine/ui/ui_rect.hpp"

namespace engine {

class Canvas;
class SceneObject;

// The canvas an object belongs to: the nearest enabled one on it or above it; nullptr outside canvases.
Canvas* CanvasOf(const SceneObject& object);
// The object's rectangle in its canvas's units. A canvas fills its area; an object without a
// RectTransform fills its parent's rectangle; a WorldAnchor moves it over its point of the world.
UiRect RectOf(const SceneObject& object);
// The rectangle of an object that is not a canvas, given its parent's.
UiRect LayOut(const SceneObject& object, const UiRect& parent);

}  // namespace engine
