#pragma once
// The twin platforms that move towards a target only while the player stands on them: distance along x
// for the horizontal one, along y for the vertical one. TakeEffect flips Lock, which freezes whatever the
// platform is doing; without ifBack the platform stays at its target for good.

#include "game/mechanics/ridden_platform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class LockablePlatform : public RiddenPlatform {
public:
    float distance = 1.0f;
    bool ifBack = false;
    bool Lock = false;

    void TakeEffect() override { Lock = !Lock; }

protected:
    explicit LockablePlatform(engine::Vec3 axis) : axis_(axis) {}
    engine::Vec3 Target() const override { return startPosition + axis_ * distance; }
    bool Locked() const override { return Lock; }
    bool ReturnsFromTarget() const override { return ifBack; }

    template <class T>
    static void ReflectLockable(engine::TypeBuilder<T>& t);

private:
    engine::Vec3 axis_;
};

class HorizontalLockablePlatform : public LockablePlatform {
public:
    HorizontalLockablePlatform() : LockablePlatform({1, 0, 0}) {}
    static void Reflect(engine::TypeBuilder<HorizontalLockablePlatform>& t);
};

class VerticalLockablePlatform : public LockablePlatform {
public:
    VerticalLockablePlatform() : LockablePlatform({0, 1, 0}) {}
    static void Reflect(engine::TypeBuilder<VerticalLockablePlatform>& t);
};

}  // namespace embers
