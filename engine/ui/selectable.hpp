#pragma once
// The base of widgets a player can use: buttons and sliders. It shows its state (normal, hovered,
// pressed, focused, disabled) on its target graphic by a tint or a sprite, takes pointer presses only
// while interactable, and can be reached by keyboard and gamepad focus.

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {

enum class Transition { None, ColorTint, SpriteSwap };
enum class MoveDirection { Left, Right, Up, Down };

template <>
struct FieldCodec<Transition> {
    // By name ("None", ...) or by number.
    static bool Read(const nlohmann::json& j, Transition& out, const FieldContext& ctx);
    static nlohmann::json Write(Transition v);
    static EditorType Editor();
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // Reachable by keyboard and gamepad focus; in-game buttons a player presses by touch may turn it off
    // so that movement keys do not wander over them.
    bool navigation = true;
    Transition transition = Transition::ColorTint;
    // The graphic that shows the state; the first graphic on the same object when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{1.0f, 0.93f, 0.8f, 1};
    Color pressedColor{0.72f, 0.66f, 0.6f, 1};
    Color selectedColor{1.0f, 0.93f, 0.8f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
    AssetRef<Sprite> highlightedSprite;
    AssetRef<Sprite> pressedSprite;
    AssetRef<Sprite> selectedSprite;
    AssetRef<Sprite> disabledSprite;

    void SetInteractable(bool value) { interactable = value; }
    // Its own flag, the component enabled, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return presses_ > 0; }
    bool IsHovered() const { return hovered_; }
    Graphic* TargetGraphic() const;

    // Enter, Space or the gamepad's south button while focused.
    virtual void OnSubmit() {}
    // An arrow or d-pad press while focused; true when the widget used it (a slider stepping).
    virtual bool OnMove(MoveDirection /*direction*/) { return false; }
    // Puts the state's look on the target graphic (the UI system calls it before drawing).
    void RefreshLook(bool focused);

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    template <class T>
    static void ReflectSelectable(TypeBuilder<T>& t) {
        t.Field("interactable", &Selectable::interactable)
            .Field("navigation", &Selectable::navigation)
            .Field("transition", &Selectable::transition)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("normalColor", &Selectable::normalColor)
            .Field("highlightedColor", &Selectable::highlightedColor)
            .Field("pressedColor", &Selectable::pressedColor)
            .Field("selectedColor", &Selectable::selectedColor)
            .Field("disabledColor", &Selectable::disabledColor)
            .Field("highlightedSprite", &Selectable::highlightedSprite)
            .Field("pressedSprite", &Selectable::pressedSprite)
            .Field("selectedSprite", &Selectable::selectedSprite)
            .Field("disabledSprite", &Selectable::disabledSprite);
    }

protected:
    // Forgets presses and hovering, and gives the target graphic its plain look back.
    void OnDisable() override;

private:
    int presses_ = 0;
    bool hovered_ = false;
};

}  // namespace engine
