#pragma once
// The on-screen stick: put on the ring (a user-interface object whose graphic catches the pointer), with
// the handle as a child. A finger or the mouse pressing the ring takes the stick; while it drags, the
// handle's centre follows it but stays within `radius` of its rest position; on release the handle goes
// back to rest. The move value is the handle's offset divided by `radius` (length at most 1, y up).
//
//   {"type": "TouchStick", "radius": 64, "handle": {"$ref": 12}}
//
// The handle moves through its RectTransform's anchored position; its scene object's local position
// follows the same point (canvas units), so a behaviour on the handle can compare its position with the
// one it had at rest.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {

class RectTransform;

class TouchStick : public Component, public PointerHandler {
public:
    // Farthest the handle's centre goes from rest, in canvas units.
    float radius = 64;
    // Deflections shorter than this fraction of the radius read as released.
    float deadZone = 0;
    // The moving part; when not given, the child named "Handle".
    Ref<SceneObject> handle;

    // The stick's current move value.
    Vec2 Value() const { return value_; }
    bool Held() const { return pointer_ != kNoPointer; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    static void Reflect(TypeBuilder<TouchStick>& t);

protected:
    // Runs once when the stick is first active: remembers where the handle rests.
    void Awake() override;
    // Runs when the stick becomes active and enabled: it joins the move action as a source of its own.
    void OnEnable() override;
    // Runs when it stops being active and enabled: a held stick lets go, and it leaves the move action.
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -1000;

    RectTransform* HandleRect() const;
    Vec2 RestPoint() const;
    void Follow(Vec2 canvasPoint);
    void Release();
    void PlaceHandle(Vec2 offset);
    void Report();

    int pointer_ = kNoPointer;
    int source_ = 0;
    Vec2 value_;
    Vec2 restAnchored_;
    bool awake_ = false;
};

}  // namespace engine
