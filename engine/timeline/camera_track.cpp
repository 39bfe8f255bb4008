/*
 * Reads camera clips and turns the current time into one blend for the bound CameraBlender.
 * Prepare must run before Evaluate, because it looks up each clip's shot in the world and stores
 * it in the binding. Evaluate then picks one of three cases: no clip, two overlapping clips, or a
 * single clip with its easing.
 */
#include "engine/timeline/camera_track.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/render/camera_blender.hpp"
#include "engine/render/camera_shot.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/timeline/clip_search.hpp"
#include "engine/timeline/scene_lookup.hpp"

namespace engine {
namespace {

// Clamps to 0..1, then eases with zero slope at both ends: 0.25 gives 0.15625 and 0.5 gives 0.5.
float Smooth(double t) {
    float x = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return x * x * (3 - 2 * x);
}

}  // namespace

CameraTrack::CameraTrack(TrackHeader header)
    : TimelineTrack(TrackKind::Camera, std::move(header.name), std::move(header.typeName), {}) {}

std::unique_ptr<TimelineTrack> CameraTrack::Read(TrackHeader header, const nlohmann::json& clips,
                                                 TrackReader& reader) {
    std::unique_ptr<CameraTrack> track(new CameraTrack(std::move(header)));
    for (size_t i = 0; i < clips.size(); ++i) {
        const nlohmann::json& c = clips[i];
        Clip clip;
        if (!reader.Clip(c, i, {"start", "duration", "shot", "easeIn", "easeOut"}) ||
            !reader.Seconds(c, i, "start", clip.start, true) ||
            !reader.Seconds(c, i, "duration", clip.duration, true) || !reader.Text(c, i, "shot", clip.shot) ||
            !reader.Seconds(c, i, "easeIn", clip.easeIn, false) ||
            !reader.Seconds(c, i, "easeOut", clip.easeOut, false))
            return nullptr;
        track->clips_.push_back(std::move(clip));
    }
    SortAndMeasureClips(track->clips_, track->end_, track->longest_);
    return track;
}

Object* CameraTrack::TargetFrom(Object* given) const {
    if (auto* blender = dynamic_cast<CameraBlender*>(given)) return blender;
    if (auto* object = dynamic_cast<SceneObject*>(given)) return object->GetComponent<CameraBlender>();
    return nullptr;
}

void CameraTrack::Prepare(TrackBinding& binding, World& world, const std::string& file) const {
    binding.clipObjects.clear();
    for (const Clip& clip : clips_) {
        SceneObject* object = FindSceneObject(world, clip.shot);
        CameraShot* shot = object ? object->GetComponent<CameraShot>() : nullptr;
        if (!shot)
            log::Warning("timeline: " + file + ": " + Describe() + ": no shot named \"" + clip.shot +
                         "\" in the scene; that clip shows the default shot");
        // A missing shot is stored as null rather than skipped, so that entry i still belongs to
        // clip i.
        binding.clipObjects.emplace_back(shot);
    }
}

void CameraTrack::Evaluate(TrackBinding& binding, double /*previous*/, double time) const {
    auto* blender = static_cast<CameraBlender*>(binding.target.Get());
    if (!blender) return;
    // Gives null, and so the default shot, when the binding holds no entry for the clip.
    auto shotOf = [&](size_t clip) {
        return clip < binding.clipObjects.size() ? static_cast<CameraShot*>(binding.clipObjects[clip].Get())
                                                 : nullptr;
    };
    // The two latest clips that cover the time: the earlier one blends into the later one.
    size_t later = clips_.size(), earlier = clips_.size();
    // The first hit fills `later` and the second fills `earlier`, which ends the search; a third
    // clip covering the same time plays no part. The clip count stands for "none".
    ForClipsCovering(clips_, longest_, time, [&](size_t i) {
        (later == clips_.size() ? later : earlier) = i;
        return earlier == clips_.size();
    });
    // Set even where no clip covers the time, since the default shot is then driven as well.
    binding.driving = true;
    if (later == clips_.size()) {
        blender->Drive(nullptr, nullptr, 0);
        return;
    }
    const Clip& to = clips_[later];
    if (earlier != clips_.size()) {
        const Clip& from = clips_[earlier];
        // Clips at 0..3 and 2..5 overlap from 2 to 3, so time 2.5 is halfway and gives weight 0.5.
        // The clips' own easing is not applied during an overlap.
        double overlapEnd = std::min(from.start + from.duration, to.start + to.duration);
        double span = overlapEnd - to.start;
        blender->Drive(shotOf(earlier), shotOf(later), span > 0 ? Smooth((time - to.start) / span) : 1.0f);
        return;
    }
    // The smaller of the two ramps wins, so eases that meet never reach full weight: a 1 s clip
    // with both eases at 1 s peaks at 0.5 in its middle.
    double weight = 1;
    if (to.easeIn > 0) weight = std::min(weight, (time - to.start) / to.easeIn);
    if (to.easeOut > 0) weight = std::min(weight, (to.start + to.duration - time) / to.easeOut);
    blender->Drive(nullptr, shotOf(later), Smooth(weight));
}

void CameraTrack::Release(TrackBinding& binding) const {
    if (auto* blender = static_cast<CameraBlender*>(binding.target.Get())) blender->Release();
}

}  // namespace engine
