/*
 * Holds a number within a range and converts it to and from points along a slide area. Presses,
 * drags and direction moves all end in Set, which clamps and stores the value, re-anchors the fill
 * and the handle, then dispatches to the listeners if the value changed. Reversed directions flip
 * the 0 to 1 fraction in the drawing and in both conversions, so these must change together. A
 * drag uses the offset stored by the press before it.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/ui_field_codecs.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

bool Slider::Horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float value) const {
    // The ends may come in either order, and std::clamp needs low <= high: with minValue 10 and
    // maxValue 0, a value of 12 becomes 10.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers) value = std::round(value);
    return value;
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero. A descending range needs no special case: from 10 down to
    // 0, 7.5 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float value, bool notify) {
    float clamped = Clamp(value);
    // Compared after clamping, so dragging on past an end does not notify again.
    bool changed = clamped != value_;
    value_ = clamped;
    // Runs even for an unchanged value, which Awake relies on for the first placement, and before
    // the dispatch, so listeners find the fill and handle up to date.
    UpdateVisuals();
    if (!notify || !changed) return;
    listeners_.Dispatch(value_);
}

int Slider::AddValueChangedListener(std::function<void(float)> listener) {
    return static_cast<int>(listeners_.Add(std::move(listener)));
}

void Slider::RemoveValueChangedListener(int id) {
    listeners_.Remove(static_cast<ListenerId>(id));
}

UiRect Slider::SlideArea() const {
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
        if (RectTransform* rect = part->Get()) {
            if (SceneObject* parent = rect->Owner().Parent()) return RectOf(*parent);
        }
    }
    return RectOf(Owner());
}

Vec2 Slider::PointForValue(float value) const {
    UiRect area = SlideArea();
    float t =
        maxValue == minValue ? 0 : std::clamp((Clamp(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
    if (Reversed()) t = 1 - t;
    Vec2 centre = area.Center();
    if (Horizontal()) return {area.x + t * area.width, centre.y};
    return {centre.x, area.y + t * area.height};
}

float Slider::ValueAtPoint(Vec2 p) const {
    UiRect area = SlideArea();
    float t = 0;
    // An area without length leaves t at 0 instead of dividing by zero; that reads as minValue, or
    // as maxValue when reversed.
    if (Horizontal() && area.width > 0) t = (p.x - area.x) / area.width;
    if (!Horizontal() && area.height > 0) t = (p.y - area.y) / area.height;
    t = std::clamp(t, 0.0f, 1.0f);
    if (Reversed()) t = 1 - t;
    return minValue + t * (maxValue - minValue);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool reversed = Reversed();
    if (RectTransform* fill = fillRect.Get()) {
        if (Horizontal()) {
            // The fill spans from the edge where the value starts: at t = 0.3 it covers 0 to 0.3,
            // or 0.7 to 1 when reversed.
            fill->anchorMin = {reversed ? 1 - t : 0, 0};
            fill->anchorMax = {reversed ? 1 : t, 1};
        } else {
            fill->anchorMin = {0, reversed ? 1 - t : 0};
            fill->anchorMax = {1, reversed ? 1 : t};
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed ? 1 - t : t;
        if (Horizontal()) {
            handle->anchorMin = {at, 0};
            handle->anchorMax = {at, 1};
        } else {
            handle->anchorMin = {0, at};
            handle->anchorMax = {1, at};
        }
    }
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Grabbing the handle keeps the value where it is; pressing elsewhere on the slider jumps there.
    grabOffset_ = {};
    if (RectTransform* handle = handleRect.Get(); handle && handle->Owner().ActiveInHierarchy()) {
        UiRect rect = handle->Rect();
        if (rect.Contains(e.position)) {
            // Keeps the handle from jumping to the pointer: with its centre at 150 and a press at
            // 155 the offset is -5, so a drag to 175 reads the value at 170.
            grabOffset_ = rect.Center() - e.position;
            return;
        }
    }
    SetValue(ValueAtPoint(e.position));
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsPressed() && IsInteractable()) SetValue(ValueAtPoint(e.position + grabOffset_));
}

bool Slider::OnMove(MoveDirection move) {
    bool alongAxis = Horizontal() ? (move == MoveDirection::Left || move == MoveDirection::Right)
                                  : (move == MoveDirection::Up || move == MoveDirection::Down);
    // Returning false lets HandleNavigate move the focus to another widget instead.
    if (!alongAxis || !IsInteractable()) return false;
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * keyboardStep;
    bool increase = move == MoveDirection::Right || move == MoveDirection::Up;
    // Keeps the handle moving the way the key points: from right to left over 0 to 1, Right takes
    // 0.5 to 0.4, which lies further right.
    if (Reversed()) increase = !increase;
    SetValue(value_ + (increase ? step : -step));
    // Also true at the end of the range, so a key along the axis never moves the focus off the
    // slider.
    return true;
}

void Slider::Awake() {
    Set(value_, false);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    ReflectSelectable(t);
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("keyboardStep", &Slider::keyboardStep)
        .Field("value", &Slider::value_);
}

namespace {
// Indexed by the enum's value when reading and writing, so the order must match SliderDirection.
constexpr std::array<std::string_view, 4> kSliderDirectionNames{"LeftToRight", "RightToLeft", "BottomToTop",
                                                                "TopToBottom"};
}  // namespace

bool FieldCodec<SliderDirection>::Read(const nlohmann::json& j, SliderDirection& out,
                                       const FieldContext& ctx) {
    return detail::ReadNamedEnum(j, out, kSliderDirectionNames, ctx);
}
nlohmann::json FieldCodec<SliderDirection>::Write(SliderDirection v) {
    return std::string(kSliderDirectionNames[static_cast<size_t>(v)]);
}
EditorType FieldCodec<SliderDirection>::Editor() {
    return {"string"};
}
}  // namespace engine
