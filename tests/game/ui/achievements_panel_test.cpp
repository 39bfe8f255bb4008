// The achievements panel over the start panel: what it reads from the model, and its keys.

#include "game/ui/achievements_panel.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/achievement_app_model.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"
#include "game/ui/panel_bindings.hpp"
#include "tests/game/tavrin/flow_fixture.hpp"

namespace embers::test {
namespace {

using Tavrin::Extend::ObjectExtentionMethod;

class AchievementsPanelTest : public FlowTest {
protected:
    engine::SceneObject& Slot(int i) {
        return *ObjectExtentionMethod::FindChildGameObject(*Find("AchievementsPanel"),
                                                           "Slot" + std::to_string(i));
    }
    std::string TextOf(engine::SceneObject& view, const char* child) {
        return FindText(view, child)->GetText();
    }
    engine::UiSystem& Ui() { return game.World().Service<engine::UiSystem>(); }
};

TEST_F(AchievementsPanelTest, ShowsUnlockedOnesInColourWithTheirTextsAndLockedOnesDarkAndFollowsTheModel) {
    BootToStartPanel();
    auto* model = GameRootArchitecture::Interface().GetModel<AchievementAppModel>();
    model->SetAchievementList({"彼岸的花火"});  // the second in the rules' order
    // By the keys: the first shows the focus on 开始游戏, two more reach 成就.
    for (int i = 0; i < 3; ++i)
        Ui().Navigate(engine::MoveDirection::Down);
    Ui().Submit();
    game.Frames(2);
    ASSERT_NE(Find("AchievementsPanel"), nullptr);
    ASSERT_TRUE(Shown(*Find("AchievementsPanel")));

    EXPECT_EQ(TextOf(Slot(1), "Title"), "彼岸的花火");
    EXPECT_EQ(TextOf(Slot(1), "Description"), "在高处找到了盛开在黑暗中的花火。");
    engine::Image* lit = FindImage(Slot(1), "Medallion");
    auto asset = model->GetAchievementDict().find("彼岸的花火");
    ASSERT_NE(asset, model->GetAchievementDict().end());
    EXPECT_EQ(lit->sprite.path, asset->second.archieveImage);
    EXPECT_FLOAT_EQ(lit->color.r, 1);
    for (int locked : {0, 2, 7}) {
        EXPECT_EQ(TextOf(Slot(locked), "Title"), "???") << locked;
        EXPECT_EQ(TextOf(Slot(locked), "Description"), "") << locked << ": nothing given away";
        EXPECT_LT(FindImage(Slot(locked), "Medallion")->color.r, 0.2f) << locked;
    }
    EXPECT_EQ(TextOf(*Find("AchievementsPanel"), "Progress"), "已获得 1 / 8");

    // Escape closes it and the focus goes back to the button that opened it: Enter opens it again, and
    // the new show reads the model anew.
    Ui().Cancel();
    game.Frames(2);
    EXPECT_TRUE(Hidden(*Find("AchievementsPanel")));
    model->SetAchievementList({"彼岸的花火", "FirstHealthAdd"});
    Ui().Submit();
    game.Frames(2);
    ASSERT_TRUE(Shown(*Find("AchievementsPanel")));
    EXPECT_EQ(TextOf(Slot(0), "Title"), "第一次添柴");
    EXPECT_EQ(TextOf(*Find("AchievementsPanel"), "Progress"), "已获得 2 / 8");
}

}  // namespace
}  // namespace embers::test
