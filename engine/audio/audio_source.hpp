#pragma once
// A component that plays one clip: from its start on Play, until Stop or, for a one-shot, until the
// clip's length has passed. Playback follows real time, so slow motion changes neither its pitch nor
// its speed, and whether a source is playing is worked out from the clip length and the time it
// started: the same with a sound device and without one.
//
// In a scene or template:
//   {"type": "AudioSource", "clip": "Audio/Sounds/jump", "output": "Audio/Mixer#Sound",
//    "volume": 0.8, "loop": false, "playOnAwake": false}

#include <cstdint>

#include "engine/audio/audio_back_end.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer_group_ref.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class AudioSource : public Component {
public:
    // A clip set while the source is quiet is prepared when the source is next switched on or played.
    AssetRef<AudioClip> clip;
    // The mixer group the sound goes to; none plays at `volume` alone.
    AudioMixerGroupRef output;
    // Linear, 1 is the clip as recorded; multiplied with the group chain's gain.
    float volume = 1.0f;
    // Read when play starts: changing it during play takes effect at the next Play.
    bool loop = false;
    // Start playing whenever the source becomes active and enabled.
    bool playOnAwake = false;

    AudioSource() = default;
    ~AudioSource() override;

    // Starts the clip from its beginning, also when it is playing already. A source without a clip, or
    // one switched off, plays nothing and says so once.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the current pass of the clip; 0 when not playing.
    float PlaybackTime() const;
    // What reaches the output: `volume` times the gain of the group chain.
    float OutputGain() const { return volume * output.Gain(); }

    static void Reflect(TypeBuilder<AudioSource>& t);

protected:
    // Registers with the world's audio sync.
    void Awake() override;
    // Plays when `playOnAwake` is set.
    void OnEnable() override;
    // A source that is switched off or destroyed falls silent.
    void OnDisable() override;
    // Leaves the world's audio sync.
    void OnDestroy() override;

private:
    friend class AudioSourceSync;
    double Elapsed() const;
    // OutputGain, worked out again only when the volume, the group or the mixer's volumes changed.
    float SyncedGain();
    // Keeps the output in step once per frame: the gain, a clip that needs preparing, a one-shot that
    // ended. False when the source is quiet with its clip prepared: nothing for the next frames to do.
    bool Sync();
    // Asks the world's sync to attend to the source again.
    void Attend();

    bool playing_ = false;
    bool playingLoop_ = false;
    double startedAt_ = 0;
    double playingLength_ = 0;
    audio::VoiceId voice_ = 0;
    float sentGain_ = -1.0f;
    // What SyncedGain last worked out, and from what.
    struct GainInputs {
        const AudioMixer* mixer = nullptr;
        uint64_t mixerVersion = 0;
        int group = -1;
        uint32_t volumeBits = 0;
        bool operator==(const GainInputs&) const = default;
    };
    GainInputs gainInputs_;
    float gain_ = 0;
    bool gainKnown_ = false;
    const AudioClip* prepared_ = nullptr;
    bool registered_ = false;
    bool attended_ = false;  // in the sync's list of sources it syncs every frame
    bool warnedNoClip_ = false;
    bool warnedSwitchedOff_ = false;
};

}  // namespace engine
