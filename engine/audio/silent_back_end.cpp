/*
 * Keeps a table of voices in place of sound: Start adds an entry, SetGain edits it, and Stop and
 * Release both erase it, so a voice that does not loop also stays listed until then.
 */
#include "engine/audio/silent_back_end.hpp"

#include "engine/audio/audio_clip.hpp"

namespace engine::audio {

bool SilentBackEnd::Prepare(const AudioClip& /*clip*/) {
    return true;
}

VoiceId SilentBackEnd::Start(const AudioClip& clip, bool loop, float gain) {
    VoiceId id = NextVoiceId();
    voices_[id] = Voice{&clip, loop, gain};
    return id;
}

void SilentBackEnd::SetGain(VoiceId voice, float gain) {
    // A voice that is not in the table is ignored rather than added.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

void SilentBackEnd::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void SilentBackEnd::Release(VoiceId voice) {
    voices_.erase(voice);
}

double SilentBackEnd::PlayedLength(const AudioClip& clip) {
    return clip.Length();
}

}  // namespace engine::audio
