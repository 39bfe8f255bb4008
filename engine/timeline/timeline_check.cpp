#include "engine/timeline/timeline_check.hpp"

#include "engine/render/camera_shot.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/scene/world.hpp"
#include "engine/timeline/camera_track.hpp"
#include "engine/timeline/scene_lookup.hpp"
#include "engine/timeline/timeline_player.hpp"

namespace engine {

int ReportUnresolvedBindings(World& world) {
    int problems = 0;
    for (TimelinePlayer* player : world.FindObjectsOfType<TimelinePlayer>(true)) {
        const TimelineAsset* asset = player->asset.Get();
        if (!asset) continue;
        for (const auto& track : asset->Tracks()) {
            const std::string label = "track '" + track->Name() + "'";
            // The object only: what a field track drives below it may be put there while the game runs.
            if (const std::string& name = track->StoredBinding();
                !name.empty() && !FindSceneObject(world, name)) {
                ReportLoadProblem(asset->File(), label,
                                  "the stored binding \"" + name + "\" names no object of the scene");
                ++problems;
            }
            if (const auto* camera = dynamic_cast<const CameraTrack*>(track.get())) {
                for (const CameraTrack::Clip& clip : camera->Clips()) {
                    SceneObject* object = FindSceneObject(world, clip.shot);
                    if (!object || !object->GetComponent<CameraShot>()) {
                        ReportLoadProblem(asset->File(), label,
                                          "no shot named \"" + clip.shot + "\" in the scene");
                        ++problems;
                    }
                }
            }
        }
    }
    return problems;
}

}  // namespace engine
