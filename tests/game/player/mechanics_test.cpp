/*
 * Plays the shipped player through a small level and checks what its zones and exits do to the
 * shared player state, the game's time factor and the panel on screen. A test usually teleports
 * the player into a zone, runs frames until the effect shows or a limit is reached, and then reads
 * the models, the HUD or the captured log. Log captures start before the step they observe, since
 * a message logged earlier would be missed. The last two tests build their own exits in the
 * running level instead of using the one it contains.
 */
#include "engine/physics/box_collider.hpp"
#include "engine/render/light_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/template_asset.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/collect_item_command.hpp"
#include "game/core/game_state.hpp"
#include "game/core/player_state.hpp"
#include "game/mechanics/exit_doorway.hpp"
#include "game/mechanics/switch_scene.hpp"
#include "game/mechanics/torch_controller.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "tests/game/player/play_fixture.hpp"

namespace embers::test {
namespace {

using MechanicsTest = PlayTest;

// Health is set to 50 before the touch, so the first heal is measured from a known value while the
// steady drain goes on.
TEST_F(MechanicsTest, ATorchLightsAtTheFirstTouchAndHealsOnItsOwnClock) {
    engine::SceneObject* torch = Find("Torch");
    // Hides the fixture's member of the same name: in this test, controller is the torch's and not
    // the player's.
    auto* controller = torch->GetComponent<TorchController>();
    EXPECT_FALSE(torch->GetComponentInChildren<engine::Light2D>(true)->Enabled());
    Player().SetHealth(50);
    Teleport(-5);
    ASSERT_TRUE(game.FramesUntil([&] { return controller->IsLit(); }, 30));
    EXPECT_TRUE(torch->GetComponentInChildren<engine::Light2D>(true)->Enabled());
    game.Frames(121);  // just over one period of the torch's clock
    int healed = Player().GetHealth();
    EXPECT_GE(healed, 54);
    // 363 frames hold three more periods of 120 with 3 frames to spare. The upper bound below
    // fails if a fourth heal slips in, the lower one if a heal is missing.
    game.Frames(121 * 3);
    EXPECT_GE(Player().GetHealth(), healed + 3 * controller->healthaddeachtime - 2)
        << "minus the drain meanwhile";
    EXPECT_LE(Player().GetHealth(), healed + 3 * controller->healthaddeachtime);
}

TEST_F(MechanicsTest, ASlowMotionZoneSetsTheFactorWhileThePlayerIsInsideAndTheDashButtonFollows) {
    auto* state = GameRootArchitecture::Interface().GetModel<GameState>();
    engine::SceneObject* dash = Find("SpeedUpButton");
    LogCapture log;
    Teleport(-8.5f);
    // Comparing floats with == works here because 0.5 and 1 are stored exactly. The factor must
    // come from the zone within 30 frames, a quarter of a second.
    ASSERT_TRUE(game.FramesUntil([&] { return state->GetGameTimeScale() == 0.5f; }, 30));
    EXPECT_TRUE(dash->GetComponent<engine::Button>()->Enabled());
    EXPECT_EQ(log.Count("修改后的游戏timescale:0.5"), 1);
    Teleport(0);
    ASSERT_TRUE(game.FramesUntil([&] { return state->GetGameTimeScale() == 1.0f; }, 30));
    EXPECT_FALSE(dash->GetComponent<engine::Button>()->Enabled());
    EXPECT_EQ(log.Count("修改后的游戏timescale:1"), 1);
}

TEST_F(MechanicsTest, ATipZoneShowsItsTextWhileThePlayerIsInside) {
    engine::SceneObject* tips = Hud()->TipsPanel();
    Teleport(2);
    ASSERT_TRUE(game.FramesUntil([&] { return Shown(*tips); }, 30));
    auto* text = Tavrin::Extend::ObjectExtentionMethod::FindChildGameObject(*tips, "TipsText")
                     ->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "提示：向右走，拾取木柴");
    Teleport(-1);
    EXPECT_TRUE(game.FramesUntil([&] { return Hidden(*tips); }, 30));
}

TEST_F(MechanicsTest, AnExitListsTheMissingItemsAndLeadsOnOnceTheyAreThere) {
    engine::SceneObject* tips = Hud()->TipsPanel();
    // Finds the label anew at each call and reads its current text, so both rounds below see what
    // is shown at that moment.
    auto text = [&] {
        return Tavrin::Extend::ObjectExtentionMethod::FindChildGameObject(*tips, "TipsText")
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    // Two visits with the same items missing: a list that was added to instead of rebuilt would
    // name them twice the second time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Teleport(30);
        ASSERT_TRUE(game.FramesUntil([&] { return Shown(*tips); }, 30));
        EXPECT_EQ(text(), "提示：背包中没有:彼岸的花火,firewood,") << "rebuilt each time";
        Teleport(27);
        ASSERT_TRUE(game.FramesUntil([&] { return Hidden(*tips); }, 30));
    }
    Player().GetBackPack()["彼岸的花火"] = 1;
    Player().GetBackPack()["firewood"] = 0;  // present counts, also at 0
    // Begins after the refused visits, so the single line counted below belongs to the visit with
    // both items present.
    LogCapture log;
    Teleport(30);
    ASSERT_TRUE(game.FramesUntil([&] { return log.Count("切换到场景Level2") == 1; }, 30));
    EXPECT_TRUE(game.FramesUntil([&] { return Find("Level2 marker") != nullptr; }));
    EXPECT_TRUE(Player().GetBackPack().empty());
}

// The target's name and the saved level differ: the exit asks for "SecondMission" and the player's
// state must end up with "Level3".
TEST_F(MechanicsTest, ASolidExitToTheSecondMissionLeadsToLevel3) {
    // Level2's other way out: a door the player bumps into, which only the collision form knows.
    engine::SceneObject* door = game.World().CreateObject("SecondMissionDoor");
    door->SetPosition({42, 0, 0});
    door->AddComponent<engine::BoxCollider>()->SetSize({1, 3});
    auto* exit = door->AddComponent<SwitchScene>();
    exit->checkitem = true;
    exit->targetscene = "SecondMission";
    LogCapture log;
    Teleport(40);
    // Walks into the door, because this exit has to react to a collision with a solid box. Its
    // near side is at 42 - 0.5 = 41.5, a short walk from 40.
    Move(1, 0);
    ASSERT_TRUE(game.FramesUntil([&] { return log.Count("切换到场景SecondMission") == 1; }, 120));
    EXPECT_EQ(Player().GetScene(), "Level3") << "the save now names the level loaded";
}

// The gate opens only when the last wanted item is there, while each icon goes out with its own
// item.
TEST_F(MechanicsTest, AnExitShowsAGateWithTheWantedItemsUntilTheyAreThereAndThenALitDoorway) {
    engine::SceneObject* exit = engine::Instantiate("Prefabs/Level/Exit");
    ASSERT_NE(exit, nullptr);
    exit->SetPosition({-8, 1, 0});
    // Set before the first frame runs; the icons, which are named after the items, are looked up
    // only after that frame.
    exit->GetComponent<SwitchScene>()->itemlist = {"彼岸的花火", "firewood"};
    game.Frames(1);
    auto* look = exit->GetComponent<ExitDoorway>();
    auto* doorway = exit->FindInChildren("Doorway")->GetComponent<engine::SpriteRenderer>();
    auto icon = [&](const std::string& item) {
        return exit->FindInChildren("Wants " + item)->GetComponent<engine::SpriteRenderer>();
    };
    ASSERT_TRUE(look->Sealed());
    EXPECT_EQ(doorway->sprite.path, "Sprites/Level/exit_sealed");
    EXPECT_EQ(icon("彼岸的花火")->sprite.path, "Sprites/Items/spider_lily") << "the item's own picture";
    EXPECT_TRUE(icon("彼岸的花火")->visible);
    EXPECT_TRUE(icon("firewood")->visible);

    auto& architecture = GameRootArchitecture::Interface();
    // No frame runs between the command and the checks, so the gate and its icons have to change
    // within Send itself.
    architecture.Send(CollectItemCommand("彼岸的花火"));
    EXPECT_TRUE(look->Sealed());
    EXPECT_FALSE(icon("彼岸的花火")->visible);
    architecture.Send(CollectItemCommand("firewood"));  // used up at once, but it counts as there
    EXPECT_FALSE(look->Sealed());
    EXPECT_FALSE(icon("firewood")->visible);
    EXPECT_EQ(doorway->sprite.path, "Sprites/Level/exit_open");
}

}  // namespace
}  // namespace embers::test
