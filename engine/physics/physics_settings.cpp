/*
 * Reads the project's physics settings and answers which layers collide. Loading starts from the
 * defaults and overrides what the project file supplies, so a missing or unreadable file leaves
 * them whole. Ignored layer pairs go through the same setter that keeps the table symmetric.
 */
#include "engine/physics/physics_settings.hpp"

#include "engine/resources/load_report.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/layers.hpp"

namespace engine {

bool PhysicsSettings::LayersCollide(int a, int b) const {
    // A layer outside 0 to 31 has no row in the table and counts as colliding with everything.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (collisionMasks[a] >> b) & 1u;
}

// Both rows change together, so asking about (2, 5) and (5, 2) gives the same answer.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (collide) {
        collisionMasks[a] |= 1u << b;
        collisionMasks[b] |= 1u << a;
    } else {
        collisionMasks[a] &= ~(1u << b);
        collisionMasks[b] &= ~(1u << a);
    }
}

PhysicsSettings LoadPhysicsSettings() {
    PhysicsSettings settings;
    if (!resources::Locate("project", {".json"})) return settings;
    auto doc = resources::LoadJson("project", "project");
    if (!doc) return settings;
    FieldContext ctx{"project.json", "", "", nullptr};
    if (auto it = doc->find("gravity"); it != doc->end()) {
        ctx.field = "gravity";
        FieldCodec<Vec2>::Read(*it, settings.gravity, ctx);
    }
    if (auto it = doc->find("ignoreLayerCollisions"); it != doc->end()) {
        ctx.field = "ignoreLayerCollisions";
        std::vector<std::vector<std::string>> pairs;
        if (FieldCodec<std::vector<std::vector<std::string>>>::Read(*it, pairs, ctx)) {
            for (const auto& pair : pairs) {
                // A list that is not exactly two names yields -1, so it is reported and skipped
                // like an unknown name, and the pairs after it are still read.
                int a = pair.size() == 2 ? layers::FromName(pair[0]) : -1;
                int b = pair.size() == 2 ? layers::FromName(pair[1]) : -1;
                if (a < 0 || b < 0) {
                    ctx.Problem("expected pairs of known layer names");
                    continue;
                }
                settings.SetLayersCollide(a, b, false);
            }
        }
    }
    return settings;
}

}  // namespace engine
