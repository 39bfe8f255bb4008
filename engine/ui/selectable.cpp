/*
 * Keeps the hover and press state that pointer events report, and turns it into a tint or sprite
 * on the target graphic. The events only record state; the look changes when RefreshLook runs, or
 * when disabling resets it. Interactability is worked out afresh at each query, so a change in a
 * group above shows at the next refresh.
 */
#include "engine/ui/selectable.hpp"

#include <array>
#include <string_view>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_field_codecs.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && Enabled() && CombinedGroupState(Owner()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    // An assigned reference is used even if it now resolves to null; the object's own graphic does
    // not step in, so callers must check for null.
    if (targetGraphic.WasAssigned()) return targetGraphic.Get();
    return GetComponent<Graphic>();
}

void Selectable::RefreshLook(bool focused) {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    Color tint = normalColor;
    const AssetRef<Sprite>* sprite = nullptr;
    // The order sets the priority: disabled hides pressed, pressed hides hovered, and hovered
    // hides focused.
    if (!IsInteractable()) {
        tint = disabledColor, sprite = &disabledSprite;
    } else if (IsPressed()) {
        tint = pressedColor, sprite = &pressedSprite;
    } else if (hovered_) {
        tint = highlightedColor, sprite = &highlightedSprite;
    } else if (focused) {
        tint = selectedColor, sprite = &selectedSprite;
    }
    switch (transition) {
        case Transition::None:
            graphic->SetStateLook({1, 1, 1, 1}, nullptr);
            break;
        case Transition::ColorTint:
            graphic->SetStateLook(tint, nullptr);
            break;
        case Transition::SpriteSwap:
            // In the normal state the sprite is null, which brings back the graphic's own.
            graphic->SetStateLook({1, 1, 1, 1}, sprite ? sprite->asset : nullptr);
            break;
    }
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
}

void Selectable::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // A count rather than a flag, so with two fingers down, lifting one leaves the widget pressed.
    if (IsInteractable()) ++presses_;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // The guard covers releases whose press was not counted, or was forgotten by OnDisable.
    if (presses_ > 0) --presses_;
}

void Selectable::OnDisable() {
    presses_ = 0;
    hovered_ = false;
    if (Graphic* graphic = TargetGraphic()) graphic->SetStateLook({1, 1, 1, 1}, nullptr);
}

namespace {
// Must keep the order of the Transition enum, because Write uses the value as an index: ColorTint
// is 1 and gives the second name.
constexpr std::array<std::string_view, 3> kTransitionNames{"None", "ColorTint", "SpriteSwap"};
}  // namespace

bool FieldCodec<Transition>::Read(const nlohmann::json& j, Transition& out, const FieldContext& ctx) {
    return detail::ReadNamedEnum(j, out, kTransitionNames, ctx);
}
nlohmann::json FieldCodec<Transition>::Write(Transition v) {
    return std::string(kTransitionNames[static_cast<size_t>(v)]);
}
EditorType FieldCodec<Transition>::Editor() {
    return {"string"};
}
}  // namespace engine
