/*
 * Reads activation clips and switches a scene object on and off by them. Evaluate looks only at
 * the current time, so a jump forwards or backwards gives the right state. What belongs to one
 * playback, such as the saved state, lives in the TrackBinding, which leaves the track itself
 * unchanged.
 */
#include "engine/timeline/activation_track.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/timeline/clip_search.hpp"

namespace engine {

ActivationTrack::ActivationTrack(TrackHeader header)
    : TimelineTrack(TrackKind::Activation, std::move(header.name), std::move(header.typeName),
                    std::move(header.binding)) {}

std::unique_ptr<TimelineTrack> ActivationTrack::Read(TrackHeader header, const nlohmann::json& clips,
                                                     TrackReader& reader) {
    std::unique_ptr<ActivationTrack> track(new ActivationTrack(std::move(header)));
    for (size_t i = 0; i < clips.size(); ++i) {
        const nlohmann::json& c = clips[i];
        Clip clip;
        // One bad clip rejects the whole track.
        if (!reader.Clip(c, i, {"start", "duration"}) || !reader.Seconds(c, i, "start", clip.start, true) ||
            !reader.Seconds(c, i, "duration", clip.duration, true))
            return nullptr;
        track->clips_.push_back(clip);
        track->end_ = std::max(track->end_, clip.start + clip.duration);
        track->longest_ = std::max(track->longest_, clip.duration);
    }
    std::stable_sort(track->clips_.begin(), track->clips_.end(),
                     [](const Clip& a, const Clip& b) { return a.start < b.start; });
    return track;
}

// A component stands for the object that owns it. The result is a SceneObject or null, which
// Evaluate and Release rely on for their static_cast.
Object* ActivationTrack::TargetFrom(Object* given) const {
    if (auto* object = dynamic_cast<SceneObject*>(given)) return object;
    if (auto* component = dynamic_cast<Component*>(given)) return &component->Owner();
    return nullptr;
}

void ActivationTrack::Evaluate(TrackBinding& binding, double /*previous*/, double time) const {
    auto* object = static_cast<SceneObject*>(binding.target.Get());
    if (!object) return;
    // The state is saved once, before the first change; saving on a later call would record the
    // track's own setting instead.
    if (!binding.driving) {
        binding.driving = true;
        binding.savedActive = object->ActiveSelf();
    }
    bool active = std::any_of(clips_.begin(), clips_.end(), [time](const Clip& c) {
        // The end is exclusive: start 1 and duration 4 cover 1 up to, but not including, 5.
        return time >= c.start && time < c.start + c.duration;
    });
    if (object->ActiveSelf() != active) object->SetActive(active);
}

void ActivationTrack::Release(TrackBinding& binding) const {
    if (auto* object = static_cast<SceneObject*>(binding.target.Get()))
        object->SetActive(binding.savedActive);
}

}  // namespace engine
