// Steady play allocates nothing: the shipped Level1 played from its clear recording, undrawn and drawn
// every frame (as a window draws), counting every allocation of the program (operator new, and SDL's
// own through its memory functions) between two frames of the run. The stretches hold running,
// jumping and landing, the camera scrolling on through the level, the fire draining and its bar
// following, animations and lights; they come after the first use of each thing they show, and hold
// none of the events that build or remove things (an item picked up, a bridge burning away, a new tip,
// a scene load, the save). One also changes the HUD's text every frame, among texts shown before.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/script/script.hpp"
#include "engine/ui/text.hpp"
#include "tests/support/counting_operator_new.hpp"
#include "tests/support/game_world.hpp"

namespace {

// SDL allocates through these once installed, before SDL makes anything.
SDL_malloc_func g_sdlMalloc = nullptr;
SDL_calloc_func g_sdlCalloc = nullptr;
SDL_realloc_func g_sdlRealloc = nullptr;
SDL_free_func g_sdlFree = nullptr;

void* CountedSdlMalloc(size_t size) {
    ++embers::test::g_allocationCount;
    return g_sdlMalloc(size);
}
void* CountedSdlCalloc(size_t count, size_t size) {
    ++embers::test::g_allocationCount;
    return g_sdlCalloc(count, size);
}
void* CountedSdlRealloc(void* memory, size_t size) {
    ++embers::test::g_allocationCount;
    return g_sdlRealloc(memory, size);
}

const bool g_sdlCounted = [] {
    SDL_GetMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
    return SDL_SetMemoryFunctions(CountedSdlMalloc, CountedSdlCalloc, CountedSdlRealloc, g_sdlFree) == 0;
}();

// The recording's frames are counted from the first frame after the start scene is loaded.
class RecordedRun {
public:
    explicit RecordedRun(bool drawn) {
        auto lines =
            engine::ParseScript(embers::test::GameWorld::ShippedContent() / "Recordings/Level1_clear.txt");
        if (lines) script_ = std::move(*lines);
        game_.Boot();
        game_.World().Service<engine::Renderer>().SetDrawEveryFrame(drawn);
    }
    bool HasScript() const { return !script_.empty(); }
    void RunTo(long frame) {
        for (; frame_ < frame; ++frame_) {
            while (next_ < script_.size() && script_[next_].frame <= frame_) {
                if (script_[next_].frame == frame_) engine::ScriptCommands::Instance().Run(script_[next_]);
                ++next_;
            }
            game_.Frames(1);
        }
    }
    // Allocations made while running up to `frame`.
    long AllocationsTo(long frame, const std::function<void()>& everyFrame = {}) {
        long before = embers::test::AllocationCount();
        while (frame_ < frame) {
            if (everyFrame) everyFrame();
            RunTo(frame_ + 1);
        }
        return embers::test::AllocationCount() - before;
    }
    engine::World& World() { return game_.World(); }

private:
    embers::test::GameWorld game_;
    std::vector<engine::ScriptLine> script_;
    size_t next_ = 0;
    long frame_ = 0;
};

// Two stretches of the clear run between its events, each with jumps, one of them long (four seconds).
constexpr long kFirstStretch[2] = {1180, 1380};
constexpr long kSecondStretch[2] = {2420, 2890};

TEST(FrameAllocations, SteadyPlayAllocatesNothingUndrawnOrDrawn) {
    ASSERT_TRUE(g_sdlCounted);
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "undrawn");
        RecordedRun run(drawn);
        ASSERT_TRUE(run.HasScript());
        run.RunTo(kFirstStretch[0]);
        EXPECT_EQ(run.AllocationsTo(kFirstStretch[1]), 0);
        run.RunTo(kSecondStretch[0]);
        EXPECT_EQ(run.AllocationsTo(kSecondStretch[1]), 0);
    }
}

TEST(FrameAllocations, AChangingHudTextAllocatesNothing) {
    RecordedRun run(true);
    ASSERT_TRUE(run.HasScript());
    run.RunTo(kFirstStretch[0]);
    engine::SceneObject* hud = run.World().Find("TipsText");
    ASSERT_NE(hud, nullptr);
    auto* text = hud->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // A typewriter over a tip: each frame shows one more character, as far as the tip goes.
    const std::string tip = "提示：木板被踩到后就会燃烧坠落，一口气跑过去！";
    std::vector<std::string> shown;
    for (size_t end = 0; end <= tip.size(); end += 3)
        shown.push_back(tip.substr(0, end));
    // Once through, so every character has been drawn once.
    size_t next = 0;
    run.AllocationsTo(kFirstStretch[0] + static_cast<long>(shown.size()),
                      [&] { text->text.assign(shown[next++ % shown.size()]); });
    text->text.reserve(tip.size());
    EXPECT_EQ(run.AllocationsTo(kFirstStretch[1], [&] { text->text.assign(shown[next++ % shown.size()]); }),
              0);
}

}  // namespace
