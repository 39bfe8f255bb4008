/*
 * Keeps the whole clock in one static state that the readers in Time and the writers in
 * TimeControl share. BeginFrame advances it once per frame. The scaled frame length is computed
 * there, so a new factor or pause set mid-frame shows only from the next BeginFrame.
 */
#include "engine/time/time.hpp"

#include "engine/time/time_control.hpp"

namespace engine {
namespace {

struct TimeState {
    float unscaledDelta = 0;
    float delta = 0;
    float scale = 1;
    bool paused = false;
    double gameTime = 0;
    double realTime = 0;
    // Starts at -1 so that the first BeginFrame makes it 0.
    long frameCount = -1;
    int targetFrameRate = 0;
    bool inFixedStep = false;
};

TimeState& State() {
    static TimeState state;
    return state;
}

constexpr float kFixedDelta = 0.02f;

}  // namespace

namespace Time {
float DeltaTime() {
    return State().inFixedStep ? kFixedDelta : State().delta;
}
float UnscaledDeltaTime() {
    return State().unscaledDelta;
}
float FixedDeltaTime() {
    return kFixedDelta;
}
float TimeScale() {
    return State().scale;
}
void SetTimeScale(float factor) {
    State().scale = factor < 0 ? 0 : factor;
}
bool Paused() {
    return State().paused;
}
void SetPaused(bool paused) {
    State().paused = paused;
}
double GameTime() {
    return State().gameTime;
}
double RealTime() {
    return State().realTime;
}
long FrameCount() {
    return State().frameCount;
}
int TargetFrameRate() {
    return State().targetFrameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond < 0 ? 0 : framesPerSecond;
}
bool InFixedStep() {
    return State().inFixedStep;
}
}  // namespace Time

namespace TimeControl {
void Reset() {
    // The factor, the pause and the target frame rate return to their defaults too, not just the
    // clocks.
    State() = TimeState{};
}
void BeginFrame(float unscaledDelta) {
    TimeState& s = State();
    s.frameCount += 1;
    s.unscaledDelta = unscaledDelta;
    // A 0.02 s frame at factor 0.5 adds 0.01 s of game time.
    s.delta = s.paused ? 0.0f : unscaledDelta * s.scale;
    s.realTime += unscaledDelta;
    s.gameTime += s.delta;
}
void EnterFixedStep() {
    State().inFixedStep = true;
}
void ExitFixedStep() {
    State().inFixedStep = false;
}
}  // namespace TimeControl

}  // namespace engine
