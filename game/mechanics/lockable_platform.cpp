/*
 * Exposes the fields of both lockable platforms through one shared template, so that they offer
 * the same names in the same order.
 */
#include "game/mechanics/lockable_platform.hpp"

#include "engine/scene/type_registry.hpp"

namespace embers {

// T is the concrete platform whose builder is filled, while the member pointers are named through
// the base, so a field added here reaches both.
template <class T>
void LockablePlatform::ReflectLockable(engine::TypeBuilder<T>& t) {
    t.Field("distance", &LockablePlatform::distance)
        .Field("speed", &LockablePlatform::speed)
        .Field("ifBack", &LockablePlatform::ifBack)
        .Field("ifBackImmidiately", &LockablePlatform::ifBackImmidiately)
        .Field("backTime", &LockablePlatform::backTime)
        .Field("baskSpeed", &LockablePlatform::baskSpeed)
        .Field("Lock", &LockablePlatform::Lock);
}

void HorizontalLockablePlatform::Reflect(engine::TypeBuilder<HorizontalLockablePlatform>& t) {
    ReflectLockable(t);
}

void VerticalLockablePlatform::Reflect(engine::TypeBuilder<VerticalLockablePlatform>& t) {
    ReflectLockable(t);
}

}  // namespace embers
