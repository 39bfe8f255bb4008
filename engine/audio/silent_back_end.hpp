#pragma once
// The back end of headless runs and of machines without a usable sound device: it plays nothing and
// keeps only what it was asked to play, so tests can see what would have been heard.

#include <map>
#include <vector>

#include "engine/audio/audio_back_end.hpp"

namespace engine::audio {

class SilentBackEnd : public AudioBackEnd {
public:
    std::string_view Name() const override { return "silent"; }
    bool Prepare(const AudioClip& clip) override;
    VoiceId Start(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    // The clip's length from its file headers.
    double PlayedLength(const AudioClip& clip) override;

    struct Voice {
        const AudioClip* clip;
        bool loop;
        float gain;
    };
    // Voices started and neither stopped nor released.
    const std::map<VoiceId, Voice>& Voices() const { return voices_; }

private:
    void End(VoiceId voice);

    std::map<VoiceId, Voice> voices_;
    std::vector<std::map<VoiceId, Voice>::node_type> spare_;
};

}  // namespace engine::audio
