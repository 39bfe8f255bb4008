// The mechanisms that act through physics: the hanging block, the spring pad and the pulley pair.

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "game/mechanics/fell_down_trick.hpp"
#include "game/mechanics/platformbehaviour.hpp"
#include "game/mechanics/spring_board.hpp"
#include "game/tavrin/audio_manager.hpp"
#include "tests/game/mechanics/mechanics_fixture.hpp"

namespace embers::test {
namespace {

using Tavrin::AudioManager;

// A dynamic crate of 0.6 x 0.6 units, with as many colliders as asked (all the same box).
engine::SceneObject* Crate(engine::World& world, engine::Vec2 at, int colliders = 1) {
    engine::SceneObject* crate = world.CreateObject("crate");
    crate->SetPosition({at.x, at.y, 0});
    auto* body = crate->AddComponent<engine::Rigidbody2D>();
    body->SetFixedRotation(true);
    body->SetGravityScale(0.54f);
    for (int i = 0; i < colliders; ++i)
        crate->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f});
    return crate;
}

using HangingBlocks = MechanicsTest;

TEST_F(HangingBlocks, AnyBodyPassingUnderneathReleasesOneAndItVanishesAtItsFirstCollision) {
    LogCapture log;
    auto& block = Place<FellDownTrick>("HangingBlock", {6, 3});
    engine::Ref<FellDownTrick> alive = &block;  // the block's memory goes with it
    int health = Player().GetHealth();
    engine::SceneObject* crate = Crate(game.World(), {6, 1.2f});  // falls through the detection area
    ASSERT_TRUE(game.FramesUntil([&] { return block.Falling(); }, 60));
    EXPECT_EQ(log.Count("坠落"), 1);
    ASSERT_TRUE(game.FramesUntil([&] { return !alive; }, 120)) << "gone when it lands on the crate";
    EXPECT_EQ(log.Count("碰撞了当前碰撞物体名称crate"), 1);
    EXPECT_TRUE(crate->IsAlive());
    EXPECT_GE(Player().GetHealth(), health - 1) << "only the player is hurt by a block (the drain goes on)";
}

TEST_F(HangingBlocks, OneLandingOnThePlayerDealsItsDamageStaysAndVanishesOnTheGround) {
    auto& block = Place<FellDownTrick>("HangingBlock", {6, 3});
    engine::Ref<FellDownTrick> alive = &block;
    const int damage = block.damageValue;
    Teleport(6);
    ASSERT_TRUE(game.FramesUntil([&] { return block.Falling(); }, 30));
    int before = Player().GetHealth();
    LogCapture log;
    ASSERT_TRUE(game.FramesUntil([&] { return log.Count("碰撞了当前碰撞物体名称Player") == 1; }, 120));
    EXPECT_EQ(Player().GetHealth(), before - damage) << "10 by default";
    EXPECT_TRUE(alive) << "a block that hits the player falls on";
    Move(1);
    ASSERT_TRUE(game.FramesUntil([&] { return !alive; }, 240)) << "and vanishes on the floor";
    EXPECT_EQ(log.Count("碰撞了当前碰撞物体名称Player"), 1);
    EXPECT_EQ(log.Count("碰撞了当前碰撞物体名称Ground"), 1);
}

using SpringPads = MechanicsTest;

TEST_F(SpringPads, ThrowThePlayerBackUpAtTwiceItsFallKeepTheSideSpeedAndReArmAfterTheirCoolDown) {
    auto& pad = Place<SpringBoard>("SpringPad", {4, -0.75f});
    // Physics alone moves the player here: a fall of exactly 5 units a second, sideways at 1.5.
    controller->SetEnabled(false);
    body->SetGravityScale(0);
    Teleport(4, 0.6f);
    body->SetVelocity({1.5f, -5});
    ASSERT_TRUE(game.FramesUntil([&] { return !pad.Armed(); }, 60));
    EXPECT_FLOAT_EQ(body->Velocity().y, 10);
    EXPECT_FLOAT_EQ(body->Velocity().x, 1.5f);
    EXPECT_TRUE(AudioManager::GetAudioSourcePlayingState("springboard"));

    // Solid now: it can be stood on, and turns back into a trigger area a cool-down later.
    controller->SetEnabled(true);
    body->SetGravityScale(0.54f);
    Teleport(4, -0.5f + kPlayerRest);
    game.Frames(60);
    EXPECT_NEAR(Position().y, -0.5f + kPlayerRest, 0.02f) << "standing on the pad";
    EXPECT_TRUE(controller->onGrounded);
    int frames = 0;
    ASSERT_TRUE(game.FramesUntil(
        [&] {
            ++frames;
            return pad.Armed();
        },
        240));
    EXPECT_NEAR((frames + 60) / 120.0f, pad.cdTime, 0.1f) << "re-armed more than cdTime after turning solid";
}

TEST_F(SpringPads, AreNoGroundWhileArmed) {
    // Hovering with the feet just above the armed pad: the ground check reaches into it, the body does not.
    auto& pad = Place<SpringBoard>("SpringPad", {4, -0.75f});
    body->SetGravityScale(0);
    Teleport(4, -0.4f + kPlayerRest);
    game.Frames(3);
    ASSERT_TRUE(pad.Armed());
    EXPECT_FALSE(controller->onGrounded) << "an armed pad is fallen into, not stood on";
}

struct PulleyCase {
    const char* name;
    // In order: "player A", "player B" (put the player on a platform), "crate A", "crate B", "twin A" (an
    // object touching with two colliders), "lift" (take the last crate off), "destroy" (the last crate),
    // "half" (switch off one of the twin's colliders), "wait S".
    std::vector<std::string> script;
    float sunkA;  // how far each platform ends below its start
    float sunkB;
    float weightA;
    bool sound;  // "updownmachine" still plays at the end
};

constexpr float kSpeedA = 1;
constexpr float kSpeedB = 1.5f;

class Pulleys : public MechanicsTest, public ::testing::WithParamInterface<PulleyCase> {
protected:
    void SetUp() override {
        MechanicsTest::SetUp();
        {
            // Both built before either wakes, as the two of a level are.
            engine::World::BuildScope scope(game.World());
            a = &Place<Platformbehaviour>("PulleyPlatform", {-3, 1.5f},
                                          [](Platformbehaviour& p) { p.speed = kSpeedA; });
            b = &Place<Platformbehaviour>("PulleyPlatform", {3, 1.5f},
                                          [](Platformbehaviour& p) { p.speed = kSpeedB; });
            a->Owner().SetName("PulleyA");
            b->Owner().SetName("PulleyB");
            a->adjoinPlatform = &b->Owner();
            b->adjoinPlatform = &a->Owner();
        }
        game.Frames(1);
    }
    Platformbehaviour* On(const std::string& which) { return which == "A" ? a : b; }
    engine::Vec2 Top(Platformbehaviour& p) {
        engine::Vec3 at = p.Owner().Position();
        return {at.x, at.y + 0.25f};
    }

    Platformbehaviour* a = nullptr;
    Platformbehaviour* b = nullptr;
};

TEST_P(Pulleys, SinkTheHeavierSideAndRaiseTheOtherAtTheirOwnSpeeds) {
    const PulleyCase& c = GetParam();
    const float startA = a->Owner().Position().y;
    const float startB = b->Owner().Position().y;
    std::vector<engine::SceneObject*> crates;
    engine::SceneObject* twin = nullptr;
    for (const std::string& step : c.script) {
        std::string what = step.substr(0, step.find(' '));
        std::string arg = step.substr(step.find(' ') + 1);
        if (what == "player") {
            engine::Vec2 top = Top(*On(arg));
            Teleport(top.x, top.y + kPlayerRest);
            game.Frames(4);
        } else if (what == "crate" || what == "twin") {
            engine::Vec2 top = Top(*On(arg));
            engine::SceneObject* crate =
                Crate(game.World(), {top.x + 0.8f, top.y + 0.31f}, what == "twin" ? 2 : 1);
            (what == "twin" ? twin : crates.emplace_back()) = crate;
            game.Frames(4);
        } else if (what == "lift") {
            crates.back()->SetPosition({-30, 3, 0});
            game.Frames(2);
        } else if (what == "destroy") {
            engine::Destroy(crates.back());
            game.Frames(2);
        } else if (what == "half") {
            twin->GetComponents<engine::BoxCollider>().front()->SetEnabled(false);
            game.Frames(2);
        } else {
            game.Frames(static_cast<int>(std::stof(arg) * 120));
        }
    }
    // Riders put on take a few frames, in which the platforms may move already.
    EXPECT_NEAR(startA - a->Owner().Position().y, c.sunkA, 0.1f);
    EXPECT_NEAR(startB - b->Owner().Position().y, c.sunkB, 0.15f);
    EXPECT_FLOAT_EQ(a->Weight(), c.weightA);
    EXPECT_EQ(AudioManager::GetAudioSourcePlayingState("updownmachine"), c.sound);
}

// A sinks at 1 unit a second, B at 1.5; each at its own speed, whichever side drags the other.
INSTANTIATE_TEST_SUITE_P(
    Weights, Pulleys,
    ::testing::Values(
        PulleyCase{"one_rider_against_none", {"player A", "wait 1"}, 1, -1.5f, 2, true},
        PulleyCase{"one_rider_each", {"player A", "crate B", "wait 1"}, 0, 0, 2, true},
        PulleyCase{"two_riders_then_one_leaves",
                   {"player A", "crate A", "wait 0.5", "lift", "wait 0.5"},
                   1,
                   -1.5f,
                   2,
                   false},
        // A's bottom is 2.25 above the floor: it stops there, and so does B.
        PulleyCase{"blocked_by_the_floor", {"player A", "wait 3"}, 2.25f, -3.375f, 2, true},
        PulleyCase{"stepping_across",
                   {"player A", "wait 1", "player B", "wait 0.5"},
                   1 - 0.5f,
                   -1.5f + 0.75f,
                   1,
                   true},
        PulleyCase{
            "a_rider_destroyed", {"crate A", "wait 0.5", "destroy", "wait 0.5"}, 0.5f, -0.75f, 1, false},
        // Two colliders of one object count once; the object leaves with the last of them.
        PulleyCase{"one_object_two_colliders", {"twin A", "wait 0.5"}, 0.5f, -0.75f, 2, true},
        PulleyCase{
            "one_of_its_colliders_leaves", {"twin A", "wait 0.5", "half", "wait 0.5"}, 1, -1.5f, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pulleys, CarryTheirRidersSmoothlyAndKeepTheRopesHangingFromTheWheels) {
    engine::SceneObject* rope = a->Owner().FindInChildren("rope");
    engine::SceneObject* wheel = a->Owner().FindInChildren("wheel");
    engine::SceneObject* ropeB = b->Owner().FindInChildren("rope");
    ASSERT_TRUE(rope && wheel && ropeB);
    const engine::Vec3 ropeTop = rope->Position();
    const engine::Vec3 wheelAt = wheel->Position();
    const float length = rope->LocalScale().y;
    const float startA = a->Owner().Position().y;
    const float startB = b->Owner().Position().y;
    engine::SceneObject* crate = Crate(game.World(), {Top(*b).x, Top(*b).y + 0.31f});
    engine::Vec2 top = Top(*a);
    // Two riders on A (weight 3) against the crate on B (weight 2): A sinks, the crate rises.
    Teleport(top.x, top.y + kPlayerRest);
    Crate(game.World(), {top.x + 0.9f, top.y + 0.31f});
    game.Frames(6);
    engine::Vec3 playerOffset = Position() - a->Owner().Position();
    engine::Vec3 crateOffset = crate->Position() - b->Owner().Position();
    float drift = 0;
    for (int i = 0; i < 120; ++i) {
        game.Frames(1);
        engine::Vec3 p = Position() - a->Owner().Position();
        engine::Vec3 q = crate->Position() - b->Owner().Position();
        drift = std::max({drift, std::abs(p.y - playerOffset.y), std::abs(q.y - crateOffset.y)});
    }
    EXPECT_LT(drift, 0.004f) << "riders on both sides move with their platform";
    ASSERT_GT(startA - a->Owner().Position().y, 0.9f) << "A sank";
    EXPECT_NEAR(rope->Position().y, ropeTop.y, 1e-4f) << "the rope's top stays put";
    EXPECT_NEAR(rope->LocalScale().y, length + (startA - a->Owner().Position().y), 1e-4f)
        << "and it stretches";
    EXPECT_TRUE(engine::ApproximatelyEqual(wheel->Position(), wheelAt)) << "the wheel stays put";
    EXPECT_NEAR(ropeB->LocalScale().y, length - (b->Owner().Position().y - startB), 1e-4f)
        << "the rising side's rope shortens";
}

TEST_F(Pulleys, WithoutAPartnerStayPutAndSaySoOnce) {
    LogCapture log;
    a->adjoinPlatform = nullptr;
    const float startA = a->Owner().Position().y;
    engine::Vec2 top = Top(*a);
    Teleport(top.x, top.y + kPlayerRest);
    game.Frames(120);
    EXPECT_FLOAT_EQ(a->Owner().Position().y, startA);
    EXPECT_EQ(log.Count("PulleyA没有配对的滑轮平台"), 1);
}

TEST_F(Pulleys, NeverDrawARopeShorterThanNothing) {
    engine::SceneObject* ropeB = b->Owner().FindInChildren("rope");
    const engine::Vec3 ropeTop = ropeB->Position();
    engine::Vec2 top = Top(*a);
    Teleport(top.x, top.y + kPlayerRest);
    game.Frames(360);  // A sinks 2.25 to the floor: B rises 3.375, past its rope's 3
    EXPECT_FLOAT_EQ(ropeB->LocalScale().y, 0);
    EXPECT_NEAR(ropeB->Position().y, ropeTop.y, 1e-4f);
}

}  // namespace
}  // namespace embers::test
