/*
 * Keeps a map of the voices started and not yet ended, without making a sound. An ended voice's
 * map node moves to a spare list, from which Start takes it back under a new id.
 */
#include "engine/audio/silent_back_end.hpp"

#include "engine/audio/audio_clip.hpp"

namespace engine::audio {

bool SilentBackEnd::Prepare(const AudioClip& /*clip*/) {
    return true;
}

VoiceId SilentBackEnd::Start(const AudioClip& clip, bool loop, float gain) {
    VoiceId id = NextVoiceId();
    // The entries of ended voices are used again: a sound played every jump allocates nothing.
    if (spare_.empty()) {
        voices_[id] = Voice{&clip, loop, gain};
        return id;
    }
    auto node = std::move(spare_.back());
    spare_.pop_back();
    // A node's key may be changed only while it is outside the map.
    node.key() = id;
    node.mapped() = Voice{&clip, loop, gain};
    voices_.insert(std::move(node));
    return id;
}

void SilentBackEnd::SetGain(VoiceId voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

void SilentBackEnd::Stop(VoiceId voice) {
    End(voice);
}

void SilentBackEnd::Release(VoiceId voice) {
    End(voice);
}

void SilentBackEnd::End(VoiceId voice) {
    // Extracting an unknown id gives an empty node, so ending a voice twice does nothing and
    // spare_ holds only usable nodes.
    if (auto node = voices_.extract(voice)) spare_.push_back(std::move(node));
}

double SilentBackEnd::PlayedLength(const AudioClip& clip) {
    return clip.Length();
}

}  // namespace engine::audio
