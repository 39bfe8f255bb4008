#pragma once
// Game time and real time as the frame loop sees them.
//
// Game time is real time multiplied by the global time factor: slow-motion zones lower the factor and
// every game-time duration (movement, timers, routine waits, physics) stretches with it. A pause stops
// game time altogether without touching the factor, so that resuming gives back exactly the factor that
// was in force (a pause menu over slow motion resumes in slow motion). The physics
// step is a fixed 0.02 s of game time. "Real" time here is the sum of unscaled frame times: the wall
// clock in a windowed run, and the fixed frame time times the frame count in a headless run, which keeps
// headless runs exact.

namespace engine::Time {

// Game-time length of the current frame; inside a physics step (fixed-step hooks and contact
// callbacks) the game-time length of that step.
float DeltaTime();
// Real length of the current frame, not scaled by the time factor.
float UnscaledDeltaTime();
// The fixed physics step in game time.
float FixedDeltaTime();

float TimeScale();
// Negative factors are treated as 0 (the game stands still).
void SetTimeScale(float factor);

// While paused, frames have no game time: DeltaTime() is 0 and no physics step falls due. The factor
// stays what it was. Takes effect from the next frame on.
bool Paused();
void SetPaused(bool paused);

// Game time since the run started (sum of scaled frame times).
double GameTime();
// Real time since the run started (sum of unscaled frame times).
double RealTime();
// Frames begun since the run started; the first frame is 0.
long FrameCount();

// Frames per second the windowed loop aims for; 0 means as fast as vsync allows.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

bool InFixedStep();

}  // namespace engine::Time
