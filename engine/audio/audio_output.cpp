/*
 * Holds the process's single audio back end and swaps it as runs begin and end. The state starts
 * with a silent back end, and each swap leaves a usable one in place, so Output can be
 * dereferenced at any time between calls.
 */
#include "engine/audio/audio_output.hpp"

#include <strings.h>
#include <cassert>
#include <cstdlib>

#include "engine/audio/sdl_mixer_back_end.hpp"
#include "engine/audio/silent_back_end.hpp"
#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

struct OutputState {
    std::unique_ptr<AudioBackEnd> backEnd = std::make_unique<SilentBackEnd>();
    bool opened = false;
};

OutputState& State() {
    static OutputState state;
    return state;
}

bool DummyDriverRequested() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && strcasecmp(driver, "dummy") == 0;
}

}  // namespace

AudioBackEnd& Output() {
    return *State().backEnd;
}

void OpenOutput(bool headless) {
    OutputState& state = State();
    if (state.opened) return;
    // Set before the choice, so a silent outcome counts as opened too: a device that failed to
    // open is not tried again until CloseOutput clears the flag.
    state.opened = true;
    if (headless || DummyDriverRequested()) {
        log::Info(headless ? "audio: headless run, playing silently"
                           : "audio: SDL_AUDIODRIVER is dummy, playing silently");
        return;
    }
    // On failure Open returns null and the silent back end already in place stays.
    if (auto device = SdlMixerBackEnd::Open()) state.backEnd = std::move(device);
}

void SetOutput(std::unique_ptr<AudioBackEnd> backEnd) {
    assert(backEnd);
    OutputState& state = State();
    state.backEnd.reset();  // a device back end closes before the next one opens
    state.backEnd = std::move(backEnd);
    state.opened = true;
}

void CloseOutput() {
    OutputState& state = State();
    state.backEnd.reset();
    state.backEnd = std::make_unique<SilentBackEnd>();
    state.opened = false;
}

}  // namespace engine::audio
