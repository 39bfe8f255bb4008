// Random play for 100,000 frames (about 14 minutes of game time) across every scene, menus included, by
// the game binary of the preset under test: the asan preset runs it under AddressSanitizer and
// UndefinedBehaviorSanitizer, whose reports end the run with a failing status. Resident memory stays
// flat once every scene has been seen: under 1 MB of growth per 10,000 frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

constexpr long kFrames = 100000;
constexpr long kReportFrames = 1000;  // a reading of the resident memory every 1000 frames
constexpr long kWindowFrames = 10000;

// "soak: frame N: resident K KB" lines, by frame.
std::map<long, long> Resident(const EmbersRun& run) {
    std::map<long, long> resident;
    for (const std::string& line : run.lines) {
        long frame = 0;
        long kilobytes = 0;
        if (std::sscanf(line.c_str(), "[info] soak: frame %ld: resident %ld KB", &frame, &kilobytes) == 2)
            resident[frame] = kilobytes;
    }
    return resident;
}

TEST(SoakE2E, RandomPlayAcrossEveryScenePlaysAHundredThousandFramesWithFlatMemory) {
    EmbersProcess game;
    // AddressSanitizer holds freed memory back up to its quarantine size (256 MB by default) before it
    // reuses any; with a small quarantine that fills during warm-up, what grows after it is the game's.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options =
        std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "quarantine_size_mb=16";
    EmbersRun run = game.RunArgs({"--headless", "--data-dir", game.DataDir().string(), "--random-input", "20",
                                  "--frames", std::to_string(kFrames)},
                                 {{"ASAN_OPTIONS", options}});
    ASSERT_EQ(run.exitCode, 0) << "the run ended early: a crash or a sanitizer report";
    EXPECT_EQ(run.Count("ERROR: AddressSanitizer"), 0);
    EXPECT_EQ(run.Count("runtime error:"), 0);

    // Every shipped scene, the start scene's menu among them, was played.
    int levels = 0;
    long scenes = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(EMBERS_TEST_CONTENT) / "Scenes")) {
        const std::string scene = file.path().stem().string();
        EXPECT_GT(run.Count(scene + "场景加载完毕"), 0) << scene;
        ++scenes;
    }
    for (const std::string& line : run.lines)
        levels += line.find("soak: entering ") != std::string::npos;
    EXPECT_GE(levels, 8) << "a level every 6000 frames";
    EXPECT_GT(run.Count("ui: click StartButton") + run.Count("ui: click ContinueButton"), 0)
        << "the start panel was used";
    EXPECT_GT(run.Count("ui: click "), 50) << "the menus and the HUD were used";

    std::map<long, long> resident = Resident(run);
    ASSERT_EQ(resident.size(), static_cast<size_t>(kFrames / kReportFrames)) << "one reading per 1000 frames";
    // The lowest reading of each stretch of 10000 frames: the allocator holds freed memory for a while
    // (AddressSanitizer's quarantine, big frame buffers among it), which makes single readings swing by
    // megabytes, while a leak lifts every reading, the lowest too.
    std::map<long, long> lowest;
    for (const auto& [frame, kilobytes] : resident) {
        long window = frame / kWindowFrames * kWindowFrames;
        if (!lowest.count(window) || kilobytes < lowest[window]) lowest[window] = kilobytes;
    }
    // Warm-up: every level entered once (one every 6000 frames) and the caches filled: at least 30000
    // frames, more once there are more levels.
    const long warm = std::max(30000L, (scenes * 6000 / kWindowFrames + 1) * kWindowFrames);
    ASSERT_TRUE(lowest.count(warm));
    for (const auto& [window, kilobytes] : lowest) {
        if (window <= warm) continue;
        double per10k = static_cast<double>(kilobytes - lowest[warm]) / ((window - warm) / kWindowFrames);
        EXPECT_LT(per10k, 1024.0) << "frames " << window << "+: " << kilobytes << " KB, " << lowest[warm]
                                  << " KB in frames " << warm << "+";
        std::printf("[ soak ] frames %ld+: at least %ld KB resident (%+.0f KB per 10000 frames since %ld)\n",
                    window, kilobytes, per10k, warm);
    }
}

}  // namespace
}  // namespace embers::test
