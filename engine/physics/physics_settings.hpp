#pragma once
// Project-wide physics settings from "project.json":
//   "gravity": [0, -20]                                   (world units per second squared)
//   "ignoreLayerCollisions": [["Trigger", "Trigger"], ...] (pairs of layers that never touch)
// Missing keys keep the defaults (gravity (0, -20), every layer touches every layer); a bad value logs
// one line naming project.json and is ignored.

#include <array>
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

struct PhysicsSettings {
    Vec2 gravity{0, -20};
    // Bit j of collisionMasks[i] is set when layer i touches layer j (kept symmetric).
    std::array<uint32_t, 32> collisionMasks;

    PhysicsSettings() { collisionMasks.fill(~0u); }
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
};

PhysicsSettings LoadPhysicsSettings();

}  // namespace engine
