// Where the HUD puts things in the shipped Level1, measured in frame pixels with the player standing and
// the camera settled on it: the achievement pop-up hides none of the HUD, and the touch controls keep
// below the row of tiles the player stands in, where the spike pits are.

#include <optional>
#include <string>

#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/player/player_controller.hpp"
#include "game/ui/scene_states.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"

namespace embers::test {
namespace {

// The "jumps" fixture adds a scene of its own and leaves the shipped levels as they are.
class HudLayoutTest : public FlowTest {
protected:
    HudLayoutTest() : FlowTest("jumps") {}

    std::optional<engine::PixelRect> RectOf(const std::string& name) {
        for (const engine::UiElement& e : game.World().Service<engine::UiSystem>().Snapshot())
            if (e.object->Name() == name) return e.screenRect;
        return std::nullopt;
    }
    static bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_F(HudLayoutTest, ThePopUpAndTheTouchControlsHideNothingThePlayerNeeds) {
    BootToStartPanel();
    Root().LoadScene(std::make_unique<Level1Scene>(), true, true);
    ASSERT_TRUE(game.FramesUntil([&] { return Find("Player") != nullptr; }, 1200));
    engine::SceneObject* player = Find("Player");
    ASSERT_TRUE(game.FramesUntil([&] { return player->GetComponent<PlayerController>()->onGrounded; }, 600));
    game.Frames(360);  // the camera catches up with the standing player

    const std::optional<engine::PixelRect> popup = RectOf("AchievementPanel");
    ASSERT_TRUE(popup);
    for (const char* needed : {"HealthIcon", "HealthLabel", "HealthBar", "SettingButton", "ExitButton",
                               "TipsPanel", "SpeedUpButton", "Stick", "JumpButton", "UseButton"}) {
        std::optional<engine::PixelRect> rect = RectOf(needed);
        ASSERT_TRUE(rect) << needed;
        EXPECT_FALSE(Overlap(*popup, *rect)) << "the pop-up covers " << needed;
    }

    const engine::Vec3 at = player->Position();
    auto ground = engine::Physics2D::Raycast({at.x, at.y}, {0, -1}, 3, engine::layers::Mask({"Tile"}));
    ASSERT_TRUE(ground);
    engine::Camera* camera = engine::Camera::Main(game.World());
    ASSERT_NE(camera, nullptr);
    // The tile row whose top the player stands on, from its top edge down to its bottom edge on screen.
    const float rowTop = camera->WorldToScreen({at.x, ground->point.y}).y;
    const float rowBottom = camera->WorldToScreen({at.x, ground->point.y - 1}).y;
    ASSERT_LT(rowBottom, 720.0f) << "the row is on screen";
    for (const char* control : {"Stick", "JumpButton", "UseButton"}) {
        std::optional<engine::PixelRect> rect = RectOf(control);
        ASSERT_TRUE(rect) << control;
        EXPECT_GE(rect->y, rowBottom)
            << control << " reaches up into the row at " << rowTop << ".." << rowBottom;
        EXPECT_LE(rect->y + rect->h, 720.0f) << control;
    }
}

}  // namespace
}  // namespace embers::test
