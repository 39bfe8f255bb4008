// The game killed (SIGKILL) at random moments while scene changes write the save, 200 times over: every
// time, the save is absent (only before any run finished its first save) or whole, exactly as the game
// writes it; the broken save is never met; and the next start clears what a killed write left behind.
//
// Each kill comes a random 0 to 3 ms after the game starts writing its k-th save of the run (k random
// from 1 to 6), which the test sees as the temporary file appearing (inotify). Eight chains of runs, each
// on a data folder of its own, run at once.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/achievements/save_record.hpp"
#include "tests/support/embers_process.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_dir.hpp"

extern char** environ;

namespace embers::test {
namespace {

constexpr int kChains = 8;
constexpr int kKillsPerChain = 25;
constexpr int kMaxSaveIndex = 6;

// Start -> Level1 -> Start -> Level1 ... through the menus (the HUD's way back asks first): every change
// writes the save.
constexpr const char* kScript =
    "6 click StartButton\n60 click ExitButton\n64 click ConfirmButton\n120 click ContinueButton\n"
    "180 click ExitButton\n184 click ConfirmButton\n240 click StartButton\n300 click ExitButton\n"
    "304 click ConfirmButton\n360 click ContinueButton\n420 click ExitButton\n424 click ConfirmButton\n"
    "480 click ContinueButton\n";

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits until the temporary save file has been created `count` times in the folder watched, or the
// game has ended; false for the latter.
bool AwaitSaveWrites(int watch, pid_t game, int count) {
    int seen = 0;
    alignas(inotify_event) char buffer[4096];
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (seen < count && std::chrono::steady_clock::now() < limit) {
        pollfd fd{watch, POLLIN, 0};
        if (::poll(&fd, 1, 50) > 0) {
            ssize_t n = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::strcmp(event->name, "testsave.json.tmp") == 0) ++seen;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        int status = 0;
        if (seen < count && ::waitpid(game, &status, WNOHANG) == game) return false;
    }
    return seen >= count;
}

struct Kill {
    std::optional<std::string> save;  // the save after the kill, if there was one
    bool savedBefore = false;         // an earlier run of the chain had left a save
    bool temporaryLeft = false;       // the kill came while a save was being written
    bool badSave = false;             // the game had found a broken save and moved it aside
    bool killed = false;              // false: the run ended before its k-th save
};

struct Chain {
    TempDir data;
    TempDir work;
    std::vector<Kill> kills;
};

void RunChain(Chain& chain, unsigned seed) {
    std::mt19937 random(seed);
    const std::filesystem::path save = chain.data.Path() / "testsave.json";
    const std::string script = chain.work.Write("script.txt", kScript).string();
    bool saved = false;
    for (int i = 0; i < kKillsPerChain; ++i) {
        int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(watch, chain.data.Path().c_str(), IN_CREATE);
        int saveIndex = std::uniform_int_distribution<int>(1, kMaxSaveIndex)(random);
        int delayMicroseconds = std::uniform_int_distribution<int>(0, 3000)(random);
        pid_t game = Spawn({EmbersProcess::Binary().string(), "--headless", "--data-dir",
                            chain.data.Path().string(), "--frames", "600", "--script", script});
        Kill kill;
        kill.savedBefore = saved;
        if (game > 0) {
            kill.killed = AwaitSaveWrites(watch, game, saveIndex);
            if (kill.killed) {
                std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
                ::kill(game, SIGKILL);
            }
            ::waitpid(game, nullptr, 0);
        }
        ::close(watch);
        kill.save = ReadFile(save);
        kill.temporaryLeft = std::filesystem::exists(chain.data.Path() / "testsave.json.tmp");
        kill.badSave = std::filesystem::exists(chain.data.Path() / "testsave.json.bad");
        saved = saved || kill.save.has_value();
        chain.kills.push_back(std::move(kill));
    }
}

// Whole and exactly as the game writes it: it reads without a fault or a warning and writes back the
// same text.
void ExpectWholeSave(const std::string& text, const std::string& where) {
    LogCapture log;
    std::string fault;
    auto record = FromJsonText(text, "testsave.json", fault);
    ASSERT_TRUE(record) << where << ": " << fault << "\n" << text;
    EXPECT_TRUE(log.Lines().empty()) << where << ": " << text;
    EXPECT_EQ(ToJsonText(*record), text) << where;
    // Written at boot (no level yet) or at a change to or from Level1.
    EXPECT_TRUE(record->scene.empty() || record->scene == "Level1") << where << ": " << record->scene;
}

TEST(SaveE2E, KilledWhileScenesChangeTheSaveIsWholeOrAbsentAndTheNextStartClearsTheRest) {
    const unsigned seed = std::random_device{}();
    RecordProperty("seed", std::to_string(seed));
    std::vector<std::unique_ptr<Chain>> chains;
    std::vector<std::thread> threads;
    for (int c = 0; c < kChains; ++c) {
        chains.push_back(std::make_unique<Chain>());
        threads.emplace_back(RunChain, std::ref(*chains.back()), seed + static_cast<unsigned>(c));
    }
    for (auto& thread : threads)
        thread.join();

    int kills = 0;
    int midWrite = 0;
    for (int c = 0; c < kChains; ++c) {
        const Chain& chain = *chains[c];
        for (size_t i = 0; i < chain.kills.size(); ++i) {
            const Kill& kill = chain.kills[i];
            const std::string where = "seed " + std::to_string(seed) + ", chain " + std::to_string(c) +
                                      ", run " + std::to_string(i);
            kills += kill.killed;
            midWrite += kill.temporaryLeft;
            EXPECT_FALSE(kill.badSave) << where << ": the game met a broken save";
            if (kill.save) {
                ExpectWholeSave(*kill.save, where);
            } else {
                EXPECT_FALSE(kill.savedBefore) << where << ": the save of an earlier run is gone";
            }
        }
        // The next start clears a killed write's remains and goes on from the save as it is.
        EmbersProcess next;
        EmbersRun run =
            next.RunArgs({"--headless", "--data-dir", chain.data.Path().string(), "--frames", "30"});
        EXPECT_EQ(run.exitCode, 0) << "chain " << c;
        EXPECT_EQ(run.Count("is not a valid save"), 0) << "chain " << c;
        EXPECT_EQ(run.Count("save: removed"), chain.kills.back().temporaryLeft ? 1 : 0) << "chain " << c;
        EXPECT_FALSE(std::filesystem::exists(chain.data.Path() / "testsave.json.tmp")) << "chain " << c;
        if (auto text = ReadFile(chain.data.Path() / "testsave.json")) ExpectWholeSave(*text, "after chain");
    }
    EXPECT_EQ(kills, kChains * kKillsPerChain) << "every run was killed while it changed scenes";
    // Killed writes are what this is about; on any disk, 200 kills in the first milliseconds of writes
    // catch some.
    EXPECT_GT(midWrite, 0);
    std::printf("[ kills ] %d kills, %d while a save was being written, 0 broken saves expected\n", kills,
                midWrite);
}

}  // namespace
}  // namespace embers::test
