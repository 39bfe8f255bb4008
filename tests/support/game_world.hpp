#pragma once
// The real game in-process, headless: engine modules and game types registered, the shipped content (or
// a fixture content root), a temporary data folder, a fresh architecture, and a world to step. Scripted
// input goes through the same commands the headless runner uses.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/world.hpp"
#include "tests/support/temp_dir.hpp"

namespace embers::test {

class GameWorld {
public:
    // `contentRoot` empty: the shipped content (EMBERS_CONTENT_DIR).
    explicit GameWorld(const std::filesystem::path& contentRoot = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::World& World() { return *world_; }
    const TempDir& Data() const { return data_; }

    // Loads the first scene (as the game does at launch) without running a frame.
    void Boot(const std::string& scene = "Start");
    // Runs frames of the fixed headless frame time.
    void Frames(int count);
    // Runs one script line ("click StartButton", "move 1 0", "jump") before the next frame.
    void Command(const std::string& line);
    // Frames until the condition holds, at most `limit`; false if it never did.
    template <class F>
    bool FramesUntil(F&& condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    static std::filesystem::path ShippedContent();
    static constexpr float kFrameTime = 1.0f / 120.0f;

private:
    TempDir data_;
    std::filesystem::path previousContent_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace embers::test
