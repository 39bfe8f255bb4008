// Keyboard and gamepad focus of the UI system.

#include <algorithm>
#include <array>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {

constexpr std::array<std::string_view, 2> kBackButtons{"ExitButton", "ReturnMenuButton"};

Vec2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
    }
    return {};
}

}  // namespace

std::vector<SceneObject*> UiSystem::AcceptingViews() const {
    std::vector<SceneObject*> views;
    std::vector<Canvas*> canvases = SortedCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto& children = (*c)->Owner().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            SceneObject* view = *child;
            if (view->IsAlive() && view->ActiveInHierarchy() && CombinedGroupState(*view).TakesInput()) {
                views.push_back(view);
            }
        }
    }
    return views;
}

std::vector<Selectable*> UiSystem::Candidates(const std::vector<UiElement>& snapshot,
                                              const SceneObject& view) const {
    std::vector<Selectable*> found;
    for (const UiElement& e : snapshot) {
        if (e.group.alpha <= 0 || (e.object != &view && !e.object->IsDescendantOf(view))) continue;
        for (Selectable* s : e.selectables) {
            if (s->navigation && s->IsInteractable()) found.push_back(s);
        }
    }
    return found;
}

void UiSystem::HandleNavigate(MoveDirection direction) {
    std::vector<UiElement> snapshot = Snapshot();
    std::vector<Selectable*> candidates;
    for (SceneObject* view : AcceptingViews()) {
        candidates = Candidates(snapshot, *view);
        if (!candidates.empty()) break;
    }
    if (candidates.empty()) return;
    Selectable* current = focused_.Get();
    bool inView = std::find(candidates.begin(), candidates.end(), current) != candidates.end();
    if (!inView || !focusVisible_) {
        // The first key press only shows where the focus is.
        SetFocus(inView ? current : candidates.front());
        return;
    }
    if (current->OnMove(direction)) return;
    auto centreOf = [&](Selectable* s) {
        for (const UiElement& e : snapshot) {
            if (e.object == &s->Owner())
                return Vec2{e.screenRect.x + e.screenRect.w / 2, e.screenRect.y + e.screenRect.h / 2};
        }
        return Vec2{};
    };
    // Screen y grows downward; directions are taken with y upward.
    Vec2 from = centreOf(current);
    Vec2 dir = DirectionVector(direction);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : candidates) {
        if (s == current) continue;
        Vec2 to = centreOf(s);
        Vec2 offset{to.x - from.x, from.y - to.y};
        float along = offset.x * dir.x + offset.y * dir.y;
        if (along <= 0) continue;
        // Prefers what lies straight ahead and near: the cosine over the distance.
        float score = along / offset.SqrMagnitude();
        if (score > bestScore) best = s, bestScore = score;
    }
    if (best) SetFocus(best);
}

void UiSystem::HandleSubmit() {
    Selectable* current = focused_.Get();
    if (current && focusVisible_ && current->IsActiveAndEnabled() && current->IsInteractable()) {
        current->OnSubmit();
        return;
    }
    std::vector<UiElement> snapshot = Snapshot();
    for (SceneObject* view : AcceptingViews()) {
        std::vector<Selectable*> candidates = Candidates(snapshot, *view);
        if (candidates.empty()) continue;
        SetFocus(candidates.front());
        return;
    }
}

void UiSystem::HandleCancel() {
    std::vector<UiElement> snapshot = Snapshot();
    for (SceneObject* view : AcceptingViews()) {
        for (std::string_view name : kBackButtons) {
            SceneObject* object = view->FindInChildren(name);
            Button* button = object ? object->GetComponent<Button>() : nullptr;
            if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
            auto element = std::find_if(snapshot.begin(), snapshot.end(),
                                        [&](const UiElement& e) { return e.object == object; });
            if (element == snapshot.end() || element->group.alpha <= 0) continue;
            // Only a button the player could click: one that nothing covers.
            const PixelRect& r = element->screenRect;
            if (Raycast({r.x + r.w / 2, r.y + r.h / 2}).handler != button) continue;
            button->Press();
            return;
        }
    }
}

}  // namespace engine
