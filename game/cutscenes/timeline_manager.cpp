/*
 * Prepares a cut-scene and plays or stops it on request. Start finds or adds a timeline player,
 * remembers it in `director`, hands it the asset and lets Bind connect the tracks to scene objects
 * by the type name each output asks for. The two button methods work only through `director`, so
 * before Start has run a start request logs an error and a stop request does nothing more than
 * log.
 */
#include "game/cutscenes/timeline_manager.hpp"

#include <typeindex>

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera_blender.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/timeline/timeline_check.hpp"
#include "engine/timeline/timeline_player.hpp"

namespace embers {
namespace {

// The result is a reference, so the empty name for an unregistered type has to be static to
// outlive the call.
const std::string& FullNameOf(std::type_index type) {
    static const std::string none;
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
    return info ? info->fullName : none;
}

// "Level/Hero" gives "Hero"; a name without a slash comes back whole. The view points into the
// caller's text.
std::string_view LastPart(std::string_view streamName) {
    size_t slash = streamName.rfind('/');
    return slash == std::string_view::npos ? streamName : streamName.substr(slash + 1);
}

}  // namespace

void TimelineManager::Start() {
    engine::TimelinePlayer* player = GetComponent<engine::TimelinePlayer>();
    if (!player) player = Owner().AddComponent<engine::TimelinePlayer>();
    director = player;
    // Done before the asset check, so a player already on the object is kept from starting by
    // itself even when `asset` is missing.
    player->playOnAwake = false;
    if (!asset) {
        engine::log::Error(Owner().Name() +
                           "的TimelineManager没有可播放的过场动画（asset未设置或无法加载），不绑定也不播放");
        return;
    }
    // The asset must be in place before Bind, which walks the player's outputs.
    player->asset = asset;
    Bind(*player);
}

void TimelineManager::Bind(engine::TimelinePlayer& player) {
    const std::string& cameraType = FullNameOf(typeid(engine::CameraBlender));
    const std::string& animatorType = FullNameOf(typeid(engine::Animator));
    for (const engine::TimelineOutput& output : player.Outputs()) {
        engine::log::Info("track绑定对象" + output.track->Describe());
        engine::log::Info("对应track名称:" + std::string(output.streamName));
        engine::log::Info("track需要的value类型" + std::string(output.typeName));
        if (output.typeName == cameraType) {
            engine::SceneObject* camera = Owner().GetWorld().Find("Main Camera");
            engine::CameraBlender* blender = camera ? camera->GetComponent<engine::CameraBlender>() : nullptr;
            if (!blender) {
                engine::log::Warning("场景里没有名为Main Camera的对象或它没有CameraBlender，" +
                                     output.track->Describe() + "不绑定");
                // Skips this track only; the remaining outputs are still bound.
                continue;
            }
            player.SetBinding(*output.track, blender);
            engine::log::Info(camera->Name() + " (" + cameraType + ")");
        } else if (output.typeName == animatorType) {
            engine::log::Info(std::string(LastPart(output.streamName)));
            player.SetBinding(*output.track, animator.Get());
        }
    }
}

void TimelineManager::OnStartButtonClick() {
    engine::log::Info("开启过场动画");
    engine::TimelinePlayer* player = director.Get();
    // Covers both a manager whose Start has not run and a player left without an asset.
    if (!player || !player->asset) {
        engine::log::Error(Owner().Name() + "的TimelineManager还没有可播放的过场动画，什么也不播放");
        return;
    }
    player->Play();
}

void TimelineManager::OnStopButtonClick() {
    engine::log::Info("关闭过场动画");
    if (engine::TimelinePlayer* player = director.Get()) player->Stop();
}

void TimelineManager::CheckLevelData(engine::LevelCheck& check) const {
    const engine::TimelineAsset* timeline = asset.Get();
    if (!timeline) return;
    // Looked up as a component because `director` is empty until Start has run.
    const engine::TimelinePlayer* player = GetComponent<engine::TimelinePlayer>();
    if (player && player->asset.Get() == timeline) return;
    engine::CheckTimelineAgainstScene(*timeline, *this, check);
}

void TimelineManager::Reflect(engine::TypeBuilder<TimelineManager>& t) {
    t.Field("asset", &TimelineManager::asset).Field("animator", &TimelineManager::animator);
    t.Check(&TimelineManager::CheckLevelData);
    t.Method("OnStartButtonClick", &TimelineManager::OnStartButtonClick)
        .Method("OnStopButtonClick", &TimelineManager::OnStopButtonClick);
}

}  // namespace embers
