/*
 * Holds an asset's tracks against a scene without playing them. It uses the same name lookup as
 * the player, so an inactive object counts as present, and it carries on after a problem so that
 * one run lists them all.
 */
#include "engine/timeline/timeline_check.hpp"

#include "engine/render/camera_shot.hpp"
#include "engine/scene/level_check.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/timeline/camera_track.hpp"
#include "engine/timeline/scene_lookup.hpp"
#include "engine/timeline/timeline_asset.hpp"

namespace engine {

void CheckTimelineAgainstScene(const TimelineAsset& asset, const Component& holder, LevelCheck& check) {
    World& world = check.GetWorld();
    for (const auto& track : asset.Tracks()) {
        const std::string where = asset.File() + ": track '" + track->Name() + "': ";
        // An empty stored binding is no problem, since such a track gets its target through the
        // player.
        if (const std::string& name = track->StoredBinding(); !name.empty() && !FindSceneObject(world, name))
            check.Problem(holder, where + "the stored binding \"" + name + "\" names no object of the scene");
        if (const auto* camera = dynamic_cast<const CameraTrack*>(track.get())) {
            for (const CameraTrack::Clip& clip : camera->Clips()) {
                SceneObject* object = FindSceneObject(world, clip.shot);
                // The name alone is not enough: the object found under it must carry a CameraShot.
                if (!object || !object->GetComponent<CameraShot>())
                    check.Problem(holder, where + "no shot named \"" + clip.shot + "\" in the scene");
            }
        }
    }
}

}  // namespace engine
