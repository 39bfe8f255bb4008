#pragma once
// Checks of level data that need the whole loaded scene: links between objects, what the scene holds.
// Component types declare them beside their fields (TypeBuilder::Check); the level check
// (`--check-scene`) runs them once the scene is built, before its first frame, and reports what they
// find with the load problems, naming the file and the object.

#include <string>

namespace engine {

class Component;
class World;

class LevelCheck {
public:
    LevelCheck(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    World& GetWorld() const { return world_; }
    // One problem of the component's level data, logged as a warning and added to the load report.
    void Problem(const Component& component, const std::string& message);
    int Problems() const { return problems_; }

private:
    World& world_;
    std::string file_;
    int problems_ = 0;
};

// Runs the checks of every component of the world (inactive ones too); returns the problems found.
int RunLevelChecks(World& world, const std::string& file);

}  // namespace engine
