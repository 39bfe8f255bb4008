#pragma once
// A small fixture level (ground, wooden and paddle cells, firewood, a torch, a slow-motion zone, a tip
// zone, an exit and an out-of-range zone) with the shipped player, entered through the real start scene.

#include "engine/animation/animator.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/player/player_controller.hpp"
#include "game/ui/main_panel.hpp"
#include "game/ui/scene_states.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"

namespace embers::test {

class PlayTest : public FlowTest {
protected:
    PlayTest() : FlowTest("play") {}

    void SetUp() override {
        BootToStartPanel();
        Root().LoadScene(std::make_unique<Level1Scene>(), true, true);
        ASSERT_TRUE(game.FramesUntil([&] { return Find("Player") != nullptr; }));
        player = Find("Player");
        controller = player->GetComponent<PlayerController>();
        body = player->GetComponent<engine::Rigidbody2D>();
        animator = player->GetComponent<engine::Animator>();
        ASSERT_TRUE(game.FramesUntil([&] { return controller->onGrounded; }, 240))
            << "the player lands on the floor";
        game.Frames(2);
    }

    // Puts the player standing on the floor at x (the floor's top is y = -1, below the start at the origin).
    void Teleport(float x, float y = -0.4f) {
        player->SetPosition({x, y, 0});
        body->SetVelocity({0, 0});
    }
    // Through the real input path: the move action reaches the controller in the next input phase.
    void Move(float x, float y) { game.Command("move " + std::to_string(x) + " " + std::to_string(y)); }
    MainPanel* Hud() { return dynamic_cast<MainPanel*>(Panels().GetActivePanel()); }

    engine::SceneObject* player = nullptr;
    PlayerController* controller = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace embers::test
