#pragma once
// The headless script's input commands, acting on the current world:
//   move X Y   the move action's script source takes (X, Y) and holds it until the next move line
//   jump, use, dash  one press
// A malformed move line logs one error and changes nothing.

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/world.hpp"

namespace engine {

class InputActions;

class ScriptInput : public WorldService {
public:
    explicit ScriptInput(World& world);
    ~ScriptInput() override;
    ScriptInput(const ScriptInput&) = delete;
    ScriptInput& operator=(const ScriptInput&) = delete;

    void SetMove(Vec2 value);
    Vec2 Value() const;

private:
    InputActions& actions_;
    int source_;
};

namespace input {
void RegisterScriptCommands();
void UnregisterScriptCommands();
}  // namespace input

}  // namespace engine
