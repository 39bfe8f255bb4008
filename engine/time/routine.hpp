#pragma once
// Timed routines: coroutines owned by a behaviour that the engine resumes on later frames.
//
//   engine::Routine Blink(float period) {
//       while (true) {
//           co_await engine::WaitSeconds{period};   // game time: slow motion stretches it
//           Toggle();
//       }
//   }
//   StartRoutine(Blink(0.5f));
//
// A routine is never resumed in the frame in which it suspended; it is resumed in the routine phase of
// a later frame once its wait is over, and it is dropped (its locals destroyed) when its owner goes.

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    explicit RoutineWait(Kind kind_ = Kind::NextFrame, double until_ = 0,
                         std::function<bool()> condition_ = {})
        : kind(kind_), until(until_), condition(std::move(condition_)) {}
    Kind kind;
    double until;  // game or real time at which the wait ends
    std::function<bool()> condition;
    long suspendedFrame = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // Runs the routine to its next wait (or its end).
    void Resume() {
        if (!Done()) handle_.resume();
    }
    // Whether the wait the routine is suspended in is over.
    bool ReadyToResume() const;

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
void Suspend(Routine::Handle handle, RoutineWait wait);
}

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        detail::Suspend(handle, RoutineWait(RoutineWait::Kind::NextFrame));
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of game time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of real (unscaled) time have passed.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resume on the first later frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        detail::Suspend(handle, RoutineWait(RoutineWait::Kind::Until, 0, condition));
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
