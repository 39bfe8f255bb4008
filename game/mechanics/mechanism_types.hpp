#pragma once

namespace embers {

// Registers the level mechanisms (buttons, jump zones, blinking, swinging, moving, falling, spring and
// pulley platforms) and their presenters with the engine's type registry.
void RegisterMechanismTypes();

}  // namespace embers
