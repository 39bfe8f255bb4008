#pragma once
// Placed in a scene with a cut-scene: before the first frame it binds the timeline's tracks to the
// scene (a camera track to the "Main Camera"'s CameraBlender, animation tracks to `animator`; the
// other tracks keep the binding stored in the asset), so that the cut-scene waits for its start
// button; the scene's buttons call OnStartButtonClick and OnStopButtonClick. It stands alone: it uses
// neither the game architecture nor the game root.
//
//   {"type": "TimelineManager", "asset": "Timelines/Ending", "animator": {"$ref": 12}}

#include "engine/scene/asset_ref.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/timeline/timeline_asset.hpp"

namespace engine {
class Animator;
class LevelCheck;
class TimelinePlayer;
}  // namespace engine

namespace embers {

class TimelineManager : public engine::Behaviour {
public:
    engine::AssetRef<engine::TimelineAsset> asset;
    engine::Ref<engine::Animator> animator;

    // Logs "开启过场动画" and plays the cut-scene from its start.
    void OnStartButtonClick();
    // Logs "关闭过场动画" and stops it, which gives the camera and the animator back.
    void OnStopButtonClick();

    engine::TimelinePlayer* Director() const { return director.Get(); }

    // The level check: what `asset` names that the scene lacks, unless a timeline player beside it
    // holds the same asset and reports it already.
    void CheckLevelData(engine::LevelCheck& check) const;

    static void Reflect(engine::TypeBuilder<TimelineManager>& t);

protected:
    // Takes or adds the timeline player, keeps it from starting by itself and binds the tracks.
    void Start() override;

private:
    void Bind(engine::TimelinePlayer& player);

    engine::Ref<engine::TimelinePlayer> director;
};

}  // namespace embers
