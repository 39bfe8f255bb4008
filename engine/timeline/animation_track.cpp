/*
 * Reads clips that name animator states and poses the bound Animator from them. Read checks and
 * sorts the clips, TargetFrom finds the Animator, and Evaluate works out the state and the time
 * within it from the current time alone. Release then hands the Animator back.
 */
#include "engine/timeline/animation_track.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/animation/animator.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/timeline/clip_search.hpp"

namespace engine {

AnimationTrack::AnimationTrack(TrackHeader header)
    : TimelineTrack(TrackKind::Animation, std::move(header.name), std::move(header.typeName), {}) {}

std::unique_ptr<TimelineTrack> AnimationTrack::Read(TrackHeader header, const nlohmann::json& clips,
                                                    TrackReader& reader) {
    std::unique_ptr<AnimationTrack> track(new AnimationTrack(std::move(header)));
    for (size_t i = 0; i < clips.size(); ++i) {
        const nlohmann::json& c = clips[i];
        Clip clip;
        if (!reader.Clip(c, i, {"start", "duration", "state", "speed"}) ||
            !reader.Seconds(c, i, "start", clip.start, true) ||
            !reader.Seconds(c, i, "duration", clip.duration, true) || !reader.Text(c, i, "state", clip.state))
            return nullptr;
        // Speed is optional and stays 1 when left out. 0 is allowed and keeps the clip at the
        // first moment of its state.
        if (auto speed = c.find("speed"); speed != c.end()) {
            if (!speed->is_number() || !std::isfinite(speed->get<double>()) || speed->get<double>() < 0) {
                reader.Problem("clip " + std::to_string(i) + ": \"speed\" must be a number from 0");
                return nullptr;
            }
            clip.speed = speed->get<float>();
        }
        track->clips_.push_back(std::move(clip));
    }
    // The search in Evaluate depends on this: it needs the clips in start order and the longest
    // duration to know when to stop.
    SortAndMeasureClips(track->clips_, track->end_, track->longest_);
    return track;
}

Object* AnimationTrack::TargetFrom(Object* given) const {
    if (auto* animator = dynamic_cast<Animator*>(given)) return animator;
    if (auto* object = dynamic_cast<SceneObject*>(given)) return object->GetComponent<Animator>();
    return nullptr;
}

void AnimationTrack::Evaluate(TrackBinding& binding, double /*previous*/, double time) const {
    auto* animator = static_cast<Animator*>(binding.target.Get());
    if (!animator) return;
    // The latest clip that covers the time wins.
    const Clip* shown = nullptr;
    ForClipsCovering(clips_, longest_, time, [&](size_t i) {
        // Clips are visited latest start first, so the first hit is the winner and returning false
        // ends the search.
        shown = &clips_[i];
        return false;
    });
    // In a gap the animator is not driven again, so it is left with the last state and time it was
    // given.
    if (!shown) return;
    binding.driving = true;
    // For a clip starting at 2 with speed 0.5, time 5 gives 1.5 s into the state.
    animator->Drive(shown->state, static_cast<float>((time - shown->start) * shown->speed));
}

void AnimationTrack::Release(TrackBinding& binding) const {
    if (auto* animator = static_cast<Animator*>(binding.target.Get())) animator->Release();
}

}  // namespace engine
