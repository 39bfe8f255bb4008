/*
 * Calls Sync once per Draw phase on the attended sources, while a second list of all registered
 * ones serves StopAll. A source's attended_ flag mirrors its place in the attended list, so asking
 * twice adds no duplicate.
 */
#include "engine/audio/audio_source_sync.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"

namespace engine {

AudioSourceSync::AudioSourceSync(World& world)
    : world_(world), hook_(world.AddHook(FramePhase::Draw, [this] { SyncNow(); })) {}

AudioSourceSync::~AudioSourceSync() {
    // The hook captures this and must not outlive the service.
    world_.RemoveHook(hook_);
}

void AudioSourceSync::Add(AudioSource& source) {
    sources_.push_back(&source);
    // Room for every source: attending to one later never allocates.
    attended_.reserve(sources_.capacity());
    Attend(source);
}

void AudioSourceSync::Remove(AudioSource& source) {
    std::erase(sources_, &source);
    if (source.attended_) std::erase(attended_, &source);
    source.attended_ = false;
}

void AudioSourceSync::Attend(AudioSource& source) {
    if (source.attended_) return;
    source.attended_ = true;
    attended_.push_back(&source);
}

void AudioSourceSync::StopAll() {
    for (AudioSource* source : sources_)
        source->Stop();
}

void AudioSourceSync::SyncNow() {
    size_t kept = 0;
    for (AudioSource* source : attended_) {
        if (source->Sync()) {
            // Busy sources slide forward in place, in order: of A, B, C with B gone quiet, C moves
            // to slot 1 and the list shrinks to 2.
            attended_[kept++] = source;
        } else {
            source->attended_ = false;
        }
    }
    attended_.resize(kept);
}

}  // namespace engine
