#pragma once
// A slider: a value between a minimum and a maximum, shown by a fill rectangle that grows with it and a
// handle that sits at it. Pressing sets the value from the pointer's position along the slide area
// (the handle's parent, else the fill's parent, else the slider itself), unless the press grabs the
// handle, which then follows the drag; left and right step it while it has focus.
//
//   {"name": "MusicVolumeSlider", "components": [
//       {"type": "RectTransform", "sizeDelta": [320, 24]},
//       {"type": "Slider", "value": 0.8, "fillRect": {"$ref": 11}, "handleRect": {"$ref": 12}}],
//    "children": [
//       {"name": "Background", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1,
//       1],
//                                              "sizeDelta": [0, 0]}, {"type": "Image", ...}]},
//       {"name": "Fill Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1,
//       1],
//                                             "sizeDelta": [0, 0]}],
//        "children": [{"id": 11, "name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0,
//        0]},
//                                                              {"type": "Image", ...}]}]},
//       {"name": "Handle Slide Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
//                                                     "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
//        "children": [{"id": 12, "name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [20,
//        8]},
//                                                                {"type": "Image", ...}]}]}]}

#include <functional>

#include "engine/core/listener_list.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct FieldCodec<SliderDirection> {
    // By name ("LeftToRight", ...) or by number.
    static bool Read(const nlohmann::json& j, SliderDirection& out, const FieldContext& ctx);
    static nlohmann::json Write(SliderDirection v);
    static EditorType Editor();
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // One arrow press moves the value by this fraction of the range (by 1 with whole numbers).
    float keyboardStep = 0.1f;

    float Value() const { return value_; }
    // Clamps (and rounds, with whole numbers); listeners hear every change of the value.
    void SetValue(float value) { Set(value, true); }
    // The same without telling the listeners (to show a model's value without writing it back).
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    // Listeners may add or remove listeners while they run (ListenerList's rules).
    int AddValueChangedListener(std::function<void(float)> listener);
    void RemoveValueChangedListener(int id);
    void RemoveAllValueChangedListeners() { listeners_.Clear(); }

    // In canvas units.
    UiRect SlideArea() const;
    Vec2 PointForValue(float value) const;
    float ValueAtPoint(Vec2 canvasPoint) const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool OnMove(MoveDirection direction) override;

    static void Reflect(TypeBuilder<Slider>& t);

protected:
    // Once its fields are set: clamps the value and places the fill and the handle.
    void Awake() override;

private:
    bool Horizontal() const;
    bool Reversed() const;
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();

    float value_ = 0;
    Vec2 grabOffset_;  // from the pointer to the handle's centre while the handle is dragged
    ListenerList<float> listeners_;
};

}  // namespace engine
