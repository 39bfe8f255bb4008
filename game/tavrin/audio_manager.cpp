#include "game/tavrin/audio_manager.hpp"

#include <cmath>
#include <set>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/game_state.hpp"

namespace Tavrin {

engine::Ref<AudioManager> AudioManager::instance;
uint64_t AudioManager::listVersion_ = 1;

namespace {
// Sounds are asked for every frame (the jump sound at every ground check): a missing one, or the missing
// manager, is told once, not sixty times a second.
std::set<std::string, std::less<>>& WarnedWithoutManager() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}
// Looked up before it is kept, so that a warning given already costs no string: sounds are asked for
// every frame.
void WarnOnce(std::set<std::string, std::less<>>& warned, std::string_view line) {
    if (warned.contains(line)) return;
    warned.emplace(line);
    engine::log::Warning(line);
}

// What the operations by name and by key do with the source found, and how they word a missing one.
constexpr const char* kPlayBefore = "名为";
constexpr const char* kPlayAfter = "的音频不存在";
constexpr const char* kStateBefore = "未找到名称为";
constexpr const char* kStateAfter = "的声音资源";

void PlaySource(engine::AudioSource* source, bool wait) {
    if (!source || (wait && source->IsPlaying())) return;
    source->Play();
}
void StopSource(engine::AudioSource* source) {
    if (source) source->Stop();
}
bool SourcePlaying(const engine::AudioSource* source) {
    return source && source->IsPlaying();
}
}  // namespace

void AudioManager::Awake() {
    if (instance && instance.Get() != this) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    instance = this;
    Owner().DontDestroyOnLoad();
    dictAudios.clear();
    NoteListChanged();
    WarnedWithoutManager().clear();
}

void AudioManager::NoteListChanged() {
    ++listVersion_;
}

void AudioManager::Start() {
    engine::SceneObject* holder = Owner().GetWorld().CreateObject("AudioManager", &Owner());
    auto& architecture = embers::GameRootArchitecture::Interface();
    _model = architecture.GetModel<embers::GameState>();
    ApplyVolumes();
    for (const Sound& sound : sounds) {
        if (!sound.clip) continue;  // the level check has reported the missing clip
        const std::string& name = sound.clip->Name();
        if (dictAudios.contains(name)) {
            engine::log::Warning("音频列表里有重名的音频" + name + "，只使用第一个");
            continue;
        }
        auto* source = holder->AddComponent<engine::AudioSource>();
        source->clip = sound.clip;
        source->output = sound.group;
        source->loop = sound.loop;
        source->volume = sound.volume;
        source->playOnAwake = sound.playOnAwake;
        if (sound.playOnAwake) source->Play();
        dictAudios[name] = source;
    }
    NoteListChanged();
    architecture
        .Subscribe<embers::GameStateChangeEvent>(
            [this](const embers::GameStateChangeEvent&) { ApplyVolumes(); })
        .UnsubscribeWhenDestroyed(Owner());
}

float AudioManager::Remap01ToDB(float x) {
    // The logarithm of 0 is minus infinity, hence the floor. Full volume 1 gives 0 dB and 0.5
    // about -6 dB.
    if (x <= 0) x = 0.0001f;
    return std::log10(x) * 20.0f;
}

void AudioManager::ApplyVolumes() {
    if (!audiomixer || !_model) return;
    audiomixer->SetFloat("MusicVolume", Remap01ToDB(_model->GetMusicVolume()));
    audiomixer->SetFloat("SoundVolume", Remap01ToDB(_model->GetSoundVolume()));
}

AudioManager* AudioManager::Live() {
    // Sounds may be asked for before any scene has built a manager (or after a test world ended).
    AudioManager* manager = instance.Get();
    if (!manager) WarnOnce(WarnedWithoutManager(), "音频管理器还不存在，无法处理音频请求");
    return manager;
}

engine::AudioSource* AudioManager::Lookup(const std::string& name, const char* before, const char* after) {
    AudioManager* manager = Live();
    if (!manager) return nullptr;
    auto it = manager->dictAudios.find(name);
    if (it == manager->dictAudios.end() || !it->second) {
        WarnOnce(manager->warned_, before + name + after);
        return nullptr;
    }
    return it->second.Get();
}

engine::AudioSource* AudioManager::Lookup(SoundKey& sound, const char* before, const char* after) {
    // The list the key searched is still the live manager's: the search would find the same source.
    if (sound.listVersion_ == listVersion_ && instance.Get()) {
        if (engine::AudioSource* source = sound.source_.Get()) return source;
    }
    engine::AudioSource* source = Lookup(sound.name_, before, after);
    sound.source_ = source;
    sound.listVersion_ = source ? listVersion_ : 0;
    return source;
}

void AudioManager::PlayAudio(SoundKey& sound, bool wait) {
    PlaySource(Lookup(sound, kPlayBefore, kPlayAfter), wait);
}

void AudioManager::StopAudio(SoundKey& sound) {
    StopSource(Lookup(sound, kPlayBefore, kPlayAfter));
}

bool AudioManager::GetAudioSourcePlayingState(SoundKey& sound) {
    return SourcePlaying(Lookup(sound, kStateBefore, kStateAfter));
}

void AudioManager::PlayAudio(const std::string& audioName, bool wait) {
    PlaySource(Lookup(audioName, kPlayBefore, kPlayAfter), wait);
}

void AudioManager::StopAudio(const std::string& audioName) {
    StopSource(Lookup(audioName, kPlayBefore, kPlayAfter));
}

engine::AudioSource* AudioManager::GetAudioSourceFromDict(const std::string& name) {
    AudioManager* manager = instance.Get();
    if (!manager) return nullptr;
    auto it = manager->dictAudios.find(name);
    return it == manager->dictAudios.end() ? nullptr : it->second.Get();
}

bool AudioManager::GetAudioSourcePlayingState(const std::string& name) {
    return SourcePlaying(Lookup(name, kStateBefore, kStateAfter));
}

void Sound::Reflect(engine::TypeBuilder<Sound>& t) {
    t.Field("clip", &Sound::clip)
        .Field("group", &Sound::group)
        .Field("volume", &Sound::volume)
        .Field("loop", &Sound::loop)
        .Field("playOnAwake", &Sound::playOnAwake);
}

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) {
    t.Field("sounds", &AudioManager::sounds).Field("audiomixer", &AudioManager::audiomixer);
}

}  // namespace Tavrin
