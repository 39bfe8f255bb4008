#pragma once
// Plays every piece of music and every sound effect of the game by name. One manager serves the whole
// run: it survives scene loads, and a second one (in a scene loaded later) removes itself. Each sound of
// its list gets its own audio source, keyed by the clip's name and routed to a mixer group; the mixer's
// "MusicVolume" and "SoundVolume" follow the volumes of GameState.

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
    void ApplyVolumes();

    // Reads as absent once the manager's object is destroyed.
    static engine::Ref<AudioManager> instance;
    std::map<std::string, engine::Ref<engine::AudioSource>> dictAudios;
    std::set<std::string, std::less<>> warned_;  // the warnings given about missing sounds
    embers::GameState* _model = nullptr;
};

}  // namespace Tavrin
