// Random play for 100,000 frames (about 14 minutes of game time) across every scene, menus included, by
// the game binary of the preset under test: the asan preset runs it under AddressSanitizer and
// UndefinedBehaviorSanitizer, whose reports end the run with a failing status, and LeakSanitizer, which
// reports at exit every allocation the game lost. Resident memory stays flat once every scene has been
// seen: under 1 MB of growth per 10,000 frames. That is judged without AddressSanitizer only: its
// allocator keeps freed memory in its quarantine and does not give it back, and its resident memory
// swings by ten megabytes from one stretch of frames to the next. The heap the game holds is printed
// beside it; it follows the scene played (a level's state holds up to 20 MB more than the menus).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "tests/support/embers_process.hpp"

namespace embers::test {
namespace {

constexpr long kFrames = 100000;
constexpr long kReportFrames = 1000;  // a reading of the memory every 1000 frames
constexpr long kWindowFrames = 10000;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

struct Reading {
    long resident = 0;
    long heap = 0;
};

// "soak: frame N: resident K KB, heap H KB" lines, by frame.
std::map<long, Reading> Readings(const EmbersRun& run) {
    std::map<long, Reading> readings;
    for (const std::string& line : run.lines) {
        long frame = 0;
        Reading reading;
        if (std::sscanf(line.c_str(), "[info] soak: frame %ld: resident %ld KB, heap %ld KB", &frame,
                        &reading.resident, &reading.heap) == 3)
            readings[frame] = reading;
    }
    return readings;
}

// Growth per 10000 frames between the lowest reading of the first half after the warm-up and that of
// the second half. Single readings swing by megabytes, with the scene played (a level holds more than
// the menus) and with what the allocator holds of freed memory; the lowest of a long stretch is the
// memory of the lightest scene, which a leak lifts like every other reading.
void ExpectFlat(const std::map<long, Reading>& readings, long warm, long Reading::*what, const char* name,
                bool judged) {
    const long middle = warm + (kFrames - warm) / 2;
    long first = std::numeric_limits<long>::max();
    long second = std::numeric_limits<long>::max();
    for (const auto& [frame, reading] : readings) {
        if (frame < warm) continue;
        long& lowest = frame < middle ? first : second;
        lowest = std::min(lowest, reading.*what);
    }
    const double per10k =
        static_cast<double>(second - first) / (static_cast<double>(middle - warm) / kWindowFrames);
    std::printf(
        "[ soak ] %s: at least %ld KB in frames %ld-%ld, %ld KB in frames %ld-%ld: %+.0f KB per 10000 "
        "frames%s\n",
        name, first, warm, middle, second, middle, kFrames, per10k, judged ? "" : " (not judged)");
    if (judged) {
        EXPECT_LT(per10k, 1024.0) << name;
    }
}

TEST(SoakE2E, RandomPlayAcrossEveryScenePlaysAHundredThousandFramesWithFlatMemory) {
    EmbersProcess game;
    // AddressSanitizer holds freed memory back up to its quarantine size (256 MB by default) before it
    // reuses any; a small one keeps the run's resident memory near what the game holds.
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

    std::map<long, Reading> readings = Readings(run);
    ASSERT_EQ(readings.size(), static_cast<size_t>(kFrames / kReportFrames)) << "one reading per 1000 frames";
    // Warm-up: every level entered once (one every 6000 frames) and the caches filled: at least 30000
    // frames, more once there are more levels.
    const long warm = std::max(30000L, (scenes * 6000 / kWindowFrames + 1) * kWindowFrames);
    ExpectFlat(readings, warm, &Reading::resident, "resident memory", !kAddressSanitizer);
    ExpectFlat(readings, warm, &Reading::heap, "heap held", false);
}

}  // namespace
}  // namespace embers::test
