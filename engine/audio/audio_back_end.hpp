#pragma once
// Where sound goes: the sound device through SDL_mixer, or nowhere. Both get the same calls; neither
// decides whether a sound is playing (sources keep that from the clip lengths and real time), so a run
// with a device and one without answer every question about playback alike.

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

namespace audio {

// Names one start of a clip; unique for the whole process, 0 is none.
using VoiceId = uint64_t;
VoiceId NextVoiceId();

class AudioBackEnd {
public:
    virtual ~AudioBackEnd() = default;
    virtual std::string_view Name() const = 0;
    // Gets the clip ready so a later Start does not wait for decoding; false if it cannot be played
    // (logged once per clip file).
    virtual bool Prepare(const AudioClip& clip) = 0;
    // Plays the clip from its beginning at a linear gain (1 is full volume; more is clipped to 1).
    virtual VoiceId Start(const AudioClip& clip, bool loop, float gain) = 0;
    // Both ignore a voice that has ended or that another back end started.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // The source is done with the voice (a one-shot whose length has passed): it may play out its last
    // buffered samples, but it is no longer addressed.
    virtual void Release(VoiceId voice) = 0;
    // One pass of the clip in seconds, as this back end plays it.
    virtual double PlayedLength(const AudioClip& clip) = 0;
};

}  // namespace audio
}  // namespace engine
