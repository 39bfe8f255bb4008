/*
 * Feeds the script's move, jump, use and dash commands into the input actions of the current
 * world. A move passes through ScriptInput, which owns one move source from construction to
 * destruction, so the value stays set between commands. Presses go straight to InputActions and
 * need no source.
 */
#include "engine/input/script_input.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/input/input_actions.hpp"
#include "engine/script/script.hpp"

namespace engine {
namespace {

// Accepts only text that strtof consumes whole and that gives a finite number: "0.5" passes, while
// "", "1x", "inf" and "1e99" fail. out is written even on failure.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && end != text.c_str() && std::isfinite(out);
}

// The handlers capture no world, so each command looks it up when it runs; on null the caller does
// nothing more.
World* CurrentWorld(const char* command) {
    World* world = World::Current();
    if (!world) log::Error(std::string("script: ") + command + ": there is no running world");
    return world;
}

}  // namespace

ScriptInput::ScriptInput(World& world)
    : actions_(world.Service<InputActions>()), source_(actions_.OpenMoveSource()) {}

ScriptInput::~ScriptInput() {
    actions_.CloseMoveSource(source_);
}

void ScriptInput::SetMove(Vec2 value) {
    actions_.SetMove(source_, value);
}

Vec2 ScriptInput::Value() const {
    return actions_.SourceMove(source_);
}

namespace input {

void RegisterScriptCommands() {
    ScriptCommands& commands = ScriptCommands::Instance();
    commands.Register("move", [](const std::string& args) {
        std::vector<std::string> words = SplitArgs(args);
        Vec2 value;
        // The count is tested first, so a shorter list is never indexed.
        if (words.size() != 2 || !ParseFloat(words[0], value.x) || !ParseFloat(words[1], value.y)) {
            log::Error("script: move needs two numbers X Y, got \"" + args + "\"");
            return;
        }
        if (World* world = CurrentWorld("move")) world->Service<ScriptInput>().SetMove(value);
    });
    commands.Register("jump", [](const std::string&) {
        if (World* world = CurrentWorld("jump")) world->Service<InputActions>().Press(PressAction::Jump);
    });
    commands.Register("use", [](const std::string&) {
        if (World* world = CurrentWorld("use")) world->Service<InputActions>().Press(PressAction::Use);
    });
    commands.Register("dash", [](const std::string&) {
        if (World* world = CurrentWorld("dash")) world->Service<InputActions>().Press(PressAction::Dash);
    });
}

void UnregisterScriptCommands() {
    // These names must match the ones registered above; one left out here would stay registered.
    for (const char* command : {"move", "jump", "use", "dash"})
        ScriptCommands::Instance().Unregister(command);
}

}  // namespace input
}  // namespace engine
