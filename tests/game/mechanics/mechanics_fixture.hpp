#pragma once
// A flat fixture level (a floor whose top is y = -1, from x = -40 to 80) with the shipped player, entered
// through the real start scene; the tests place the shipped mechanism templates on it.

#include <functional>
#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/time/time.hpp"
#include "game/player/player_controller.hpp"
#include "game/ui/scene_states.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"

namespace embers::test {

// The player's centre above a surface it rests on: its feet are 0.6 below, and Box2D keeps a small gap.
constexpr float kPlayerRest = 0.615f;

class MechanicsTest : public FlowTest {
protected:
    MechanicsTest() : FlowTest("mechanics") {}

    void SetUp() override {
        BootToStartPanel();
        Root().LoadScene(std::make_unique<Level1Scene>(), true, true);
        ASSERT_TRUE(game.FramesUntil([&] { return Find("Player") != nullptr; }));
        player = Find("Player");
        controller = player->GetComponent<PlayerController>();
        body = player->GetComponent<engine::Rigidbody2D>();
        ASSERT_TRUE(game.FramesUntil([&] { return controller->onGrounded; }, 240));
        game.Frames(2);
    }

    // Builds a shipped template at `at` and lets `tune` set its fields before it wakes, as level data
    // would.
    template <class T>
    T& Place(const std::string& prefab, engine::Vec2 at, const std::function<void(T&)>& tune = {}) {
        engine::World::BuildScope scope(game.World());
        engine::SceneObject* object = engine::Instantiate("Prefabs/Mechanics/" + prefab);
        EXPECT_NE(object, nullptr) << prefab;
        object->SetPosition({at.x, at.y, 0});
        T* component = object->GetComponent<T>();
        EXPECT_NE(component, nullptr) << prefab;
        if (tune) tune(*component);
        return *component;
    }
    // A solid block of level geometry (a wall, a ledge) on the "Tile" layer.
    engine::SceneObject* Block(engine::Vec2 at, engine::Vec2 size, const std::string& name = "block") {
        engine::SceneObject* block = game.World().CreateObject(name);
        block->SetLayer(engine::layers::FromName("Tile"));
        block->SetPosition({at.x, at.y, 0});
        block->AddComponent<engine::BoxCollider>()->SetSize(size);
        return block;
    }

    // Puts the player at (x, y): standing on the floor for the default y.
    void Teleport(float x, float y = -0.35f) {
        player->SetPosition({x, y, 0});
        body->SetVelocity({0, 0});
    }
    // Lets the player fall onto whatever is below and settle there.
    void Land(int limit = 240) {
        game.Frames(3);
        ASSERT_TRUE(game.FramesUntil(
            [&] { return controller->onGrounded && std::abs(body->Velocity().y) < 0.01f; }, limit));
        game.Frames(6);
    }
    void Move(float x, float y = 0) { game.Command("move " + std::to_string(x) + " " + std::to_string(y)); }
    engine::Vec3 Position() const { return player->Position(); }
    // Frames of exactly one physics step each (50 frames per second).
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            game.World().Step(engine::Time::FixedDeltaTime());
    }

    engine::SceneObject* player = nullptr;
    PlayerController* controller = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

}  // namespace embers::test
