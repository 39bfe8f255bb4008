/*
 * Keeps the world's canvases and flattens them on demand into snapshots: laid-out elements in
 * drawing order, which drawing, raycasts and scripted clicks all work from. Input calls only queue
 * events; the input-phase hook runs ProcessInput, which passes pointer events to HandlePointer and
 * the rest to HandleKey. The renderer's overlay runs Draw, which settles the key focus, refreshes
 * the widgets' looks and then paints graphics, focus ring and notice. Raycast and Draw each reuse
 * a buffer of their own, so only the returned count tells which elements are current.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <span>

#include "engine/core/log.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen_painter.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
namespace {

// The UI handles pointers before the game's input actions read the frame's input.
constexpr int kInputHookOrder = -100;
// Above the world, below anything drawn later (debug overlays).
constexpr int kOverlayOrder = 100;
constexpr Color kFocusRing{1.0f, 0.8f, 0.35f, 1.0f};

// Canvas y points up and screen y down, so the top-left corner is taken from y + height. At scale
// 2 a 100 by 50 rectangle becomes 200 by 100 pixels.
PixelRect ToScreen(const Canvas& canvas, const UiRect& r) {
    Vec2 topLeft = canvas.ToScreen({r.x, r.y + r.height});
    float s = canvas.Scale();
    return {topLeft.x, topLeft.y, r.width * s, r.height * s};
}

// Edges count as inside, so two touching widgets share their border; there Raycast picks the one
// drawn later.
bool Contains(const PixelRect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

GroupState Combine(GroupState parent, const SceneObject& object) {
    GroupState own;
    bool ignoreParents = false;
    object.ForEachComponent<CanvasGroup>([&](CanvasGroup* group) {
        if (!group->Enabled()) return;
        own.alpha *= group->alpha;
        own.interactable = own.interactable && group->interactable;
        own.blocksRaycasts = own.blocksRaycasts && group->blocksRaycasts;
        ignoreParents = ignoreParents || group->ignoreParentGroups;
    });
    if (ignoreParents) return own;
    return {parent.alpha * own.alpha, parent.interactable && own.interactable,
            parent.blocksRaycasts && own.blocksRaycasts};
}

// Elements are written over those of an earlier snapshot, whose lists keep their memory: a snapshot
// every frame allocates nothing once the interface has been seen.
struct ElementSink {
    std::vector<UiElement>& elements;
    size_t count = 0;
    // The reference holds only until the next call, which may move the elements. A reused element
    // keeps its old object, canvas, rectangles and group, so the caller must set all of them; only
    // the lists are emptied here.
    UiElement& Next() {
        if (count == elements.size()) elements.emplace_back();
        UiElement& e = elements[count++];
        e.graphics.clear();
        e.selectables.clear();
        return e;
    }
};

// Parents are written before their children and siblings in child order, which makes the list the
// drawing order. An inactive object leaves out its whole subtree.
void Visit(SceneObject& object, Canvas& canvas, const UiRect& parentRect, GroupState parentGroup, bool isRoot,
           ElementSink& out) {
    if (!object.IsAlive() || !object.ActiveSelf()) return;
    Canvas* own = object.GetComponent<Canvas>();
    // A canvas inside another draws on its own, in its own sort order.
    if (!isRoot && own && own->Enabled()) return;
    UiRect rect;
    GroupState group;
    {
        // Filled before the children: they may grow the list and move this element.
        UiElement& element = out.Next();
        element.object = &object;
        element.canvas = &canvas;
        // The root has no visited parent, so its group state is worked out from the object itself
        // and its rectangle is the canvas area; `parentGroup` and `parentRect` go unused for it.
        element.group = isRoot ? CombinedGroupState(object) : Combine(parentGroup, object);
        element.rect = isRoot ? canvas.Area() : LayOut(object, parentRect);
        element.screenRect = ToScreen(canvas, element.rect);
        object.ForEachComponent<Graphic>([&](Graphic* g) {
            if (g->Enabled()) element.graphics.push_back(g);
        });
        object.ForEachComponent<Selectable>([&](Selectable* s) {
            if (s->Enabled()) element.selectables.push_back(s);
        });
        rect = element.rect;
        group = element.group;
    }
    for (SceneObject* child : object.Children())
        Visit(*child, canvas, rect, group, false, out);
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), renderer_(&world.Service<Renderer>()) {
    overlay_ = renderer_->AddOverlay(kOverlayOrder, [this](ScreenPainter& painter) { Draw(painter); });
    hook_ = world.AddHook(
        FramePhase::Input, [this] { ProcessInput(); }, kInputHookOrder);
}

// Both callbacks capture `this`, so they must be gone before the system is.
UiSystem::~UiSystem() {
    renderer_->RemoveOverlay(overlay_);
    world_.RemoveHook(hook_);
}

// Registering twice has no effect. The pointers aren't owned and SortedCanvases reads through each
// of them, so a canvas has to be unregistered before its memory goes.
void UiSystem::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UiSystem::PointerDown(int pointerId, Vec2 screen) {
    queue_.push_back({EventKind::Down, pointerId, screen, MoveDirection::Up});
}
void UiSystem::PointerMove(int pointerId, Vec2 screen) {
    queue_.push_back({EventKind::Move, pointerId, screen, MoveDirection::Up});
}
void UiSystem::PointerUp(int pointerId, Vec2 screen) {
    queue_.push_back({EventKind::Up, pointerId, screen, MoveDirection::Up});
}
void UiSystem::Navigate(MoveDirection direction) {
    queue_.push_back({EventKind::Navigate, 0, {}, direction});
}
void UiSystem::Submit() {
    queue_.push_back({EventKind::Submit, 0, {}, MoveDirection::Up});
}
void UiSystem::Cancel() {
    queue_.push_back({EventKind::Cancel, 0, {}, MoveDirection::Up});
}
void UiSystem::Back() {
    queue_.push_back({EventKind::Back, 0, {}, MoveDirection::Up});
}
void UiSystem::Menu() {
    queue_.push_back({EventKind::Menu, 0, {}, MoveDirection::Up});
}

void UiSystem::ProcessInput() {
    // Handlers may queue more (a click that clicks); those wait for the next round.
    std::vector<Event> events;
    // Swapping also keeps the loop's iterators valid, since a handler that queues an event grows
    // `queue_` and not the list being walked.
    events.swap(queue_);
    for (const Event& event : events) {
        switch (event.kind) {
            case EventKind::Down:
            case EventKind::Move:
            case EventKind::Up:
                HandlePointer(event);
                break;
            default:
                HandleKey(event);
                break;
        }
    }
}

// The result is a shared buffer that the next call rewrites, so don't call this again while
// walking it.
const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
    sortedCanvases_.clear();
    for (Canvas* c : canvases_) {
        if (c->IsAlive() && c->IsActiveAndEnabled()) sortedCanvases_.push_back(c);
    }
    // Instance ids are unique, so the order is total and a plain sort (which needs no buffer) does.
    std::sort(sortedCanvases_.begin(), sortedCanvases_.end(), [](const Canvas* a, const Canvas* b) {
        // A lower sortOrder comes first and is therefore drawn underneath.
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->InstanceId() < b->InstanceId();
    });
    return sortedCanvases_;
}

size_t UiSystem::SnapshotInto(std::vector<UiElement>& elements) const {
    ElementSink sink{elements};
    for (Canvas* canvas : SortedCanvases()) {
        Visit(canvas->Owner(), *canvas, canvas->Area(), GroupState{}, true, sink);
    }
    return sink.count;
}

std::vector<UiElement> UiSystem::Snapshot() const {
    std::vector<UiElement> elements;
    elements.resize(SnapshotInto(elements));
    return elements;
}

UiSystem::Hit UiSystem::Raycast(Vec2 screen) const {
    // Every pointer move of a mouse raycasts: into a buffer of its own, kept.
    std::vector<UiElement>& elements = raycastElements_;
    const size_t count = SnapshotInto(elements);
    // Elements past `count` are left from an earlier, larger snapshot and must be skipped: with 10
    // in the buffer and a count of 7, the walk starts at index 6.
    for (auto it = elements.rend() - static_cast<std::ptrdiff_t>(count); it != elements.rend(); ++it) {
        if (!it->group.blocksRaycasts || !Contains(it->screenRect, screen)) continue;
        bool catches = std::any_of(it->graphics.begin(), it->graphics.end(),
                                   [](Graphic* g) { return g->raycastTarget; });
        if (!catches) continue;
        Hit hit;
        hit.object = it->object;
        // The press climbs from the graphic to the nearest usable handler, so a label inside a
        // button presses the button. The search ends after the canvas's own object.
        for (SceneObject* o = it->object; o && !hit.handler; o = o->Parent()) {
            for (const auto& component : o->Components()) {
                if (component->IsAlive() && component->IsActiveAndEnabled() &&
                    dynamic_cast<PointerHandler*>(component.get())) {
                    hit.handler = component.get();
                    break;
                }
            }
            if (o == &it->canvas->Owner()) break;
        }
        // The first catching graphic ends the search even when no handler was found: `object` is
        // then set and `handler` null, so a plain panel still shields what lies below it.
        return hit;
    }
    return {};
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down && it->second.overUi;
}

// Positions are converted to the units of the receiver's canvas, so the same pointer can give
// different positions to widgets on different canvases. Without a canvas they stay in screen
// pixels.
PointerEvent UiSystem::MakeEvent(int pointer, Vec2 screen, const Pointer& state, Component* receiver) const {
    PointerEvent e;
    e.pointerId = pointer;
    e.screenPosition = screen;
    Canvas* canvas = receiver ? CanvasOf(receiver->Owner()) : nullptr;
    e.position = canvas ? canvas->FromScreen(screen) : screen;
    e.pressPosition = canvas ? canvas->FromScreen(state.pressScreen) : state.pressScreen;
    return e;
}

void UiSystem::HandlePointer(const Event& event) {
    Pointer& state = pointers_[event.pointer];
    // The results are used below without a null check: `pressed` and `hovered` only ever hold
    // components from Raycast, which passed this same cast.
    auto handlerOf = [](Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; };
    // Only the mouse hovers; fingers and scripts are somewhere only while they press.
    if (event.pointer == -1 && (event.kind == EventKind::Move || event.kind == EventKind::Down)) {
        Component* now = Raycast(event.screen).handler;
        if (now != state.hovered.Get()) {
            if (Component* old = state.hovered.Get())
                handlerOf(old)->OnPointerExit(MakeEvent(-1, event.screen, state, old));
            state.hovered = now;
            if (now) handlerOf(now)->OnPointerEnter(MakeEvent(-1, event.screen, state, now));
        }
    }
    switch (event.kind) {
        case EventKind::Down: {
            focusVisible_ = false;
            keysInUse_ = false;
            // Cast anew, because the enter and exit handlers above may have changed what lies
            // under the pointer.
            Hit hit = Raycast(event.screen);
            state.down = true;
            // Stored before OnPointerDown, since MakeEvent reads the press position from `state`.
            state.pressScreen = event.screen;
            state.overUi = hit.object != nullptr;
            state.pressed = hit.handler;
            if (hit.handler) {
                if (auto* selectable = dynamic_cast<Selectable*>(hit.handler)) focused_ = selectable;
                handlerOf(hit.handler)
                    ->OnPointerDown(MakeEvent(event.pointer, event.screen, state, hit.handler));
            }
            break;
        }
        case EventKind::Move:
            // The pressed component gets the drag wherever the pointer is, so a slider goes on
            // following after the pointer leaves it.
            if (Component* pressed = state.pressed.Get(); pressed && state.down) {
                handlerOf(pressed)->OnDrag(MakeEvent(event.pointer, event.screen, state, pressed));
            }
            break;
        case EventKind::Up: {
            Component* pressed = state.pressed.Get();
            state.down = false;
            state.pressed = nullptr;
            if (pressed) {
                PointerEvent e = MakeEvent(event.pointer, event.screen, state, pressed);
                handlerOf(pressed)->OnPointerUp(e);
                // A click needs the release over the handler that was pressed; sliding off first
                // gives OnPointerUp alone. Liveness is tested again because OnPointerUp may have
                // destroyed the component.
                if (pressed->IsAlive() && Raycast(event.screen).handler == pressed)
                    handlerOf(pressed)->OnPointerClick(e);
            }
            // The mouse entry stays, as it holds what is hovered. Erasing ends `state`, so nothing
            // may use it afterwards.
            if (event.pointer != -1) pointers_.erase(event.pointer);
            break;
        }
        default:
            break;
    }
}

void UiSystem::SetFocus(Selectable* selectable, bool visible) {
    focused_ = selectable;
    // Clearing the focus with a null selectable hides the ring too, whatever `visible` says.
    focusVisible_ = selectable && visible;
}

void UiSystem::Draw(ScreenPainter& painter) {
    const size_t count = SnapshotInto(drawElements_);
    const std::span<const UiElement> elements(drawElements_.data(), count);
    FindKeyTarget(elements, drawTarget_);
    // May move the focus, so `focused_` is read only after it.
    FollowKeyView(drawTarget_);
    Selectable* focused = focused_.Get();
    const UiElement* focusedElement = nullptr;
    for (const UiElement& e : elements) {
        for (Selectable* s : e.selectables) {
            // All looks are refreshed before anything is painted, so a focus change shows in this
            // same frame.
            s->RefreshLook(focusVisible_ && s == focused);
            if (s == focused) focusedElement = &e;
        }
    }
    for (const UiElement& e : elements) {
        if (e.group.alpha <= 0) continue;
        for (Graphic* g : e.graphics)
            g->DrawGraphic(painter, e.screenRect, e.group.alpha, e.canvas->Scale());
    }
    // Drawn after every graphic, so no widget covers it. The ring stands 4 pixels out on each
    // side: a 50 by 20 widget gets a 58 by 28 outline.
    if (focusVisible_ && focusedElement && focusedElement->group.alpha > 0 && focused->IsInteractable()) {
        const PixelRect& r = focusedElement->screenRect;
        painter.OutlineRect({r.x - 4, r.y - 4, r.w + 8, r.h + 8}, kFocusRing, 3);
    }
    DrawNotice(painter);
}

void UiSystem::ShowNotice(std::string text, float seconds) {
    log::Info("ui: notice " + text);
    notice_ = std::move(text);
    noticeUntil_ = Time::RealTime() + seconds;
}

const std::string& UiSystem::Notice() const {
    // Static, so that the returned reference stays valid when there is nothing to show.
    static const std::string none;
    return Time::RealTime() < noticeUntil_ ? notice_ : none;
}

void UiSystem::DrawNotice(ScreenPainter& painter) const {
    const std::string& text = Notice();
    if (text.empty()) return;
    // The last half second fades it out.
    const float alpha = std::min(1.0f, static_cast<float>(noticeUntil_ - Time::RealTime()) / 0.5f);
    TextStyle style;
    style.pixelSize = 24;
    style.align = TextAlignH::Center;
    const PixelRect box{kLogicalWidth / 2.0f - 330, 150, 660, 52};
    painter.FillRect(box, {0.07f, 0.05f, 0.05f, 0.92f * alpha});
    painter.OutlineRect(box, {1.0f, 0.78f, 0.44f, alpha}, 2);
    painter.DrawText(text, style, box, TextAlignV::Middle, {1.0f, 0.94f, 0.82f, alpha});
}

}  // namespace engine
