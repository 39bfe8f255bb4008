/*
 * Keeps plain pointers to the world's sources and syncs them from a Draw-phase hook. The hook
 * captures this object, so the destructor must remove it, and a source must call Remove before it
 * dies.
 */
#include "engine/audio/audio_source_sync.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"

namespace engine {

AudioSourceSync::AudioSourceSync(World& world)
    : world_(world), hook_(world.AddHook(FramePhase::Draw, [this] { SyncNow(); })) {}

AudioSourceSync::~AudioSourceSync() {
    world_.RemoveHook(hook_);
}

void AudioSourceSync::Add(AudioSource& source) {
    sources_.push_back(&source);
}

void AudioSourceSync::Remove(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSourceSync::StopAll() {
    for (AudioSource* source : sources_)
        source->Stop();
}

void AudioSourceSync::SyncNow() {
    for (AudioSource* source : sources_)
        source->Sync();
}

}  // namespace engine
