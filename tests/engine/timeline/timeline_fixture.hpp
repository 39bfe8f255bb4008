#pragma once
// A world with the modules a timeline drives (render, animation, timeline) over a temporary content
// root: timelines written by the test, an animator controller with two states, a camera with a
// blender, two shots, and a component whose fields a field track sets.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation_module.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_blender.hpp"
#include "engine/render/camera_shot.hpp"
#include "engine/render/render_module.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/timeline/timeline_module.hpp"
#include "engine/timeline/timeline_player.hpp"
#include "engine/timeline/timeline_release.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {

// The fields a field track sets, and how often the timeline let go of it.
struct Signal : engine::Component, engine::TimelineReleaseListener {
    bool flag = false;
    float level = 0;
    std::string word;
    int released = 0;
    void OnTimelineReleased() override { ++released; }
    static void Reflect(engine::TypeBuilder<Signal>& t) {
        t.Field("flag", &Signal::flag).Field("level", &Signal::level).Field("word", &Signal::word);
    }
};

class TimelineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;  // exact in binary, so clip edges fall on frames

    TimelineFixture() {
        engine::render::RegisterTypes();
        engine::animation::RegisterTypes();
        engine::timeline::RegisterTypes();
        engine::TypeRegistry::Instance().Module("Test").Register<Signal>("Signal");
        for (const char* frame : {"S/idle_0", "S/talk_0", "S/talk_1", "S/wave_0"})
            content.Write(std::string(frame) + ".png", "");
        content.Write("C/guide.json", R"({"kind": "animatorController",
          "parameters": [{"name": "go", "type": "trigger"}],
          "states": [
            {"name": "idle", "frames": ["S/idle_0"], "transitions": [
              {"to": "wave", "conditions": [{"parameter": "go", "mode": "trigger"}]}]},
            {"name": "talk", "frames": ["S/talk_0", "S/talk_1"], "frameRate": 2},
            {"name": "wave", "frames": ["S/wave_0"]}]})");
    }

    // Writes content/Timelines/<name>.json.
    void WriteTimeline(const std::string& name, const std::string& json) {
        content.Write("Timelines/" + name + ".json", json);
    }

    engine::TimelinePlayer* MakePlayer(const std::string& timeline, bool playOnAwake = false) {
        auto* player = world.CreateObject("Director")->AddComponent<engine::TimelinePlayer>();
        player->asset = engine::AssetRef<engine::TimelineAsset>(timeline);
        player->playOnAwake = playOnAwake;
        return player;
    }

    engine::Camera* MakeCamera() {
        auto* object = world.CreateObject("Main Camera");
        object->SetPosition({1, 1, 0});
        auto* camera = object->AddComponent<engine::Camera>();
        blender = object->AddComponent<engine::CameraBlender>();
        return camera;
    }

    engine::CameraShot* MakeShot(const std::string& name, engine::Vec2 at, float size = 0) {
        auto* object = world.CreateObject(name);
        object->SetPosition({at.x, at.y, 0});
        auto* shot = object->AddComponent<engine::CameraShot>();
        shot->size = size;
        return shot;
    }

    engine::Animator* MakeAnimator(const std::string& name = "Guide") {
        auto* animator = world.CreateObject(name)->AddComponent<engine::Animator>();
        animator->controller = engine::AssetRef<engine::AnimatorController>("C/guide");
        return animator;
    }

    // The track of the player's asset with the name.
    const engine::TimelineTrack& Track(engine::TimelinePlayer& player, const std::string& name) {
        for (const engine::TimelineOutput& output : player.Outputs()) {
            if (output.streamName == name) return *output.track;
        }
        ADD_FAILURE() << "no track " << name;
        return *player.Outputs().front().track;
    }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Step(dt);
    }

    TempContent content;
    LogCapture log;
    engine::World world;
    engine::CameraBlender* blender = nullptr;
};

}  // namespace embers::test
