#pragma once

#include "engine/architecture/architecture_part.hpp"

namespace engine {

// Holds rules that react to events; may look models up, publish and subscribe.
class System : public ArchitecturePart {};

}  // namespace engine
