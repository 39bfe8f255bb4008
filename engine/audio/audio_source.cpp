/*
 * Plays a clip by keeping a clock beside the voice the output hands out. Play notes the start
 * time, the clip length and the loop flag, and IsPlaying answers from those without asking the
 * back end. While the source is attended to, the world's sync calls Sync, which passes on gain
 * changes and gives the voice back once a one-shot's time is up. A voice_ of 0 means no voice is
 * held.
 */
#include "engine/audio/audio_source.hpp"

#include <bit>
#include <cmath>

#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source_sync.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace engine {

AudioSource::~AudioSource() {
    // Stop zeroes voice_, so after OnDestroy there is nothing left to do here; this catches a
    // source that goes away still holding a voice.
    if (voice_) audio::Output().Stop(voice_);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("output", &AudioSource::output)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
    Owner().GetWorld().Service<AudioSourceSync>().Add(*this);
    registered_ = true;
}

void AudioSource::OnEnable() {
    if (clip && clip.Get() != prepared_) {
        audio::Output().Prepare(*clip.Get());
        prepared_ = clip.Get();
    }
    Attend();
    if (playOnAwake) Play();
}

void AudioSource::Attend() {
    // Outside the span from Awake to OnDestroy the sync must not hear of the source: OnDestroy
    // calls Remove only while registered_ is set, so a pointer added later would be left dangling.
    if (registered_) Owner().GetWorld().Service<AudioSourceSync>().Attend(*this);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    if (registered_) Owner().GetWorld().Service<AudioSourceSync>().Remove(*this);
    registered_ = false;
}

double AudioSource::Elapsed() const {
    return engine::Time::RealTime() - startedAt_;
}

void AudioSource::Play() {
    if (!clip) {
        if (!warnedNoClip_)
            log::Warning("audio: the AudioSource on \"" + Owner().Name() + "\" has no clip to play");
        warnedNoClip_ = true;
        return;
    }
    if (!IsActiveAndEnabled()) {
        if (!warnedSwitchedOff_)
            log::Warning("audio: the AudioSource on \"" + Owner().Name() +
                         "\" is switched off and cannot play " + clip->Name());
        warnedSwitchedOff_ = true;
        return;
    }
    // A restart ends the old voice first; once voice_ is overwritten, nothing could stop that
    // sound, and a loop would go on.
    if (voice_) audio::Output().Stop(voice_);
    playing_ = true;
    playingLoop_ = loop;
    startedAt_ = engine::Time::RealTime();
    playingLength_ = clip->Length();
    sentGain_ = OutputGain();
    voice_ = audio::Output().Start(*clip.Get(), loop, sentGain_);
    prepared_ = clip.Get();
    Attend();
}

void AudioSource::Stop() {
    if (voice_) audio::Output().Stop(voice_);
    voice_ = 0;
    playing_ = false;
}

bool AudioSource::IsPlaying() const {
    return playing_ && (playingLoop_ || Elapsed() < playingLength_);
}

float AudioSource::PlaybackTime() const {
    if (!IsPlaying()) return 0.0f;
    double elapsed = Elapsed();
    // A 2.5 s loop started 6 s ago is 1 s into its third pass. A zero length must not reach fmod,
    // which would return NaN.
    if (playingLoop_)
        return playingLength_ > 0 ? static_cast<float>(std::fmod(elapsed, playingLength_)) : 0.0f;
    return static_cast<float>(elapsed);
}

float AudioSource::SyncedGain() {
    const AudioMixer* mixer = output.mixer.get();
    // The volume is compared by its bits, so even a NaN equals itself and does not force the group
    // chain to be walked again every frame.
    const GainInputs inputs{mixer, mixer ? mixer->Version() : 0, output.group,
                            std::bit_cast<uint32_t>(volume)};
    if (!gainKnown_ || inputs != gainInputs_) {
        gain_ = OutputGain();
        gainInputs_ = inputs;
        gainKnown_ = true;
    }
    return gain_;
}

bool AudioSource::Sync() {
    // Comes before the playing check so that a quiet source gets its clip prepared too.
    if (clip && clip.Get() != prepared_) {
        audio::Output().Prepare(*clip.Get());
        prepared_ = clip.Get();
    }
    if (!playing_) return false;
    if (!IsPlaying()) {
        playing_ = false;
        if (voice_) audio::Output().Release(voice_);
        voice_ = 0;
        return false;
    }
    float gain = SyncedGain();
    if (gain != sentGain_) {
        audio::Output().SetGain(voice_, gain);
        sentGain_ = gain;
    }
    return true;
}

}  // namespace engine
