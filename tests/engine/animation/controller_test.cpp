/*
 * Checks animator controllers at three levels: JSON written by a test and loaded straight through
 * the resource layer, a scene whose Animator names a controller file, and the controllers in the
 * real content folder. The first two use the shared animation fixture and count log lines, so a
 * fault has to be reported exactly once. The last group has its own fixture, which points the
 * global content root at `EMBERS_CONTENT_DIR`, steps a world at 120 steps per second and skips its
 * tests when that variable is unset. There, parameters are set first and the world stepped
 * afterwards, and the state or frame is read last.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/resources/load_report.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/type_registry.hpp"
#include "tests/engine/animation/animation_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace embers::test {
namespace {

using nlohmann::json;
using ControllerTest = AnimationFixture;

// A controller without faults, from which each case below spoils a fresh copy. The tests depend on
// the order of the states: idle is 0, walk is 1, and extra is 2, a spare that can be ruined
// without touching the other two. All four parameter types occur, so a case can pick one that does
// not fit.
json BaseController() {
    return json::parse(R"({"kind": "animatorController",
      "parameters": [{"name": "walk", "type": "int"}, {"name": "IsJump", "type": "bool"},
                     {"name": "Blend", "type": "float"}, {"name": "dead", "type": "trigger"}],
      "states": [
        {"name": "idle", "frames": ["S/idle_0"], "transitions": [
          {"to": "walk", "conditions": [{"parameter": "walk", "mode": "greater", "threshold": 0}]}]},
        {"name": "walk", "frames": {"prefix": "S/walk_", "count": 2}},
        {"name": "extra", "frames": ["S/x_0"]}],
      "anyState": [{"to": "idle", "conditions": [{"parameter": "dead", "mode": "trigger"}]}]})");
}

// Each case makes one edit to a good controller, and the load must still succeed with exactly one
// log line. Two lines would mean that one fault set off a follow-up message.
TEST_F(ControllerTest, EachFaultInAControllerIsOneLineAndTheRestIsKept) {
    struct Case {
        const char* fault;
        std::function<void(json&)> spoil;
    };
    // The explicit `json&` matters: with a deduced return type the lambda would hand back a copy,
    // and the edits would never reach the controller.
    auto idleTransition = [](json& c) -> json& { return c["states"][0]["transitions"][0]; };
    const Case cases[] = {
        {"unknown condition mode \"bigger\"",
         [&](json& c) { idleTransition(c)["conditions"][0]["mode"] = "bigger"; }},
        {"the mode \"greater\" does not suit the parameter \"IsJump\"",
         [&](json& c) { idleTransition(c)["conditions"][0]["parameter"] = "IsJump"; }},
        {"unknown parameter \"run\"",
         [&](json& c) { idleTransition(c)["conditions"][0]["parameter"] = "run"; }},
        {"leads to an unknown state", [&](json& c) { idleTransition(c)["to"] = "swim"; }},
        {"needs conditions or an exit time", [&](json& c) { idleTransition(c).erase("conditions"); }},
        {"plays either \"frames\" or a \"blend\"",
         [](json& c) {
             // The state keeps its frames from the base, so it now has both sources of pictures.
             // The next case erases the frames first, to reach the check of the blend parameter
             // instead.
             c["states"][2]["blend"] = json::parse(R"({"parameters": ["Blend"], "motions": []})");
         }},
        {"the blend parameter \"IsJump\" is not a float or int parameter",
         [](json& c) {
             c["states"][2].erase("frames");
             c["states"][2]["blend"] = json::parse(
                 R"({"parameters": ["IsJump"], "motions": [{"threshold": 0, "frames": ["S/a_0"]}]})");
         }},
        {"3 missing sprite(s), the first \"S/gone_0\"",
         [](json& c) { c["states"][1]["frames"] = json::parse(R"({"prefix": "S/gone_", "count": 3})"); }},
        {"unknown key \"trasitions\"", [](json& c) { c["states"][1]["trasitions"] = json::array(); }},
        {"the name is used twice", [](json& c) { c["states"].push_back(c["states"][2]); }},
        {"lies outside the clip",
         [](json& c) { c["states"][0]["events"] = json::parse(R"([{"time": 5, "function": "Lit"}])"); }},
        {"the type must be int, float, bool or trigger",
         [](json& c) { c["parameters"].push_back(json::parse(R"({"name": "speed", "type": "double"})")); }},
        {"the default state \"swim\" is not a state", [](json& c) { c["defaultState"] = "swim"; }},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, since all cases share the same assertions.
        SCOPED_TRACE(c.fault);
        json controller = BaseController();
        c.spoil(controller);
        WriteController("C/bad", controller.dump());
        // Each case reuses the name C/bad, so a controller cached by the case before could
        // otherwise be handed back in place of the file just written.
        engine::resources::ClearCache();
        LogCapture log;
        auto loaded = engine::resources::Load<engine::AnimatorController>("C/bad");
        ASSERT_TRUE(loaded);
        // An assertion that stops the test, because the lines below read `Lines()[0]`, which does
        // not exist when nothing was logged.
        ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
        EXPECT_NE(log.Lines()[0].text.find("C/bad"), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find(c.fault), std::string::npos) << log.Lines()[0].text;
        // The rest is kept with its indices: idle and walk stay 0 and 1 even when the fault sits
        // in one of them, such as walk losing all three of its sprites.
        EXPECT_EQ(loaded->FindState("idle"), 0);
        EXPECT_EQ(loaded->FindState("walk"), 1);
    }
}

// State "a" has neither frames nor a blend, so nothing playable remains. Where the faults above
// cost one line and still gave a controller, here the load itself gives nothing, and two lines
// name the file.
TEST_F(ControllerTest, AControllerWithoutAUsableStateIsNotLoaded) {
    WriteController("C/empty", R"({"kind": "animatorController", "states": [{"name": "a"}]})");
    LogCapture log;
    EXPECT_FALSE(engine::resources::Load<engine::AnimatorController>("C/empty"));
    EXPECT_EQ(log.Count("C/empty"), 2) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count("needs at least one usable state"), 1);
}

TEST_F(ControllerTest, ASceneDeclaresAnAnimatorWithItsController) {
    WriteController("Animations/Walker.controller", R"({"kind": "animatorController",
      "states": [{"name": "walk", "frames": {"prefix": "S/walk_", "count": 4}, "frameRate": 8}]})");
    LogCapture log;
    // The first object has a controller that exists, the second a misspelt path. Both objects must
    // still be built, so a missing asset costs its field and not the object.
    auto objects = engine::BuildObjects(world, json::parse(R"([
        {"name": "walker", "components": [{"type": "TestFrameSink"},
          {"type": "Animator", "controller": "Animations/Walker.controller", "speed": 2}]},
        {"name": "typo", "components": [{"type": "Animator", "controller": "Animations/Walkr.controller"}]}
    ])"),
                                        "fixture.scene");
    ASSERT_EQ(objects.size(), 2u);
    auto* walker = objects[0]->GetComponent<engine::Animator>();
    auto* shown = objects[0]->GetComponent<RecordingSink>();
    EXPECT_EQ(shown->shown, (std::vector<std::string>{"S/walk_0"}));  // the first frame, before any update
    Step(8);                                                          // 0.125 s at double speed: half a pass
    // 0.125 s times speed 2 times 8 frames per second is 2 frames on from walk_0. At normal speed
    // it would be walk_1.
    EXPECT_EQ(walker->CurrentFrame(), "S/walk_2");

    // One line in total, so the good walker logged nothing and stepping the world did not repeat
    // the complaint about the other. The text leads from the scene through object and component to
    // the field.
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count("fixture.scene: object 'typo' Animator: field 'controller': missing asset "
                        "\"Animations/Walkr.controller\""),
              1);
}

// The controllers the game ships, played the way its behaviours drive them.
class ShippedControllerTest : public ::testing::Test {
protected:
    // The old root is saved in the initializer list, before the body can replace it. Without the
    // variable the root stays as it was, and the tests skip themselves.
    ShippedControllerTest() : previousRoot_(engine::resources::ContentRoot()) {
        engine::TypeRegistry::Instance().Register<EventTarget>("TestEventTarget");
        if (const char* root = std::getenv("EMBERS_CONTENT_DIR")) engine::resources::SetContentRoot(root);
    }
    // The content root is shared by the whole process, so later tests would read the shipped
    // content if it were not put back.
    ~ShippedControllerTest() override { engine::resources::SetContentRoot(previousRoot_); }

    // Builds one object with an event receiver and an animator, and leaves the receiver in
    // `target` for the test to read. The object is called Player whichever controller it plays. A
    // second call would point `target` at the newer object.
    engine::Animator* Animated(const char* controller) {
        auto* object = world.CreateObject("Player");
        target = object->AddComponent<EventTarget>();
        auto* animator = object->AddComponent<engine::Animator>();
        animator->controller = engine::AssetRef<engine::AnimatorController>(controller);
        return animator;
    }
    // Runs whole steps of 1/120 s and drops any remainder: 0.5 gives 60 steps, 0.05 gives 6, and
    // anything shorter than one step gives none.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i)
            world.Step(1.0f / 120.0f);
    }

    std::filesystem::path previousRoot_;
    engine::World world;
    // Null until `Animated` has been called.
    EventTarget* target = nullptr;
};

TEST_F(ShippedControllerTest, TheyLoadWithoutAProblemAndOfferTheParametersTheGameSets) {
    if (!std::getenv("EMBERS_CONTENT_DIR")) GTEST_SKIP() << "EMBERS_CONTENT_DIR is not set";
    using Type = engine::AnimatorParameterType;
    // Looked up by name, so the order in the controller file does not matter, and parameters the
    // file has beyond these go unnoticed. A renamed or retyped one fails.
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, Type>>>> controllers = {
        {"Animations/Player.controller",
         {{"walk", Type::Int},
          {"IsJump", Type::Bool},
          {"jumpvel0", Type::Trigger},
          {"OnGrounded", Type::Bool},
          {"Blend", Type::Float},
          {"Blend2", Type::Float},
          {"blendtree", Type::Trigger},
          {"dead", Type::Trigger}}},
        {"Animations/Torch.controller", {{"lit", Type::Trigger}}},
    };
    for (const auto& [path, parameters] : controllers) {
        SCOPED_TRACE(path);
        engine::LoadReport report;
        std::shared_ptr<const engine::AnimatorController> controller;
        {
            // The inner block ends the report's scope before the report is read, while
            // `controller`, declared outside, lives on.
            engine::ScopedLoadReport scope(report);
            controller = engine::resources::Load<engine::AnimatorController>(path);
        }
        ASSERT_TRUE(controller);
        EXPECT_TRUE(report.Empty()) << ::testing::PrintToString(report.Problems());
        for (const auto& [name, type] : parameters) {
            int index = controller->FindParameter(name);
            // Stops before a negative index, the sign of an unknown name, is used to read the
            // parameter list.
            ASSERT_GE(index, 0) << name;
            EXPECT_EQ(controller->Parameters()[index].type, type) << name;
        }
    }
}

TEST_F(ShippedControllerTest, ThePlayerDiesOnceAndPushesOneDeathPanelHoweverOftenDeadIsSet) {
    if (!std::getenv("EMBERS_CONTENT_DIR")) GTEST_SKIP() << "EMBERS_CONTENT_DIR is not set";
    auto* animator = Animated("Animations/Player.controller");
    Seconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    animator->SetTrigger("dead");
    Seconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "death");
    // The death state has begun but its panel has not been pushed yet. The push has to fall
    // between 0.5 s and 1.5 s after the trigger.
    EXPECT_EQ(target->deadPanels, 0);
    Seconds(1.0f);
    EXPECT_EQ(target->deadPanels, 1);
    // Every health drain after death sets "dead" again, and a dash still works while dead.
    for (int drain = 0; drain < 3; ++drain) {
        // Both triggers are set before stepping, so each round offers a way to restart death and a
        // way to leave it for a dash.
        animator->SetTrigger("dead");
        animator->SetTrigger("blendtree");
        Seconds(1.0f);
    }
    EXPECT_EQ(animator->CurrentStateName(), "death");
    // By now 4.5 s have passed since the first trigger. A restarted death would have pushed a
    // further panel, so the count of 1 and the held frame together show that neither trigger had
    // an effect.
    EXPECT_EQ(animator->CurrentFrame(), "Sprites/Player/death_7");
    EXPECT_EQ(target->deadPanels, 1);
}

TEST_F(ShippedControllerTest, ThePlayerJumpsFallsLandsAndDashesTheWayTheStickPoints) {
    if (!std::getenv("EMBERS_CONTENT_DIR")) GTEST_SKIP() << "EMBERS_CONTENT_DIR is not set";
    auto* animator = Animated("Animations/Player.controller");
    animator->SetInteger("walk", 1);
    Seconds(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "walk");

    animator->SetBool("IsJump", true);
    Seconds(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "jump_up");
    // All three changes are made before the next step, so the animator meets them together. With
    // walk back at 0, the landing further down ends in idle.
    animator->SetInteger("walk", 0);
    animator->SetBool("OnGrounded", false);
    animator->SetTrigger("jumpvel0");
    Seconds(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "jump_down");
    animator->SetTrigger("jumpvel0");  // set on every falling frame, also the landing one
    animator->SetBool("IsJump", false);
    animator->SetBool("OnGrounded", true);
    // Only 6 steps, short enough to catch the land state before it passes on to idle.
    Seconds(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "land");
    EXPECT_FALSE(animator->GetBool("jumpvel0"));  // the landing used it up: the next jump starts clean
    Seconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "idle");

    // Stick direction and the first frame expected for it. Left and right share one set of
    // pictures. The diagonal 0.6, 0.8 has length 1 (0.36 + 0.64), like the straight directions.
    const std::tuple<float, float, const char*> dashes[] = {
        {1, 0, "Sprites/Player/dash_right_0"},
        {-1, 0, "Sprites/Player/dash_right_0"},
        {0.6f, 0.8f, "Sprites/Player/dash_upright_0"},
        {0, 1, "Sprites/Player/dash_up_0"},
    };
    for (const auto& [x, y, frame] : dashes) {
        SCOPED_TRACE(frame);
        animator->SetFloat("Blend", x);
        animator->SetFloat("Blend2", y);
        animator->SetTrigger("blendtree");
        // A single step, so that the dash has started but still shows its frame 0.
        world.Step(1.0f / 120.0f);
        EXPECT_EQ(animator->CurrentStateName(), "dash");
        EXPECT_EQ(animator->CurrentFrame(), frame);
        // Lets the dash run out, so that each direction starts from idle.
        Seconds(0.5f);
        EXPECT_EQ(animator->CurrentStateName(), "idle");
    }
}

TEST_F(ShippedControllerTest, ATorchLightsUpOnItsTrigger) {
    if (!std::getenv("EMBERS_CONTENT_DIR")) GTEST_SKIP() << "EMBERS_CONTENT_DIR is not set";
    auto* torch = Animated("Animations/Torch.controller");
    // A full second without the trigger must leave the torch unlit, so it does not light up by
    // itself.
    Seconds(1.0f);
    EXPECT_EQ(torch->CurrentFrame(), "Sprites/Torch/unlit_0");
    torch->SetTrigger("lit");
    Seconds(0.1f);
    // "lit" is both a trigger and a state. The trigger first leads to the lighting state, and the
    // state of the same name must be reached within 0.6 s.
    EXPECT_EQ(torch->CurrentStateName(), "lighting");
    Seconds(0.5f);
    EXPECT_EQ(torch->CurrentStateName(), "lit");
}

}  // namespace
}  // namespace embers::test
