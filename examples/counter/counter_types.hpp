#pragma once

namespace counter {

// Registers the demo's component types with the engine, so that its scene can name them.
void RegisterCounterTypes();

}  // namespace counter
