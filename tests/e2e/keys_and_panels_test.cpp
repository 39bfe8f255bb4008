// The real game binary, headless, played with the keyboard, a gamepad and touches through the script's
// real input events: the menus' keys, the focus with the panel stack, the death panel, the pause and the
// on-screen touch controls. Over the shipped content, the fixture levels are a floor to stand on while
// the fire drains slowly (Level1) or burns out within a second (Level2).

#include <gtest/gtest.h>

#include "tests/support/embers_process.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

const std::string kJumped = "[info] 触发了jump";

class KeysE2E : public ::testing::Test {
protected:
    OverlayContent content{{GameWorld::ShippedContent(), FixturePath("keys")}};
    EmbersProcess game;

    EmbersRun Run(const std::string& script, long frames) {
        return game.Run(script, frames, {"--content", content.Path().string()});
    }
    EmbersRun RunLevel(const std::string& level, const std::string& script, long frames) {
        return game.Run(script, frames, {"--content", content.Path().string(), "--start-level", level});
    }
    // The lines from `from` (an index) to `to`, exclusive, that contain the fragment.
    static int CountBetween(const EmbersRun& run, const std::string& fragment, int from, int to) {
        int n = 0;
        for (int i = std::max(from, 0); i < to && i < static_cast<int>(run.lines.size()); ++i)
            n += run.lines[i].find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(KeysE2E, EscapeOnTheStartPanelAsksBeforeQuittingAndTheQuestionCanBeDeclined) {
    EmbersRun run =
        Run("30 key Escape\n"
            "40 key Escape\n"  // the question's cancel: back to the menu
            "50 key Escape\n"
            "60 key Return\n"  // the focus starts on "取消"
            "70 key Escape\n"
            "80 key Left\n"  // to "退出"
            "90 key Return\n",
            100000);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[error]"), 0);
    EXPECT_EQ(run.Count("ui: click ExitButton"), 2) << "twice declined, never the menu's own 退出";
    int quit = run.Find("platform: the application quits");
    EXPECT_GT(quit, run.Find("ui: click ConfirmButton"));
    EXPECT_EQ(run.Count("platform: the application quits"), 1);
}

TEST_F(KeysE2E, FocusMovesToAPushedPanelAndBackToTheButtonThatOpenedIt) {
    struct Case {
        const char* device;
        const char* down;
        const char* press;
    };
    const Case cases[] = {{"keyboard", "key Down", "key Return"}, {"gamepad", "button dpdown", "button a"}};
    for (const Case& c : cases) {
        const std::string down = c.down, press = c.press;
        // StartButton, ContinueButton, AchievementButton, SettingButton, StaffButton: the first key shows
        // the focus on the first.
        std::string script;
        for (int i = 0; i < 5; ++i)
            script += std::to_string(20 + 2 * i) + " " + down + "\n";
        script += "40 " + press + "\n";  // opens the staff panel
        script += "42 " + press + "\n";  // its 返回, focused at once
        script += "44 " + press + "\n";  // the staff button again
        script += "46 " + press + "\n";
        EmbersRun run = Run(script, 60);
        EXPECT_EQ(run.Count("[error]"), 0) << c.device;
        int first = run.Find("ui: click StaffButton");
        int back = run.Find("ui: click ExitButton", first);
        int second = run.Find("ui: click StaffButton", back);
        EXPECT_GE(first, 0) << c.device;
        EXPECT_GT(back, first) << c.device << ": the key went to the staff panel, not the button below";
        EXPECT_GT(second, back) << c.device << ": back on the button that opened it";
        EXPECT_EQ(run.Count("ui: click StaffButton"), 2) << c.device;
        EXPECT_EQ(run.Count("ui: click ExitButton"), 2) << c.device;
    }
}

TEST_F(KeysE2E, TheDeathPanelTakesTheKeyboardAndNothingDrainsOrSavesAfterTheDeath) {
    // Dead within a second; the panel shows after the death animation.
    EmbersRun run = RunLevel("Level2",
                             "300 key Down\n"  // shows the focus, on 重新开始
                             "310 key Return\n",
                             1800);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[error]"), 0);
    int death = run.Find("角色生命值变化：0");
    int restart = run.Find("ui: click MoveOnButton");
    ASSERT_GT(death, 0);
    EXPECT_GT(restart, death) << "the keyboard restarts the level from the death panel";
    EXPECT_EQ(CountBetween(run, "Level2场景加载完毕！", restart, run.lines.size()), 1);

    // The second death waits 10 s behind its panel: one reaction, one save, then nothing per second.
    int second = run.Find("角色生命值变化：0", restart);
    ASSERT_GT(second, restart);
    const int end = static_cast<int>(run.lines.size());
    EXPECT_EQ(CountBetween(run, "存储前检查backpack内部情况", second, end), 1);
    EXPECT_EQ(CountBetween(run, "生命值随时间减少", second, end), 0);
    EXPECT_EQ(CountBetween(run, "角色生命值变化", second + 1, end), 0);
}

TEST_F(KeysE2E, SettingsOverALevelPauseItAndClosingThemResumes) {
    struct Case {
        const char* open;
        const char* close;
    };
    // Escape or the gamepad's start button opens the settings; Space on their focused 返回 closes them
    // and must not jump; the east button closes them too.
    const Case cases[] = {{"key Escape", "key Space"}, {"button start", "button b"}};
    for (const Case& c : cases) {
        EmbersRun run = RunLevel("Level1",
                                 std::string("200 ") + c.open +
                                     "\n"
                                     "1400 " +
                                     c.close + "\n",
                                 1800);
        EXPECT_EQ(run.Count("[error]"), 0) << c.open;
        int open = run.Find("ui: click SettingButton");
        int close = run.Find("ui: click ExitButton", open);
        ASSERT_GT(open, 0) << c.open;
        ASSERT_GT(close, open) << c.open;
        EXPECT_GT(CountBetween(run, "生命值随时间减少", 0, open), 0) << c.open << ": the fire drained before";
        EXPECT_EQ(CountBetween(run, "角色生命值变化", open, close), 0)
            << c.open << ": health equal before and after 10 s with the settings open";
        EXPECT_GT(CountBetween(run, "生命值随时间减少", close, run.lines.size()), 0)
            << c.open << ": and after";
        EXPECT_EQ(run.CountExact(kJumped), 0) << c.open;
    }
}

TEST_F(KeysE2E, TheHudsExitAsksFirstAndTheLevelStandsStillMeanwhile) {
    EmbersRun run = RunLevel("Level1",
                             "200 click ExitButton\n"
                             "1400 key Escape\n"  // declines
                             "1500 click ExitButton\n"
                             "1510 key Left\n"  // after the pointer, the first key shows the focus
                             "1515 key Left\n"
                             "1520 key Return\n",
                             1600);
    EXPECT_EQ(run.Count("[error]"), 0);
    int asked = run.Find("按下了返回按钮");
    int declined = run.Find("ui: click ExitButton", asked);
    ASSERT_GT(declined, asked);
    EXPECT_EQ(CountBetween(run, "角色生命值变化", asked, declined), 0);
    int confirmed = run.Find("ui: click ConfirmButton", declined);
    ASSERT_GT(confirmed, declined);
    EXPECT_GT(run.Find("Start场景加载完毕！", confirmed), confirmed);
}

TEST_F(KeysE2E, TheTouchControlsShowAfterATouchAndHideAfterAKey) {
    // Taps on the jump button's centre, each long after the last jump has landed. Hidden, the controls
    // let a tap through and show themselves; shown, a tap jumps.
    EmbersRun run = RunLevel("Level1",
                             "200 touch 1168 632\n"  // hidden on a desktop: shows them
                             "600 touch 1168 632\n"  // jumps
                             "1000 key Left\n"       // hides them
                             "1010 touch 1168 632\n"
                             "1400 touch 1168 632\n",  // jumps
                             1420);
    EXPECT_EQ(run.Count("[error]"), 0);
    EXPECT_EQ(run.CountExact(kJumped), 2);
    EXPECT_EQ(run.Count("ui: click"), 0);
}

}  // namespace
}  // namespace embers::test
