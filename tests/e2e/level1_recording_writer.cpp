// Writes content/Recordings/Level1_clear.txt by playing the route in-process and noting every input on
// the frame it happens. Run by hand after changing Level1:
//   build/default/tests/e2e_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteLevel1Recording*'

#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/player_state.hpp"
#include "game/player/player_controller.hpp"
#include "tests/e2e/level1_route.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {
namespace {

// Plays Level1 with the first `jumps` jumps of the route and returns the script lines. With every jump
// it reaches the exit; with fewer it runs into the spikes, waits for the death panel and restarts.
std::vector<std::string> Play(size_t jumps, LogCapture& log) {
    GameWorld game;
    std::vector<std::string> lines;
    long frame = 0;
    auto input = [&](const std::string& command) {
        game.Command(command);
        lines.push_back(std::to_string(frame) + " " + command);
    };
    auto step = [&] {
        game.Frames(1);
        ++frame;
    };
    game.Boot();
    while (!game.World().Find("StartPanel"))
        step();
    step();
    input("click StartButton");
    engine::SceneObject* player = nullptr;
    while (!(player = game.World().Find("Player")))
        step();
    for (int i = 0; i < 30; ++i)
        step();  // the loading panel hides; the player lands
    auto* controller = player->GetComponent<PlayerController>();
    input("move 1 0");
    size_t next = 0;
    const auto& route = Level1Route();
    while (log.Count("切换到场景Level2") == 0 && log.Count("角色生命值变化：0") == 0 && frame < 120 * 120) {
        float x = player->Position().x;
        if (next < jumps && x >= route[next].atX && controller->onGrounded) {
            input("jump");
            ++next;
        }
        step();
    }
    if (jumps < route.size()) {
        input("move 0 0");
        while (!game.World().Find("DeathPanel") && frame < 120 * 120)
            step();
        for (int i = 0; i < 30; ++i)
            step();
        input("click MoveOnButton");
        while (log.Count("Level1场景加载完毕！") < 2 && frame < 120 * 120)
            step();
    }
    lines.push_back(std::to_string(frame + 60) + " quit");
    return lines;
}

void Write(const std::string& file, const std::string& what, const std::vector<std::string>& lines) {
    std::ofstream out(std::filesystem::path(EMBERS_TEST_CONTENT) / "Recordings" / file);
    out << "# " << what << "\n# Written by the e2e test WriteLevel1Recordings; the frame time is 1/120 s.\n";
    for (const auto& l : lines)
        out << l << "\n";
}

TEST(Level1Recording, DISABLED_WriteLevel1Recordings) {
    {
        LogCapture log;
        auto lines = Play(Level1Route().size(), log);
        ASSERT_EQ(log.Count("切换到场景Level2"), 1);
        ASSERT_EQ(log.Count("收集物品彼岸的花火"), 1);
        Write("Level1_clear.txt",
              "Plays Level1 from the start panel to its exit, collecting the flower and the feather.", lines);
    }
    {
        LogCapture log;
        auto lines = Play(5, log);  // no jump over the first spikes
        ASSERT_GE(log.Count("当前方块名称：paddle"), 1);
        ASSERT_EQ(log.Count("Level1场景加载完毕！"), 2);
        Write("Level1_death.txt",
              "Dies on the spikes of Level1 and restarts the level through the death panel.", lines);
    }
}

}  // namespace
}  // namespace embers::test
