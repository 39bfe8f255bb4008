#pragma once
// A mixer asset (JSON, kind "audioMixer"): output groups in a parent chain, each with a volume in
// decibels, and exposed parameters that name a group's volume:
//
//   {"kind": "audioMixer",
//    "groups": [{"name": "Master"},
//               {"name": "Music", "parent": "Master", "volume": 0},
//               {"name": "Sound", "parent": "Master"}],
//    "exposedParameters": {"MusicVolume": "Music", "SoundVolume": "Sound"}}
//
// 0 dB is full volume and -80 dB or less is silence; the decibels of a group and of its ancestors add
// up, and the sum scales the volume of every source routed to the group.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.hpp"

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilenceDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;  // the loudest volume a group may have in a file

    struct Group {
        std::string name;
        int parent = -1;  // index into the groups, -1 for a root
    };

    // Reads the mixer description; problems are reported naming `file`, and a bad group or parameter
    // is left out while the rest is kept. Nothing if the document is not a mixer at all.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& document, const std::string& file);

    const std::string& File() const { return file_; }
    const std::vector<Group>& Groups() const { return groups_; }
    // The group's index, or -1.
    int FindGroup(std::string_view name) const;

    // Sets the group volume an exposed parameter names; false (and a warning) for an unknown parameter.
    // Parameter values are run-time state shared by every user of the mixer, which all hold the one
    // loaded asset read-only: so these change the asset through a const reference.
    bool SetFloat(std::string_view parameter, float decibels) const;
    std::optional<float> GetFloat(std::string_view parameter) const;

    // Differs between mixers and changes with every volume set: a gain worked out at one version holds
    // for as long as the version stays.
    uint64_t Version() const { return version_; }

    float GroupDecibels(int group) const;
    // Linear factor of the group with its whole parent chain: 10^(sum of dB / 20), 0 when any group of
    // the chain is at -80 dB or below.
    float GroupGain(int group) const;

private:
    std::string file_;
    std::vector<Group> groups_;
    std::vector<std::pair<std::string, int>> exposed_;  // parameter name -> group
    mutable std::vector<float> decibels_;
    mutable uint64_t version_ = NextVersion();
    static uint64_t NextVersion();
};

template <>
struct AssetLoader<AudioMixer> {
    static std::shared_ptr<AudioMixer> Load(std::string_view resourcePath);
};

namespace audio {
// Decibels to a linear factor; -80 dB or below is exact silence.
float DecibelsToGain(float decibels);
}  // namespace audio

}  // namespace engine
