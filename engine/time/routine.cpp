/*
 * Decides when a suspended routine may go on. The awaiters store a RoutineWait in the coroutine's
 * promise through Suspend, which stamps the current frame, and ReadyToResume later compares it
 * with the clocks.
 */
#include "engine/time/routine.hpp"

#include <cstdio>
#include <exception>

#include "engine/time/time.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Game code has no exceptions of its own; one escaping a routine is a programmer error.
    std::fputs("routine: unhandled exception\n", stderr);
    std::terminate();
}

bool Routine::ReadyToResume() const {
    if (Done()) return false;
    const RoutineWait& wait = handle_.promise().wait;
    // A wait stored in frame 7 can end in frame 8 at the earliest, even one of zero seconds.
    if (Time::FrameCount() <= wait.suspendedFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return Time::GameTime() >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return Time::RealTime() >= wait.until;
        case RoutineWait::Kind::Until:
            // An empty condition counts as met, because calling an empty std::function throws.
            return !wait.condition || wait.condition();
    }
    return true;
}

namespace detail {
void Suspend(Routine::Handle handle, RoutineWait wait) {
    wait.suspendedFrame = Time::FrameCount();
    handle.promise().wait = std::move(wait);
}
}  // namespace detail

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    // The end time is fixed once, at suspension: 0.5 seconds from game time 10.0 gives 10.5.
    detail::Suspend(handle, RoutineWait(RoutineWait::Kind::GameSeconds, Time::GameTime() + seconds));
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const {
    detail::Suspend(handle, RoutineWait(RoutineWait::Kind::RealSeconds, Time::RealTime() + seconds));
}

}  // namespace engine
