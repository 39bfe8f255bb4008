/*
 * Plays the game with seeded random actions and logs memory use along the way. Frame is called
 * with a running frame number: it reports memory, enters another level when one is due, draws on
 * some frames, and ends with Press, which sends script commands or clicks a widget. All random
 * choices draw from the one generator, so adding or reordering draws changes what a given seed
 * plays. The level order uses no draws.
 */
#include "engine/application/random_input.hpp"

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "engine/application/application.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
namespace {

void Run(const std::string& command, const std::string& args = {}) {
    ScriptCommands::Instance().Run(ScriptLine{0, command, args, 0});
}

// True on average once in `oneIn` calls, which must be at least 1 for the range to be valid.
bool Chance(std::mt19937& random, int oneIn) {
    return std::uniform_int_distribution<int>(0, oneIn - 1)(random) == 0;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The compilers announce AddressSanitizer differently: a predefined macro here, __has_feature
// below. That test is nested because a preprocessor without __has_feature could not parse it in
// the same condition.
#define EMBERS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EMBERS_ASAN 1
#endif
#endif

#if defined(EMBERS_ASAN)
// AddressSanitizer's count of the bytes the program holds (its own header is not shipped with gcc).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// AddressSanitizer replaces malloc, so glibc's own statistics would miss the program's blocks and
// its counter is used instead.
long HeapKilobytes() {
#if defined(EMBERS_ASAN)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so the sum
    // is needed.
    struct mallinfo2 info = ::mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The file counts pages: with 4096-byte pages, 1000 resident pages give 4000 KB.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

RandomInput::RandomInput(uint32_t seed, const GameDefinition& game, std::string menuScene)
    : random_(seed), game_(game), menuScene_(std::move(menuScene)) {
    std::set<std::string> names;
    for (const char* extension : {".json", ".tmj"}) {
        for (const std::string& path : resources::List("Scenes", extension))
            names.insert(path.substr(7));  // "Scenes/"
    }
    levels_.assign(names.begin(), names.end());
}

void RandomInput::Frame(World& world, long frame) {
    if (frame % kReportFrames == 0)
        log::Info("soak: frame " + std::to_string(frame) + ": resident " +
                  std::to_string(ResidentKilobytes()) + " KB, heap " + std::to_string(HeapKilobytes()) +
                  " KB");
    // Frame 0 is left out so that the game's own boot comes first. The loop tries each level at
    // most once, so it ends even if the game takes none of them.
    if (frame > 0 && frame % kSceneFrames == 0 && game_.startLevel && !levels_.empty()) {
        // The levels in turn; a scene the game does not take as a level (the start scene) is skipped.
        for (size_t tries = 0; tries < levels_.size(); ++tries) {
            // The counter carries on between calls and wraps by the remainder: with 3 levels, a
            // count of 4 picks index 1.
            const std::string& level = levels_[nextLevel_++ % levels_.size()];
            if (game_.startLevel(level)) {
                log::Info("soak: entering " + level);
                break;
            }
        }
    }
    // Draws on the last frame of each group; if kDrawFrames were 10, that would be frames 9, 19
    // and so on.
    if (frame % kDrawFrames == kDrawFrames - 1) world.Service<Renderer>().DrawFrame();
    Press(world);
}

void RandomInput::Press(World& world) {
    if (Chance(random_, 45)) {
        // "1 0" is listed twice, so it comes up in two of six draws and each other direction in
        // one.
        static const char* const directions[] = {"-1 0", "0 0", "1 0", "1 0", "0 1", "0 -1"};
        Run("move", directions[std::uniform_int_distribution<int>(0, 5)(random_)]);
    }
    if (Chance(random_, 30)) Run("jump");
    if (Chance(random_, 150)) Run("use");
    // About a second between clicks in the menus, about ten in a level (the HUD's way back is a click).
    const bool menus = world.Scenes().ActiveSceneName() == menuScene_;
    if (Chance(random_, menus ? 100 : 1200)) ClickSomething(world);
}

// A button or slider the player could use now: shown, taking input and not covered by another panel.
void RandomInput::ClickSomething(World& world) {
    UiSystem& ui = world.Service<UiSystem>();
    std::vector<SceneObject*> usable;
    for (Button* button : world.FindObjectsOfType<Button>()) {
        // Clicks and drags go by name, so an object counts only if its name leads back to it; one
        // hidden behind a namesake is left out.
        if (ui.FindTopMostUsable(button->Owner().Name()) == &button->Owner())
            usable.push_back(&button->Owner());
    }
    for (Slider* slider : world.FindObjectsOfType<Slider>()) {
        if (ui.FindTopMostUsable(slider->Owner().Name()) == &slider->Owner())
            usable.push_back(&slider->Owner());
    }
    if (usable.empty()) return;
    SceneObject* target = usable[std::uniform_int_distribution<size_t>(0, usable.size() - 1)(random_)];
    if (target->GetComponent<Slider>()) {
        float value = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
        ui.DragSlider(target->Name(), value);
    } else {
        ui.Click(target->Name());
    }
}

}  // namespace engine
