#pragma once
// One track of a timeline asset: the kind of thing it drives, by the full type name of that kind, and
// its clips over time. A track is a read-only part of an asset that many players may share; what one
// player keeps for a track while it plays (the target, what to give back on release) is a
// TrackBinding.
//
// The kinds:
//   animation   an Animator: shows the named state of each clip, from the clip's start
//   camera      the camera's CameraBlender: shows each clip's shot; overlapping clips blend
//   activation  a scene object: active while a clip covers the time, inactive otherwise
//   field       a component's public field: set to the clip's value when the clip starts
// Animation and camera tracks are bound by the scene that plays them; the others store the name of the
// scene object they drive, which the player looks up when it starts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.hpp"

namespace engine {

class World;

enum class TrackKind { Animation, Camera, Activation, Field };

std::string_view KindName(TrackKind kind);
std::optional<TrackKind> KindFromName(std::string_view name);

struct TrackBinding {
    Ref<Object> target;
    // Set through the player; without it the track's stored binding is looked up when playing starts.
    bool assigned = false;
    // Whether the track has driven the target since playing started (only such a target is released).
    bool driving = false;
    // Activation: the object's own state, given back on release.
    bool savedActive = false;
    // Camera: each clip's shot, looked up when playing starts.
    std::vector<Ref<Object>> clipObjects;
};

class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;
    TimelineTrack(const TimelineTrack&) = delete;
    TimelineTrack& operator=(const TimelineTrack&) = delete;

    // The stream name; it may hold "/"-separated parts.
    const std::string& Name() const { return name_; }
    TrackKind Kind() const { return kind_; }
    // The full type name of what the track drives ("Engine.Animation.Animator").
    const std::string& TypeName() const { return typeName_; }
    // The scene object the asset names for the track; empty for animation and camera tracks.
    const std::string& StoredBinding() const { return storedBinding_; }
    // When the last clip ends, in seconds.
    double End() const { return end_; }
    // "name (kind track)", for log lines.
    std::string Describe() const;

    // What this track drives, given an object: the object itself when it is of the right kind, or the
    // right component of a scene object. nullptr when it has none.
    virtual Object* TargetFrom(Object* given) const = 0;
    // Looks up what the clips name (camera shots) when playing starts.
    virtual void Prepare(TrackBinding& /*binding*/, World& /*world*/, const std::string& /*file*/) const {}
    // Drives the target for `time`; `previous` is the time of the evaluation before (negative when
    // playing has just started). Allocates nothing.
    virtual void Evaluate(TrackBinding& binding, double previous, double time) const = 0;
    // Hands the target back.
    virtual void Release(TrackBinding& binding) const = 0;

protected:
    TimelineTrack(TrackKind kind, std::string name, std::string typeName, std::string storedBinding)
        : kind_(kind),
          name_(std::move(name)),
          typeName_(std::move(typeName)),
          storedBinding_(std::move(storedBinding)) {}
    double end_ = 0;
    double longest_ = 0;  // the longest clip's duration

private:
    TrackKind kind_;
    std::string name_;
    std::string typeName_;
    std::string storedBinding_;
};

}  // namespace engine
