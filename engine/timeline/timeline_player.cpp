/*
 * Plays an asset by keeping one TrackBinding for each track, at the track's own index. Play finds
 * the targets, prepares the tracks and evaluates time 0; Tick then evaluates the span of each
 * frame and finishes with Stop, which releases what was driven. Sync keeps the bindings in step
 * with the asset and runs before they are handed out or playing starts. A track may stop the
 * player in the middle of an evaluation, so playing_ is tested again along the way.
 */
#include "engine/timeline/timeline_player.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/timeline/scene_lookup.hpp"
#include "engine/timeline/timeline_check.hpp"
#include "engine/timeline/timeline_system.hpp"

namespace engine {

void TimelinePlayer::Sync() {
    const TimelineAsset* current = asset.Get();
    if (current == synced_) return;
    // Stop has to come first, while synced_ and bindings_ still belong together, because it
    // releases the old targets through the old tracks. The assignment below then drops the old
    // bindings, including those set through SetBinding.
    if (playing_) Stop();
    synced_ = current;
    bindings_.assign(current ? current->Tracks().size() : 0, TrackBinding{});
}

// Tracks are matched by address, so a track of another asset gives nullptr. The pointer returned
// goes into bindings_ and must not be kept past the next change of asset.
TrackBinding* TimelinePlayer::BindingOf(const TimelineTrack& track) {
    Sync();
    if (!synced_) return nullptr;
    const auto& tracks = synced_->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].get() == &track) return &bindings_[i];
    }
    return nullptr;
}

std::vector<TimelineOutput> TimelinePlayer::Outputs() {
    Sync();
    std::vector<TimelineOutput> outputs;
    if (!synced_) return outputs;
    for (const auto& track : synced_->Tracks())
        outputs.push_back({track.get(), track->Name(), track->TypeName()});
    return outputs;
}

void TimelinePlayer::SetBinding(const TimelineTrack& track, Object* target) {
    TrackBinding* binding = BindingOf(track);
    if (!binding) {
        log::Warning("timeline: the player on \"" + Owner().Name() + "\" has no track " + track.Describe());
        return;
    }
    Object* adopted = target ? track.TargetFrom(target) : nullptr;
    if (target && !adopted)
        log::Warning("timeline: " + track.Describe() + " cannot drive the object given; it stays unbound");
    // The old target is released while the binding still holds it; overwritten first, it would
    // never be handed back. Clearing `driving` keeps the new target from being released before the
    // track has driven it.
    if (playing_ && binding->driving) {
        track.Release(*binding);
        binding->driving = false;
    }
    binding->target = adopted;
    // Set for nullptr and for a refused target too, so the stored binding is no longer looked up
    // and the track stays silent until another target is set.
    binding->assigned = true;
}

Object* TimelinePlayer::Binding(const TimelineTrack& track) {
    TrackBinding* binding = BindingOf(track);
    return binding ? binding->target.Get() : nullptr;
}

void TimelinePlayer::Play() {
    Sync();
    if (playing_) Stop();
    if (!synced_) {
        log::Warning("timeline: the player on \"" + Owner().Name() + "\" has no timeline to play");
        return;
    }
    World& world = Owner().GetWorld();
    const auto& tracks = synced_->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = *tracks[i];
        TrackBinding& binding = bindings_[i];
        // Stored bindings are looked up afresh on each Play. An object that is there but has
        // nothing to drive yet gives no warning; Evaluate goes on looking.
        if (!binding.assigned && !track.StoredBinding().empty()) {
            SceneObject* object = FindSceneObject(world, track.StoredBinding());
            binding.target = object ? track.TargetFrom(object) : nullptr;
            if (!object)
                log::Warning("timeline: " + synced_->File() + ": " + track.Describe() + ": nothing named \"" +
                             track.StoredBinding() + "\" to drive; the track plays nothing");
        }
        // Runs without a target as well, since Evaluate may find one later in the same play.
        track.Prepare(binding, world, synced_->File());
    }
    log::Info("timeline: " + synced_->File() + " plays on " + Owner().Name());
    // Must be set before Evaluate, whose loop runs only while playing_ is true.
    playing_ = true;
    time_ = 0;
    // The previous time of -1 lies before every clip that starts at 0, so such a clip counts as
    // just passed.
    Evaluate(-1, 0);
}

void TimelinePlayer::Stop() {
    if (!playing_) return;
    log::Info("timeline: " + synced_->File() + " stops on " + Owner().Name() + " at " +
              std::to_string(static_cast<int>(time_ * 1000)) + " ms; its targets are released");
    // Cleared before the targets are released, so a Stop called from a release returns at once and
    // an evaluation under way ends after its current track.
    playing_ = false;
    time_ = 0;
    ReleaseAll();
}

void TimelinePlayer::Evaluate(double previous, double time) {
    const auto& tracks = synced_->Tracks();
    for (size_t i = 0; i < tracks.size() && playing_; ++i) {
        TrackBinding& binding = bindings_[i];
        if (!binding.target && !binding.assigned && !tracks[i]->StoredBinding().empty()) {
            // What the track drives may be made while the timeline plays (a bubble its speaker opens once
            // an activation track has switched the speaker on); it is looked for until it is there.
            if (SceneObject* object = FindSceneObject(Owner().GetWorld(), tracks[i]->StoredBinding()))
                binding.target = tracks[i]->TargetFrom(object);
        }
        if (binding.target) tracks[i]->Evaluate(binding, previous, time);
    }
}

void TimelinePlayer::ReleaseAll() {
    if (!synced_) return;
    const auto& tracks = synced_->Tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        TrackBinding& binding = bindings_[i];
        if (!binding.driving) continue;
        // Cleared ahead of the call, so a release that leads back into the player does not release
        // this target twice.
        binding.driving = false;
        tracks[i]->Release(binding);
    }
}

void TimelinePlayer::Tick(float deltaTime) {
    // The first tick after the start only decides on auto play and returns: Play has already
    // evaluated time 0, and the clock moves from the next frame on. playOnAwake is read this once,
    // so changing it later has no effect.
    if (!autoPlayDone_) {
        if (!HasStarted()) return;
        autoPlayDone_ = true;
        if (playOnAwake) Play();
        return;
    }
    if (!playing_) return;
    // A changed asset ends the play; the new one does not start until Play is called.
    if (asset.Get() != synced_) {
        Stop();
        return;
    }
    double previous = time_;
    double next = time_ + deltaTime;
    double end = synced_->Duration();
    // Clamped so the last evaluation falls exactly on the end: at 7.99 of 8 seconds, a frame of
    // 0.02 evaluates 8, not 8.01, and then stops.
    Evaluate(previous, std::min(next, end));
    // Going on would write `next` into time_ after Stop has set it back to 0.
    if (!playing_) return;  // a track stopped it
    if (next >= end) {
        Stop();
    } else {
        time_ = next;
    }
}

void TimelinePlayer::OnEnable() {
    Owner().GetWorld().Service<TimelineSystem>().Add(*this);
}

// autoPlayDone_ stays set, so a player enabled again does not start by itself a second time.
void TimelinePlayer::OnDisable() {
    Stop();
    Owner().GetWorld().Service<TimelineSystem>().Remove(*this);
}

void TimelinePlayer::CheckLevelData(LevelCheck& check) const {
    if (const TimelineAsset* timeline = asset.Get()) CheckTimelineAgainstScene(*timeline, *this, check);
}

void TimelinePlayer::Reflect(TypeBuilder<TimelinePlayer>& t) {
    // These strings are the keys level data uses, so renaming one breaks existing levels.
    t.Field("asset", &TimelinePlayer::asset).Field("playOnAwake", &TimelinePlayer::playOnAwake);
    t.Check(&TimelinePlayer::CheckLevelData);
    t.Method("Play", &TimelinePlayer::Play).Method("Stop", &TimelinePlayer::Stop);
}

}  // namespace engine
