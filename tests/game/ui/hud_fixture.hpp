#pragma once
// A fixture level entered from the real start scene, with the shipped HUD on top.

#include "game/ui/main_panel.hpp"
#include "game/ui/scene_states.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"

namespace embers::test {

class HudTest : public FlowTest {
protected:
    void EnterLevel(int health = 100) {
        BootToStartPanel();
        Root().LoadScene(std::make_unique<Level1Scene>(), true, true);
        Player().SetHealth(health);  // the load reset it; the HUD shows what it finds at its first show
        ASSERT_TRUE(game.FramesUntil([&] { return Find("Level1 marker") != nullptr; }));
        game.Frames(1);
        hud = dynamic_cast<MainPanel*>(Panels().GetActivePanel());
        ASSERT_NE(hud, nullptr);
    }
    MainPanel* hud = nullptr;
};

}  // namespace embers::test
