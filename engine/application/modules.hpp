#pragma once
// Where the application wires the engine modules in: the front end (window or headless), and what each
// module adds to a run (script commands, services). Each module adds its line to modules.cpp.

#include "engine/application/application.hpp"

namespace engine {

class FrontEnd;
class World;

namespace application {

// Once per process, after the game registered its types: engine component types, importers.
void InstallModules(const AppOptions& options);
// For each world the application runs.
void AttachModules(World& world, const AppOptions& options);
void DetachModules(World& world);
FrontEnd& GetFrontEnd();

}  // namespace application
}  // namespace engine
