#pragma once
// Plays every piece of music and every sound effect of the game by name. One manager serves the whole
// run: it survives scene loads, and a second one (in a scene loaded later) removes itself. Each sound of
// its list gets its own audio source, keyed by the clip's name and routed to a mixer group; the mixer's
// "MusicVolume" and "SoundVolume" follow the volumes of GameState.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/mixer_group_ref.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {
class AudioSource;
}

namespace embers {
class GameState;
}

namespace Tavrin {

// One entry of the sound list; the clip's asset name is the sound's name.
struct Sound {
    engine::AssetRef<engine::AudioClip> clip;
    engine::AudioMixerGroupRef group;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    static void Reflect(engine::TypeBuilder<Sound>& t);
};

// A sound's name for code that asks for the sound every frame: the first use looks it up in the
// manager's list, later ones reuse the source found for as long as the list stays as it was.
class SoundKey {
public:
    explicit SoundKey(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    friend class AudioManager;
    std::string name_;
    uint64_t listVersion_ = 0;  // of the sound list the source was found in; 0: none found yet
    engine::Ref<engine::AudioSource> source_;
};

class AudioManager : public engine::Behaviour {
public:
    std::vector<Sound> sounds;
    engine::AssetRef<engine::AudioMixer> audiomixer;

    // A name not in the list: a warning, once per name and operation. `wait` false starts the sound from its
    // beginning even if it is playing; `wait` true starts it only if it is not playing.
    static void PlayAudio(const std::string& audioName, bool wait);
    static void StopAudio(const std::string& audioName);
    static engine::AudioSource* GetAudioSourceFromDict(const std::string& name);
    // A name not in the list: a warning (once per name) and false.
    static bool GetAudioSourcePlayingState(const std::string& name);
    // The same as by name (warnings included), without the look-up once the key has found its sound.
    static void PlayAudio(SoundKey& sound, bool wait);
    static void StopAudio(SoundKey& sound);
    static bool GetAudioSourcePlayingState(SoundKey& sound);

    // 20 log10(x) decibels; 0 or less counts as 0.0001 (-80 dB). No upper clamp.
    static float Remap01ToDB(float x);

    static void Reflect(engine::TypeBuilder<AudioManager>& t);

protected:
    // Registers the manager (a later one removes its object) and keeps it across scene loads.
    void Awake() override;
    // Builds one audio source per sound, applies the volumes and follows their changes.
    void Start() override;

private:
    static AudioManager* Live();
    // The source of a listed sound; a name not in the list warns with before + name + after.
    static engine::AudioSource* Lookup(const std::string& name, const char* before, const char* after);
    static engine::AudioSource* Lookup(SoundKey& sound, const char* before, const char* after);
    // A new list (a manager woke up or built its sources): what keys found before is stale.
    static void NoteListChanged();
    void ApplyVolumes();

    // Reads as absent once the manager's object is destroyed.
    static engine::Ref<AudioManager> instance;
    // Counts the changes of any manager's sound list, so that a key knows when to look again.
    static uint64_t listVersion_;
    std::map<std::string, engine::Ref<engine::AudioSource>> dictAudios;
    std::set<std::string, std::less<>> warned_;  // the warnings given about missing sounds
    embers::GameState* _model = nullptr;
};

}  // namespace Tavrin
