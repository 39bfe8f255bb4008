/*
 * Fades the scene's global lights by one shared level. The trigger callbacks only note whether the
 * player is inside, and Update moves the level towards the matching target.
 */
#include "game/mechanics/dark_zone.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace embers {

void DarkZone::Start() {
    for (engine::GlobalLight2D* light : Owner().GetWorld().FindObjectsOfType<engine::GlobalLight2D>(true))
        lights_.push_back({light, light->intensity});
    if (lights_.empty()) engine::log::Warning(Owner().Name() + ": 场景里没有全局光，暗区不会变暗");
}

void DarkZone::Update() {
    float target = inside_ ? ambientFactor : 1.0f;
    // An exact comparison is enough, because the min and max below land on the target itself. Once
    // there, the lights are no longer written.
    if (level_ == target) return;
    // Time is for the full range: with fadeTime 0.6 a 0.03 s frame moves 0.05, so fading to 0.5
    // takes only 0.3 s.
    float step = fadeTime > 0 ? engine::Time::DeltaTime() / fadeTime : 1.0f;
    level_ = level_ < target ? std::min(target, level_ + step) : std::max(target, level_ - step);
    for (const Dimmed& dimmed : lights_) {
        // Scaled from the noted full strength, so repeated fades do not add up.
        if (engine::GlobalLight2D* light = dimmed.light.Get()) light->intensity = dimmed.full * level_;
    }
}

void DarkZone::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag("Player")) inside_ = true;
}

void DarkZone::OnTriggerExit(engine::Collider& other) {
    if (other.Owner().CompareTag("Player")) inside_ = false;
}

void DarkZone::Reflect(engine::TypeBuilder<DarkZone>& t) {
    t.Field("ambientFactor", &DarkZone::ambientFactor)
        .Range(0, 1)
        .Hint("暗区里剩下的全局光比例，0 为全黑")
        .Field("fadeTime", &DarkZone::fadeTime)
        .Hint("变暗和恢复所用的时间（秒）");
}

}  // namespace embers
