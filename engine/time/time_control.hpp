#pragma once
// Engine-internal: the frame loop advances time through these; game code only reads engine::Time.

namespace engine::TimeControl {

void Reset();
// Starts a frame of the given real length: frame count, unscaled and scaled time advance.
void BeginFrame(float unscaledDelta);
void EnterFixedStep();
void ExitFixedStep();

}  // namespace engine::TimeControl
