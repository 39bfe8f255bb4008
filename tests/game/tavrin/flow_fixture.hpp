#pragma once
// The shipped start scene and templates with small fixture levels, running in-process.

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "game/tavrin/game_root.hpp"
#include "game/tavrin/panel_manager.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {

class FlowTest : public ::testing::Test {
protected:
    // `fixture` names a folder of tests/fixtures whose files lie over the shipped content.
    explicit FlowTest(const std::string& fixture = "flow")
        : content({GameWorld::ShippedContent(), FixturePath(fixture)}), game(content.Path()) {}

    OverlayContent content;
    GameWorld game;

    // Boots and runs until the start scene has entered.
    void BootToStartPanel() {
        game.Boot();
        ASSERT_TRUE(game.FramesUntil([&] { return Find("StartPanel") != nullptr; }));
    }
    engine::SceneObject* Find(const std::string& name) { return game.World().Find(name); }
    Tavrin::GameRoot& Root() { return *Tavrin::GameRoot::Instance(); }
    Tavrin::PanelManager& Panels() { return *Root().GetPanelManager(); }
    PlayerState& Player() { return *GameRootArchitecture::Interface().GetModel<PlayerState>(); }

    static engine::CanvasGroup& Group(engine::SceneObject& view) {
        return *view.GetComponent<engine::CanvasGroup>();
    }
    static bool Shown(engine::SceneObject& view) {
        auto* g = view.GetComponent<engine::CanvasGroup>();
        return g && g->alpha == 1 && g->interactable && g->blocksRaycasts && view.ActiveSelf();
    }
    static bool Hidden(engine::SceneObject& view) {
        auto* g = view.GetComponent<engine::CanvasGroup>();
        return g && g->alpha == 0 && !g->interactable && !g->blocksRaycasts && view.ActiveSelf();
    }
};

}  // namespace embers::test
