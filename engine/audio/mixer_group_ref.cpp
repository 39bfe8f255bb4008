/*
 * Turns a mixer group between its text form and a loaded mixer with a group index. Read settles
 * the path and the name first, then loads the mixer and looks up the group, and assigns the result
 * only when all of that worked, so a failed read leaves the old value alone. Write gives back the
 * text form, whichever form was read.
 */
#include "engine/audio/mixer_group_ref.hpp"

#include "engine/resources/json_reader.hpp"

#include <cassert>

#include "engine/scene/field_codec.hpp"

namespace engine {

AudioMixerGroupRef::AudioMixerGroupRef(std::shared_ptr<const AudioMixer> mixer_, std::string_view groupName)
    : mixer(std::move(mixer_)), group(mixer ? mixer->FindGroup(groupName) : -1) {
    assert(group >= 0 && "the group is not part of the mixer");
}

const std::string& AudioMixerGroupRef::GroupName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return *this ? mixer->Groups()[group].name : none;
}

std::string AudioMixerGroupRef::Text() const {
    return *this ? mixer->File() + "#" + GroupName() : std::string();
}

bool FieldCodec<AudioMixerGroupRef>::Read(const nlohmann::json& j, AudioMixerGroupRef& out,
                                          const FieldContext& ctx) {
    std::string mixerPath;
    std::string groupName;
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = AudioMixerGroupRef();
        return true;
    }
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // The last '#' divides the text, so a path may contain one but a group name may not:
        // "A#B#Music" is group "Music" of "A#B".
        size_t hash = text.rfind('#');
        if (hash != std::string::npos) {
            mixerPath = text.substr(0, hash);
            groupName = text.substr(hash + 1);
        }
    } else if (j.is_object() && j.contains("mixer") && j["mixer"].is_string() && j.contains("group") &&
               j["group"].is_string()) {
        mixerPath = j["mixer"].get<std::string>();
        groupName = j["group"].get<std::string>();
    }
    // Text without a '#' and values of any other shape arrive here with both parts still empty.
    if (mixerPath.empty() || groupName.empty()) {
        ctx.Problem("expected a mixer group as \"Audio/Mixer#Group\", got " + DescribeJson(j));
        return false;
    }
    auto mixer = resources::Load<AudioMixer>(mixerPath);
    if (!mixer) {
        ctx.Problem("missing mixer \"" + mixerPath + "\"");
        return false;
    }
    // Tested before the constructor runs, since a wrong name in a file should be reported and not
    // trip its assertion.
    if (mixer->FindGroup(groupName) < 0) {
        ctx.Problem("the mixer \"" + mixerPath + "\" has no group \"" + groupName + "\"");
        return false;
    }
    out = AudioMixerGroupRef(std::move(mixer), groupName);
    return true;
}

nlohmann::json FieldCodec<AudioMixerGroupRef>::Write(const AudioMixerGroupRef& v) {
    return v.Text();
}
EditorType FieldCodec<AudioMixerGroupRef>::Editor() {
    return {"string"};
}
}  // namespace engine
