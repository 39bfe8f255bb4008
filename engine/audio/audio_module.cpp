/*
 * Ties a world to the process-wide output: Attach opens the output before touching the sync
 * service, and Detach undoes the two in reverse.
 */
#include "engine/audio/audio_module.hpp"

#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_source_sync.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine::audio {

void RegisterTypes() {
    TypeRegistry::Instance().Module("Engine.Audio").Register<AudioSource>("AudioSource");
}

void Attach(World& world, bool headless) {
    OpenOutput(headless);
    world.Service<AudioSourceSync>();
}

void Detach(World& world) {
    // Voices have to end while the back end that issued their ids is still in place.
    world.Service<AudioSourceSync>().StopAll();
    CloseOutput();
}

}  // namespace engine::audio
