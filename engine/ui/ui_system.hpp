#pragma once
// The world's user interface: its canvases, the pointer path (mouse, touch and scripted clicks alike),
// keyboard and gamepad focus, and drawing over the world.
//
// Pointer events arrive in logical frame pixels and are handled in the frame's input phase, in order.
// A press goes to the top-most graphic under it that catches pointer input: graphics under a canvas
// group that does not block raycasts are passed through; a blocking group that is not interactable
// still catches the press, and its widgets ignore it.
//
// Keys: the keyboard and the gamepad act on the top-most view that takes input (a child of a canvas that
// is visible, interactable and blocking) and has something for them: a NavigationView, or a widget the
// focus can reach (engine/ui/navigation_view.hpp says what a menu does with them). The focus belongs to
// that view alone: when another view comes on top the focus moves to its first widget, and when a view
// comes back on top the focus goes back to the widget it had. The focus ring shows once keys are in use
// and hides when the pointer is used.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/world_painter.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

class Canvas;
class Graphic;
class NavigationView;
class Renderer;
class ScreenPainter;
class Slider;

// One active object of a canvas, in drawing order.
struct UiElement {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    UiRect rect;           // canvas units
    PixelRect screenRect;  // logical frame pixels
    GroupState group;
    std::vector<Graphic*> graphics;        // enabled ones
    std::vector<Selectable*> selectables;  // enabled ones
};

class UiSystem : public WorldService {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // --- input, queued until the next input phase (or ProcessInput) ---
    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    // The keys' meanings: Navigate (arrows, d-pad), Submit (Enter, Space, south button), Cancel (Escape),
    // Back (east button: cancels in a menu only), Menu (start button: cancels outside a menu, submits in
    // one).
    void Navigate(MoveDirection direction);
    void Submit();
    void Cancel();
    void Back();
    void Menu();
    void ProcessInput();

    // --- queries ---
    // Every active object of the enabled canvases, in drawing order.
    std::vector<UiElement> Snapshot() const;
    struct Hit {
        SceneObject* object = nullptr;  // the graphic's object
        Component* handler = nullptr;   // the PointerHandler that receives the press
    };
    Hit Raycast(Vec2 screen) const;
    // Whether a press of this pointer was caught by the interface (game touch input ignores it then).
    bool IsPointerOverUi(int pointerId) const;
    // The top-most drawn active object with the name that is shown and takes input (what a player could
    // aim at), or nullptr. Hidden panels keep their widgets active and findable, so a plain name lookup
    // would find them.
    SceneObject* FindTopMostUsable(std::string_view name) const;

    Selectable* Focused() const { return focused_.Get(); }
    bool FocusVisible() const { return focusVisible_; }
    void SetFocus(Selectable* selectable, bool visible = true);
    // The view the keys act on now, or nullptr.
    SceneObject* KeyView() const;
    // Whether that view is a menu, which keeps the jump and use keys from the game.
    bool MenuHasTheKeys() const;

    // --- scripted input through the pointer path, aimed at FindTopMostUsable; false (and an error line)
    // when no widget of the name is shown and takes input ---
    bool Click(std::string_view name);
    bool DragSlider(std::string_view name, float value);

    // A short message over everything for a few seconds of real time ("截图已保存"), in the middle near
    // the top; a newer one replaces it. Logged as "ui: notice TEXT".
    void ShowNotice(std::string text, float seconds = kNoticeSeconds);
    // The notice shown now, or empty.
    const std::string& Notice() const;
    static constexpr float kNoticeSeconds = 3.0f;

    void Draw(ScreenPainter& painter);

private:
    void DrawNotice(ScreenPainter& painter) const;

    enum class EventKind { Down, Move, Up, Navigate, Submit, Cancel, Back, Menu };
    struct Event {
        EventKind kind;
        int pointer = 0;
        Vec2 screen;
        MoveDirection direction = MoveDirection::Up;
    };
    struct Pointer {
        Ref<Component> pressed;
        Ref<Component> hovered;
        Vec2 pressScreen;
        bool down = false;
        bool overUi = false;
    };

    // The view the keys act on, with what they can reach there.
    struct KeyTarget {
        SceneObject* view = nullptr;
        NavigationView* navigation = nullptr;
        std::vector<Selectable*> candidates;
        bool IsMenu() const;
    };

    void HandlePointer(const Event& event);
    void HandleKey(const Event& event);
    void HandleNavigate(const KeyTarget& target, MoveDirection direction,
                        std::span<const UiElement> snapshot);
    void HandleSubmit(const KeyTarget& target);
    const std::vector<Canvas*>& SortedCanvases() const;
    // Writes the snapshot over the elements of an earlier one (their lists keep their memory); returns
    // how many of them are this snapshot's.
    size_t SnapshotInto(std::vector<UiElement>& elements) const;
    // Children of canvases that take input, top-most first (into a buffer of the system's).
    const std::vector<SceneObject*>& AcceptingViews() const;
    void Candidates(std::span<const UiElement> snapshot, const SceneObject& view,
                    std::vector<Selectable*>& found) const;
    // Fills `target` (its list keeps its memory, as the frame's key target is found every frame).
    void FindKeyTarget(std::span<const UiElement> snapshot, KeyTarget& target) const;
    KeyTarget FindKeyTarget(std::span<const UiElement> snapshot) const;
    // Moves the focus along when the key view changed since the last call.
    void FollowKeyView(const KeyTarget& target);
    PointerEvent MakeEvent(int pointer, Vec2 screen, const Pointer& state, Component* receiver) const;

    World& world_;
    Renderer* renderer_;
    int overlay_ = 0;
    int hook_ = 0;
    std::vector<Canvas*> canvases_;
    // Buffers kept from frame to frame, so that drawing and pointer moves allocate nothing.
    mutable std::vector<Canvas*> sortedCanvases_;
    mutable std::vector<UiElement> drawElements_;
    mutable std::vector<UiElement> raycastElements_;
    mutable std::vector<SceneObject*> acceptingViews_;
    KeyTarget drawTarget_;
    std::vector<Event> queue_;
    std::map<int, Pointer> pointers_;
    Ref<Selectable> focused_;
    bool focusVisible_ = false;
    // The last input was a key or a gamepad button rather than the pointer.
    bool keysInUse_ = false;
    std::string notice_;
    double noticeUntil_ = 0;  // real time
    Ref<SceneObject> keyView_;
    // The widget each view had focused when another view came on top of it.
    std::vector<std::pair<Ref<SceneObject>, Ref<Selectable>>> rememberedFocus_;
};

}  // namespace engine
