/*
 * Builds a tree of volume groups from JSON and answers how loud a group plays. Groups live in a
 * flat list, with a parallel list of decibels under the same index, and a group's parent is an
 * index into it. Exposed parameters are names bound to such indices, through which levels change
 * at run time. The gain is worked out from the current levels on each request, so nothing has to
 * be recomputed after a change.
 */
#include "engine/audio/audio_mixer.hpp"

#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"

namespace engine {

namespace audio {
// 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10. The silence threshold is cut to exactly 0,
// which the power alone would only approach.
float DecibelsToGain(float decibels) {
    if (decibels <= AudioMixer::kSilenceDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}
}  // namespace audio

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& document, const std::string& file) {
    auto groups = document.find("groups");
    if (groups == document.end() || !groups->is_array() || groups->empty()) {
        ReportLoadProblem(file, "", "audio: a mixer needs a non-empty \"groups\" list");
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    mixer->file_ = file;
    for (const auto& entry : *groups) {
        auto name = entry.find("name");
        // On an entry that is no object, find returns end(), so looking up the name before this
        // test does no harm.
        if (!entry.is_object() || name == entry.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
            ReportLoadProblem(file, "", "audio: a mixer group needs a name, got " + DescribeJson(entry));
            continue;
        }
        Group group{name->get<std::string>(), -1};
        if (mixer->FindGroup(group.name) >= 0) {
            ReportLoadProblem(file, group.name, "audio: the group name is used twice");
            continue;
        }
        // Parents come first, which also rules out cycles.
        if (auto parent = entry.find("parent"); parent != entry.end() && !parent->is_null()) {
            // A parent that is not a string counts as unknown. A group refused here never enters
            // the list, so groups naming it as their parent are refused in turn.
            group.parent = parent->is_string() ? mixer->FindGroup(parent->get<std::string>()) : -1;
            if (group.parent < 0) {
                ReportLoadProblem(file, group.name,
                                  "audio: the parent " + parent->dump() + " is not a group listed before it");
                continue;
            }
        }
        // In decibels, at most +20 as in a mixing desk: louder values are refused (logged, 0 dB), since
        // the gain is 10^(dB/20) of the sum along the group's parents, and a few hundred decibels make
        // it infinite.
        JsonReader reader(file, group.name, "audio: ");
        float volume = static_cast<float>(
            reader.Number(entry, "volume", NumberRange{-limits::kMagnitude, kMaxDecibels}).value_or(0.0));
        // Both lists grow together and only for accepted groups, which keeps one index valid for
        // both.
        mixer->groups_.push_back(std::move(group));
        mixer->decibels_.push_back(volume);
    }
    if (auto exposed = document.find("exposedParameters"); exposed != document.end()) {
        if (!exposed->is_object()) {
            ReportLoadProblem(file, "",
                              "audio: \"exposedParameters\" must map parameter names to group names");
        } else {
            for (auto it = exposed->begin(); it != exposed->end(); ++it) {
                int group = it->is_string() ? mixer->FindGroup(it->get<std::string>()) : -1;
                if (group < 0) {
                    ReportLoadProblem(file, it.key(),
                                      "audio: the parameter names no group of the mixer: " + it->dump());
                    continue;
                }
                mixer->exposed_.emplace_back(it.key(), group);
            }
        }
    }
    return mixer;
}

// The counter is shared by all mixers, so no two changes get the same version, even in different
// mixers. The first one handed out is 1.
uint64_t AudioMixer::NextVersion() {
    static uint64_t last = 0;
    return ++last;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) const {
    for (const auto& [name, group] : exposed_) {
        if (name != parameter) continue;
        decibels_[group] = decibels;
        // The version moves on even if the new level equals the old one.
        version_ = NextVersion();
        return true;
    }
    log::Warning("audio: the mixer " + file_ + " has no exposed parameter \"" + std::string(parameter) +
                 "\"");
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const auto& [name, group] : exposed_) {
        if (name == parameter) return decibels_[group];
    }
    return std::nullopt;
}

float AudioMixer::GroupDecibels(int group) const {
    assert(group >= 0 && group < static_cast<int>(groups_.size()));
    return decibels_[group];
}

// Decibels add up along the parents: a group at -6 under one at -14 sums to -20, a gain of 0.1.
// One silent group on the way mutes the result, however loud the others are. The walk ends because
// a parent's index is lower than its child's.
float AudioMixer::GroupGain(int group) const {
    float sum = 0.0f;
    for (int g = group; g >= 0; g = groups_[g].parent) {
        if (decibels_[g] <= kSilenceDecibels) return 0.0f;
        sum += decibels_[g];
    }
    return audio::DecibelsToGain(sum);
}

std::shared_ptr<AudioMixer> AssetLoader<AudioMixer>::Load(std::string_view resourcePath) {
    auto document = resources::LoadJson(resourcePath, "audioMixer");
    if (!document) return nullptr;
    return AudioMixer::FromJson(*document, std::string(resourcePath));
}

}  // namespace engine
