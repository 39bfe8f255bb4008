#pragma once
// Sound on the device through SDL_mixer. Every clip, music included, plays on a channel of its own, so
// each source is independent; a clip is decoded into memory once, when it is first prepared.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_back_end.hpp"

struct Mix_Chunk;

namespace engine::audio {

class SdlMixerBackEnd : public AudioBackEnd {
public:
    // Opens the sound device SDL picks (SDL_AUDIODRIVER chooses the driver); nothing, with a log line,
    // when no device opens. Only one may be open at a time.
    static std::unique_ptr<SdlMixerBackEnd> Open();
    ~SdlMixerBackEnd() override;
    SdlMixerBackEnd(const SdlMixerBackEnd&) = delete;
    SdlMixerBackEnd& operator=(const SdlMixerBackEnd&) = delete;

    std::string_view Name() const override { return "SDL_mixer"; }
    bool Prepare(const AudioClip& clip) override;
    VoiceId Start(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    // The length of the decoded samples at the device's rate; 0 for a clip that cannot be decoded.
    double PlayedLength(const AudioClip& clip) override;

    // Whether the device is still playing the voice.
    bool IsSounding(VoiceId voice) const;
    // The voices the device is playing, in channel order.
    std::vector<VoiceId> SoundingVoices() const;
    // The device's channel volume of the voice, 0..128; -1 for a voice not playing.
    int ChannelVolume(VoiceId voice) const;
    int Frequency() const { return frequency_; }

private:
    SdlMixerBackEnd(int frequency, uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;
    int FreeChannel();

    int frequency_;
    uint16_t format_;
    int outputChannels_;
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;  // nullptr remembers a clip that failed
    std::vector<VoiceId> channelVoices_;                  // per mixer channel, the voice it plays
};

}  // namespace engine::audio
