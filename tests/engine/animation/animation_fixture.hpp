#pragma once
// A world with an animated object: a content folder the test writes controllers into (with empty
// sprite files for their frames), an Animator, a sink that records the frames it is shown, and a
// behaviour whose operations animation events call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/frame_sink.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {

struct RecordingSink : engine::Component, engine::AnimationFrameSink {
    std::vector<std::string> shown;
    void ShowAnimationFrame(const std::string& sprite) override { shown.push_back(sprite); }
};

struct EventTarget : engine::Behaviour {
    int deadPanels = 0;
    int lit = 0;
    std::vector<int> damage;
    engine::Animator* restartOnLit = nullptr;
    void PushDeadPanel() { ++deadPanels; }
    void Demage(int value) { damage.push_back(value); }
    void Lit() {
        ++lit;
        if (restartOnLit) restartOnLit->Play("idle");
    }
    static void Reflect(engine::TypeBuilder<EventTarget>& t) {
        t.Method("PushDeadPanel", &EventTarget::PushDeadPanel).Method("Lit", &EventTarget::Lit);
        t.Method("Demage", &EventTarget::Demage);
    }
};

class AnimationFixture : public ::testing::Test {
protected:
    AnimationFixture() {
        engine::TypeRegistry::Instance().Register<EventTarget>("TestEventTarget");
        engine::TypeRegistry::Instance().Register<RecordingSink>("TestFrameSink");
        engine::TypeRegistry::Instance().Register<engine::Animator>("Animator");
    }

    // Writes the controller, and an empty sprite file for every frame "S/<name>_<i>" it may use.
    void WriteController(const std::string& path, const std::string& json) {
        for (const char* name : {"idle", "walk", "jump", "dead", "a", "b", "c", "x", "y", "z", "left",
                                 "right", "up", "upright", "still"})
            for (int i = 0; i < 8; ++i)
                content.Write("S/" + std::string(name) + "_" + std::to_string(i) + ".png", "");
        content.Write(path + ".json", json);
    }

    // An object with a sink, an event target and an animator playing `controllerPath`.
    engine::Animator* MakeAnimated(const std::string& controllerPath) {
        auto* object = world.CreateObject("Player");
        sink = object->AddComponent<RecordingSink>();
        target = object->AddComponent<EventTarget>();
        auto* animator = object->AddComponent<engine::Animator>();
        animator->controller = engine::AssetRef<engine::AnimatorController>(controllerPath);
        return animator;
    }

    // 1/64 s frames and frame rates of 8 keep every normalised time exact.
    void Step(int frames, float dt = 1.0f / 64.0f) {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }

    TempContent content;
    engine::World world;
    RecordingSink* sink = nullptr;
    EventTarget* target = nullptr;
};

}  // namespace embers::test
