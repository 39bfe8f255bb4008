#pragma once
// The one back end of the process that every audio source plays through. Until a run opens the
// output it is silent, so tests and tools never touch a sound device unless they ask for one.

#include <memory>

#include "engine/audio/audio_back_end.hpp"

namespace engine::audio {

AudioBackEnd& Output();

// Picks the back end for a run, once: silent when headless, when SDL_AUDIODRIVER is "dummy" or when no
// device opens; SDL_mixer otherwise. Later calls keep the open back end.
void OpenOutput(bool headless);
// Puts a back end in place (a test's device back end); sources started before keep playing silently.
void SetOutput(std::unique_ptr<AudioBackEnd> backEnd);
// Back to silent, closing the device.
void CloseOutput();

}  // namespace engine::audio
