#pragma once
// Plays a timeline asset on its scene object, in game time (slow motion slows it). Every track drives
// the target bound to it; a track without a target plays nothing. Tracks that store a binding (a scene
// object's name) are bound to that object when playing starts, unless a binding was set through the
// player; when the object or what the track drives on it is not there yet, it is looked for again on
// every frame until it is. Stop, and reaching the end, release every target: the camera goes back to its
// default shot, an animator to its own states, an activated object to its own state. Deactivating or
// destroying the player stops it.
//
// Where it runs in the frame: in the after-update phase, before the animators advance (see
// behaviour.hpp), so an animation track's state shows in the same frame. With `playOnAwake` the player
// starts by itself at the end of the frame's update phase in which it started, after every Start of
// that frame has run, so a behaviour that switches it off before the first frame wins.
//
//   {"type": "TimelinePlayer", "asset": "Timelines/Ending", "playOnAwake": false}

#include <string_view>
#include <vector>

#include "engine/scene/asset_ref.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/timeline/timeline_asset.hpp"

namespace engine {

class LevelCheck;

// One output of the asset: a track, its stream name and the full type name of what it drives.
struct TimelineOutput {
    const TimelineTrack* track = nullptr;
    std::string_view streamName;
    std::string_view typeName;
};

class TimelinePlayer : public Behaviour {
public:
    AssetRef<TimelineAsset> asset;
    bool playOnAwake = true;

    // From the start; playing already, it starts over. Without an asset it logs and plays nothing.
    void Play();
    // Releases every target; the time goes back to 0.
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the timeline.
    double Time() const { return time_; }

    std::vector<TimelineOutput> Outputs();
    // Binds a track of the asset to a target: an object of the kind the track drives, or a scene object
    // with such a component. An object of another kind logs a warning and leaves the track unbound;
    // nullptr unbinds it.
    void SetBinding(const TimelineTrack& track, Object* target);
    Object* Binding(const TimelineTrack& track);

    // The timeline phase: starts a player that should start by itself, moves a playing one on by the
    // frame's game time. Called by the world's timeline system.
    void Tick(float deltaTime);

    // The level check: what the asset names that the scene lacks.
    void CheckLevelData(LevelCheck& check) const;

    static void Reflect(TypeBuilder<TimelinePlayer>& t);

protected:
    // Joins the world's timeline system.
    void OnEnable() override;
    // Stops, and leaves the timeline system.
    void OnDisable() override;

private:
    // The bindings follow the asset: a new asset starts with none.
    void Sync();
    TrackBinding* BindingOf(const TimelineTrack& track);
    void Evaluate(double previous, double time);
    void ReleaseAll();

    const TimelineAsset* synced_ = nullptr;
    std::vector<TrackBinding> bindings_;
    bool playing_ = false;
    bool autoPlayDone_ = false;
    double time_ = 0;
};

}  // namespace engine
