/*
 * Follows the player's health from what changes it to what reacts to it. The drain, firewood,
 * damage, tiles and the fall out of the level change the value in PlayerState; the light, the
 * controller's dead state, the save data and the death panel respond. Direct calls and commands
 * take effect at once, whereas the drain, contacts and the death panel need frames to run.
 */
#include "engine/render/light_2d.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "game/achievements/load_system.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/core/add_health_command.hpp"
#include "game/core/change_game_scale.hpp"
#include "game/core/decrease_health_command.hpp"
#include "game/core/game_state.hpp"
#include "game/player/charactor.hpp"
#include "game/player/damage_able.hpp"
#include "game/ui/death_panel.hpp"
#include "tests/game/player/play_fixture.hpp"

namespace embers::test {
namespace {

class VitalsTest : public PlayTest {
protected:
    // Returns the stored text unparsed, so comparisons with it depend on key order and spacing.
    std::string Save() const { return game.Data().Read("testsave.json"); }
    bool DeathPanelOnTop() { return dynamic_cast<DeathPanel*>(Panels().GetActivePanel()) != nullptr; }
};

TEST_F(VitalsTest, TheDrainComesOnTheFirstFrameAfterMoreThanTheIntervalAndFollowsTheTimeFactor) {
    auto* vitals = player->GetComponent<Charactor>();
    int start = Player().GetHealth();
    // 1.5 s at 1/120 s frames: the 181st frame finds more than 1.5 s accumulated.
    game.Frames(181 * 2);
    EXPECT_EQ(Player().GetHealth(), start - 2 * vitals->HealthDecreaseEachTime);
    // At half speed 362 frames pass as 181 frames of game time, about 1.51 s. That is one drain
    // instead of two, making three in all.
    GameRootArchitecture::Interface().Send(ChangeGameScale(0.5f));
    game.Frames(181 * 2);
    EXPECT_EQ(Player().GetHealth(), start - 3 * vitals->HealthDecreaseEachTime)
        << "half the rate in slow motion";
}

TEST_F(VitalsTest, FirewoodHealsTenOncePerPieceAndIsUsedUp) {
    Player().SetHealth(50);
    Move(1, 0);
    ASSERT_TRUE(game.FramesUntil([&] { return Find("firewood") == nullptr; }, 600));
    // The exact 60 leaves no room for a drain step, so the walk has to reach the firewood before
    // one falls due.
    EXPECT_EQ(Player().GetHealth(), 60);
    // The piece is used up but its key stays with a count of 0, which still counts as present at a
    // level's exit.
    EXPECT_EQ(Player().GetBackPack().find("firewood")->second, 0);
    auto* achievements = GameRootArchitecture::Interface().GetModel<AchievementAppModel>();
    EXPECT_EQ(achievements->GetEventFrequencyDict().find("Collect:firewood")->second, 1);
    EXPECT_EQ(achievements->GetAchievementList(), (std::vector<std::string>{"FirstHealthAdd"}));
    EXPECT_TRUE(Shown(*Hud()->AchievementPanel())) << "the unlock pops up on the HUD";
}

TEST_F(VitalsTest, DamageLowersHealthAndDeathSavesTheLevelAndShowsTheDeathPanelAfterTheAnimation) {
    player->GetComponent<DamageAble>()->Demage(30);
    EXPECT_EQ(Player().GetHealth(), 70);
    // An entry at 0 must survive saving, so the expected text lists firewood with the value 0.
    Player().GetBackPack()["firewood"] = 0;
    // 80 is more than the 70 left, so health stops at 0. Death is handled within the call: the
    // dead state and the save are checked before any frame runs.
    player->GetComponent<DamageAble>()->Demage(80);
    EXPECT_EQ(Player().GetHealth(), 0);
    EXPECT_TRUE(controller->IsDead());
    EXPECT_EQ(Save(), R"({"backpack":{"keys":["firewood"],"values":[0]},"EventDict":{"keys":[],"values":[]},)"
                      R"("AchievementList":[],"scene":"Level1"})");
    EXPECT_FALSE(DeathPanelOnTop()) << "the panel waits for the death animation";
    // The limit of 360 frames gives the animation three seconds at 1/120 s per frame.
    ASSERT_TRUE(game.FramesUntil([&] { return DeathPanelOnTop(); }, 360));
    controller->OnJump();
    EXPECT_LE(body->Velocity().y, 0.01f) << "no jumping once dead";
    EXPECT_FLOAT_EQ(player->GetComponentInChildren<engine::Light2D>(true)->intensity, 0);
}

TEST_F(VitalsTest, APaddleCellKillsAndAWoodenCellBurnsThenEmpties) {
    auto* tiles = Find("Interactive")->GetComponent<engine::Tilemap>();
    Teleport(11.5f, -0.2f);
    ASSERT_TRUE(game.FramesUntil(
        [&] {
            // TileAt gives a null result for an empty cell, so it is tested before the name is
            // read.
            return tiles->TileAt({11, -2, 0}) && tiles->TileAt({11, -2, 0})->name != "wood_plateform_1";
        },
        60));
    EXPECT_EQ(tiles->TileAt({11, -2, 0})->name, "woodplatformonfire");
    EXPECT_TRUE(tiles->HasTile({12, -2, 0})) << "only the cell stepped on burns";
    // Eight frames at the slowest ten frames per second: 0.8 s of game time.
    game.Frames(static_cast<int>(0.8f / GameWorld::kFrameTime) - 4);
    EXPECT_TRUE(tiles->HasTile({11, -2, 0}));
    // The tile burns for about 96 frames. It was still there at about 92, and these eight carry
    // the clock past the end.
    game.Frames(8);
    EXPECT_FALSE(tiles->HasTile({11, -2, 0}));

    Teleport(21.5f, -0.2f);
    ASSERT_TRUE(game.FramesUntil([&] { return Player().GetHealth() == 0; }, 60));
    EXPECT_NE(Save().find("\"scene\":\"Level1\""), std::string::npos);
}

TEST_F(VitalsTest, FallingOutOfTheLevelKillsOnlyThePlayer) {
    Teleport(20, -9);
    // 120 frames are one second, less than the 1.5 s drain interval, so the drain cannot be what
    // brought health to 0.
    ASSERT_TRUE(game.FramesUntil([&] { return Player().GetHealth() == 0; }, 120));
    EXPECT_TRUE(controller->IsDead());
}

TEST_F(VitalsTest, ThePlayerLightFollowsHealthIncludingHeals) {
    auto* light = player->GetComponentInChildren<engine::Light2D>(true);
    GameRootArchitecture::Interface().Send(DecreaseHealthCommand(65));
    // The intensity is health divided by 100: 100 less 65 gives 0.35, and healing 10 gives 0.45.
    // No frame runs in between, so the light has to change while the command is being sent.
    EXPECT_FLOAT_EQ(light->intensity, 0.35f);
    GameRootArchitecture::Interface().Send(AddHealthCommand(10));
    EXPECT_FLOAT_EQ(light->intensity, 0.45f);
}

}  // namespace
}  // namespace embers::test
