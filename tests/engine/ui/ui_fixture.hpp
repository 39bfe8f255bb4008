#pragma once
// A world with a canvas, and helpers to build widgets whose rectangles are given in canvas units
// (x, y from the bottom-left corner, width, height), to press and release pointers at canvas points, and
// to count button clicks.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/render_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "engine/ui/ui_system.hpp"

namespace embers::test {

using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::resources::ClearCache();
        engine::render::RegisterTypes();
        engine::ui::RegisterTypes();
    }

    SceneObject* MakeCanvas(const std::string& name, int sortOrder) {
        SceneObject* object = world.CreateObject(name);
        object->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        return object;
    }
    // An object whose rectangle is `rect` inside its parent (anchored at the parent's bottom-left corner).
    SceneObject* Widget(const std::string& name, SceneObject* parent, UiRect rect) {
        SceneObject* object = world.CreateObject(name, parent);
        auto* t = object->AddComponent<engine::RectTransform>();
        t->anchorMin = t->anchorMax = {0, 0};
        t->pivot = {0, 0};
        t->anchoredPosition = {rect.x, rect.y};
        t->sizeDelta = {rect.width, rect.height};
        return object;
    }
    // A view filling its parent, with a full-size backdrop image (as panels have).
    SceneObject* View(const std::string& name, SceneObject* parent) {
        SceneObject* object = world.CreateObject(name, parent);
        auto* t = object->AddComponent<engine::RectTransform>();
        t->anchorMin = {0, 0};
        t->anchorMax = {1, 1};
        t->sizeDelta = {0, 0};
        object->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
        return object;
    }
    engine::Button* MakeButton(const std::string& name, SceneObject* parent, UiRect rect) {
        SceneObject* object = Widget(name, parent, rect);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        button->AddListener([this, name] { ++clicks[name]; });
        return button;
    }
    engine::CanvasGroup* Group(SceneObject* object, float alpha, bool interactable, bool blocks) {
        auto* group = object->GetComponent<engine::CanvasGroup>();
        if (!group) group = object->AddComponent<engine::CanvasGroup>();
        group->alpha = alpha;
        group->interactable = interactable;
        group->blocksRaycasts = blocks;
        return group;
    }

    // Canvas units (1:1 with frame pixels on a 1280x720 canvas) to frame pixels.
    static Vec2 Screen(Vec2 canvasPoint) { return {canvasPoint.x, 720 - canvasPoint.y}; }
    void Press(Vec2 at, int pointer = -1) { ui.PointerDown(pointer, Screen(at)); }
    void Move(Vec2 at, int pointer = -1) { ui.PointerMove(pointer, Screen(at)); }
    void Release(Vec2 at, int pointer = -1) { ui.PointerUp(pointer, Screen(at)); }
    void Tap(Vec2 at, int pointer = -1) {
        Press(at, pointer);
        Release(at, pointer);
        ui.ProcessInput();
    }
    int Clicks(const std::string& name) { return clicks[name]; }
    int TotalClicks() {
        int n = 0;
        for (auto& [name, count] : clicks)
            n += count;
        return n;
    }

    engine::World world;
    engine::UiSystem& ui = world.Service<engine::UiSystem>();
    SceneObject* canvas = MakeCanvas("Canvas", 0);
    std::map<std::string, int> clicks;
};

}  // namespace embers::test
