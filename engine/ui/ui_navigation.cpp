// Keyboard and gamepad focus of the UI system: which view the keys act on, and what they do there.

#include <algorithm>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/navigation_view.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {

// Unit vectors with y upward, so offsets taken from screen positions need their y flipped before
// they are compared with these.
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

// Views are the direct children of the canvases. Both loops run backwards, so the last child of
// the last canvas comes first and gets the first chance at the keys. The result is a buffer that
// the next call refills, so don't hold on to it across calls.
const std::vector<SceneObject*>& UiSystem::AcceptingViews() const {
    std::vector<SceneObject*>& views = acceptingViews_;
    views.clear();
    const std::vector<Canvas*>& canvases = SortedCanvases();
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

// Keeps the order of the snapshot, which matters because the first candidate is the fallback for
// the focus. The view itself may be a candidate, while fully transparent elements are left out.
void UiSystem::Candidates(std::span<const UiElement> snapshot, const SceneObject& view,
                          std::vector<Selectable*>& found) const {
    found.clear();
    for (const UiElement& e : snapshot) {
        if (e.group.alpha <= 0 || (e.object != &view && !e.object->IsDescendantOf(view))) continue;
        for (Selectable* s : e.selectables) {
            if (s->navigation && s->IsInteractable()) found.push_back(s);
        }
    }
}

bool UiSystem::KeyTarget::IsMenu() const {
    // An enabled NavigationView decides by its flag, even with no candidates; without one, a view
    // counts as a menu once it has something to focus.
    if (navigation) return navigation->menu;
    return !candidates.empty();
}

void UiSystem::FindKeyTarget(std::span<const UiElement> snapshot, KeyTarget& target) const {
    for (SceneObject* view : AcceptingViews()) {
        target.view = view;
        target.navigation = view->GetComponent<NavigationView>();
        // A disabled NavigationView counts as absent, so the candidates alone decide whether the
        // view takes the keys.
        if (target.navigation && !target.navigation->IsActiveAndEnabled()) target.navigation = nullptr;
        Candidates(snapshot, *view, target.candidates);
        // A view with nothing for the keys (a loading screen, a speech bubble) leaves them to what is
        // below it, as the pointer passes through a view that catches nothing.
        if (target.navigation || !target.candidates.empty()) return;
    }
    // The loop leaves the last view it tried in the target, so this has to be wiped when none
    // qualified.
    target.view = nullptr;
    target.navigation = nullptr;
    target.candidates.clear();
}

UiSystem::KeyTarget UiSystem::FindKeyTarget(std::span<const UiElement> snapshot) const {
    KeyTarget target;
    FindKeyTarget(snapshot, target);
    return target;
}

SceneObject* UiSystem::KeyView() const {
    return FindKeyTarget(Snapshot()).view;
}

bool UiSystem::MenuHasTheKeys() const {
    return FindKeyTarget(Snapshot()).IsMenu();
}

// Moves the focus along when another view gets the keys: it stores the focus of the old view, then
// picks one for the new view from what was remembered, then firstSelected, then the first
// candidate. While the view stays the same it does nothing.
void UiSystem::FollowKeyView(const KeyTarget& target) {
    SceneObject* previous = keyView_.Get();
    if (previous == target.view) return;
    // Drops entries whose view is gone, and the old entry of the view being left, so that a view
    // has at most one.
    std::erase_if(rememberedFocus_,
                  [&](const auto& entry) { return !entry.first || entry.first.Get() == previous; });
    if (Selectable* focused = focused_.Get();
        previous && focused && focused->Owner().IsDescendantOf(*previous))
        rememberedFocus_.emplace_back(previous, focused);
    keyView_ = target.view;
    // Keys in a view that is not a menu must not act on a widget, so the focus is cleared.
    if (!target.IsMenu()) {
        SetFocus(nullptr);
        return;
    }
    // A remembered or configured widget may since have been hidden or disabled; only current
    // candidates may take the focus.
    auto reachable = [&](Selectable* s) {
        return s &&
               std::find(target.candidates.begin(), target.candidates.end(), s) != target.candidates.end();
    };
    // Focus put there already (by code or the pointer) stays as it is.
    if (reachable(focused_.Get())) return;
    Selectable* next = nullptr;
    for (const auto& [view, selectable] : rememberedFocus_) {
        if (view.Get() == target.view && reachable(selectable.Get())) next = selectable.Get();
    }
    if (!next && target.navigation && target.navigation->firstSelected) {
        Selectable* first = target.navigation->firstSelected->GetComponent<Selectable>();
        if (reachable(first)) next = first;
    }
    if (!next && !target.candidates.empty()) next = target.candidates.front();
    SetFocus(next, keysInUse_);
}

void UiSystem::HandleKey(const Event& event) {
    // One snapshot serves the whole key press, so the candidates and the positions used to choose
    // between them agree.
    std::vector<UiElement> snapshot = Snapshot();
    KeyTarget target = FindKeyTarget(snapshot);
    // A view that came on top since the last key shows its focus at once only if keys were in use.
    FollowKeyView(target);
    // Set only after FollowKeyView: earlier, the first key would already find the focus shown and
    // would move or submit instead of just revealing it.
    keysInUse_ = true;
    if (!target.view) return;
    const bool menu = target.IsMenu();
    switch (event.kind) {
        case EventKind::Navigate:
            if (menu) HandleNavigate(target, event.direction, snapshot);
            break;
        case EventKind::Submit:
            if (menu) HandleSubmit(target);
            break;
        case EventKind::Menu:
            if (menu) {
                // The menu button confirms inside a menu; elsewhere it goes to the view's
                // NavigationView, if there is one.
                HandleSubmit(target);
            } else if (target.navigation) {
                target.navigation->Cancel();
            }
            break;
        case EventKind::Back:
            // Unlike Cancel below, Back is ignored outside menus.
            if (menu && target.navigation) target.navigation->Cancel();
            break;
        case EventKind::Cancel:
            if (target.navigation) target.navigation->Cancel();
            break;
        default:
            break;
    }
}

void UiSystem::HandleNavigate(const KeyTarget& target, MoveDirection direction,
                              std::span<const UiElement> snapshot) {
    const std::vector<Selectable*>& candidates = target.candidates;
    if (candidates.empty()) return;
    Selectable* current = focused_.Get();
    bool inView = std::find(candidates.begin(), candidates.end(), current) != candidates.end();
    if (!inView || !focusVisible_) {
        // The first key press only shows where the focus is.
        SetFocus(inView ? current : candidates.front());
        return;
    }
    // The widget gets the key first, so a slider can use it to change its value. It cannot be null
    // here, having been found among the candidates.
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
        // Skips what lies behind or exactly sideways. A widget with the same centre gives 0 too,
        // so the division below never has a zero divisor.
        if (along <= 0) continue;
        // Prefers what lies straight ahead and near: the cosine over the distance.
        float score = along / offset.SqrMagnitude();
        // Moving right, an offset of (100, 0) scores 100 / 10000 = 0.01 and (60, 60) scores 60 /
        // 7200 = 0.0083, so the one straight ahead wins although it is farther. On a tie the
        // earlier candidate stays.
        if (score > bestScore) best = s, bestScore = score;
    }
    // With nothing in that direction the focus stays put; it does not wrap around.
    if (best) SetFocus(best);
}

void UiSystem::HandleSubmit(const KeyTarget& target) {
    // The focus may be empty or lie outside this view's candidates; then nothing is submitted and
    // the first candidate, if there is one, gets the focus.
    Selectable* current = focused_.Get();
    bool inView =
        std::find(target.candidates.begin(), target.candidates.end(), current) != target.candidates.end();
    if (inView && focusVisible_) {
        current->OnSubmit();
        return;
    }
    // Enter without a visible focus first shows where it is.
    if (!target.candidates.empty()) SetFocus(inView ? current : target.candidates.front());
}

}  // namespace engine
