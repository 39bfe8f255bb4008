#pragma once
// A platform that moves like the lockable ones while ridden, moveDistance in one of four directions
// (0 left, 1 up, 2 right, 3 down), and always returns. TakeEffect turns it to the next allowed direction,
// clockwise (left, up, right, down) or anticlockwise.

#include "game/mechanics/ridden_platform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class NonTimelyMobilePlatform : public RiddenPlatform {
public:
    float moveDistance = 1.0f;
    int direction = 0;
    bool canLeft = true;
    bool canUp = true;
    bool canRight = true;
    bool canDown = true;
    bool anticlockwiseDirection = false;

    void TakeEffect() override { ChangeDirection(); }
    // Turns to the next allowed direction; with none allowed it warns and keeps its direction.
    void ChangeDirection();
    // Whether the current direction is allowed.
    bool CheckDirection() const;
    engine::Vec3 AimPosition() const { return aimPosition; }

    static void Reflect(engine::TypeBuilder<NonTimelyMobilePlatform>& t);

protected:
    // Once the level is built: also reports a platform that may turn nowhere.
    void Awake() override;
    void Start() override;
    engine::Vec3 Target() const override { return aimPosition; }

private:
    void SetAimPosition();
    void WarnNoDirection();
    bool Allowed(int candidate) const;

    engine::Vec3 aimPosition;
    OnceWarning noDirection_;
};

}  // namespace embers
