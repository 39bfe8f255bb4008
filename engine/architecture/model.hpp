#pragma once

#include "engine/architecture/architecture_part.hpp"

namespace engine {

// Holds values that several behaviours share; may look models up and publish events.
class Model : public ArchitecturePart {};

}  // namespace engine
