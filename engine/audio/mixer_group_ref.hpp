#pragma once
// A field naming one group of a mixer asset: "Audio/Mixer#Music" (the mixer's resource path, '#', the
// group name), or {"mixer": "Audio/Mixer", "group": "Music"}. Empty means no group: the source plays at
// its own volume only.

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

struct AudioMixerGroupRef {
    std::shared_ptr<const AudioMixer> mixer;
    int group = -1;

    AudioMixerGroupRef() = default;
    // Asserts that the group belongs to the mixer.
    AudioMixerGroupRef(std::shared_ptr<const AudioMixer> mixer, std::string_view groupName);

    explicit operator bool() const { return mixer && group >= 0; }
    const std::string& GroupName() const;
    // The linear factor of the group chain; 1 when no group is set.
    float Gain() const { return *this ? mixer->GroupGain(group) : 1.0f; }
    // "Audio/Mixer#Music", or empty.
    std::string Text() const;
};

template <>
struct FieldCodec<AudioMixerGroupRef> {
    static bool Read(const nlohmann::json& j, AudioMixerGroupRef& out, const FieldContext& ctx);
    static nlohmann::json Write(const AudioMixerGroupRef& v);
    static EditorType Editor();
};

}  // namespace engine
