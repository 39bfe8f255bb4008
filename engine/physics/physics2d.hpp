#pragma once
// Queries against the physics world of the current scene world. Layer masks have bit (1 << layer) set
// for each layer searched (engine::layers::Mask builds them); triggers are found too unless excluded.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Collider;
class SceneObject;

struct OverlapHit {
    Collider* collider = nullptr;
    // A point inside both the circle and the collider (on the collider's surface when they only graze):
    // the middle of the overlap along the line from the circle's centre to the collider.
    Vec2 point;
};

// What the solid (non-trigger) colliders of some layers within a box were when the watch was set, so
// that asking whether anything there changed since costs next to nothing while nothing did: solid
// shapes built, rebuilt or removed anywhere count as a change (triggers, such as bullets, do not), and
// so does a move (or a change of layer) of a body that lay within the box then or lies there now.
struct SolidsWatch {
    Vec2 min, max;
    unsigned layerMask = 0;
    bool set = false;
    uint64_t shapeChanges = 0;
    uint64_t moveClock = 0;
    uint64_t movesSeen = 0;           // the physics world's moves looked at (and found elsewhere) so far
    std::vector<const void*> inside;  // the bodies within the box when set
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

namespace Physics2D {

inline constexpr unsigned kAllLayers = ~0u;

// The collider nearest to the centre among those overlapping the circle (a circle cast of distance 0);
// ties go to the collider created first.
std::optional<OverlapHit> OverlapCircle(Vec2 center, float radius, unsigned layerMask = kAllLayers,
                                        bool includeTriggers = true);
// The first collider the ray meets within `distance` world units.
std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                  unsigned layerMask = kAllLayers, bool includeTriggers = false);

// Moves a body that rides on something code moves (a platform) along with it: by `delta` world units,
// or only as far as solid colliders in the way let its own solid colliders go, so that it stops against
// a wall or a ceiling instead of entering it. Colliders of `carrier` never stop it, nor do dynamic
// bodies (physics pushes those) or colliders it already overlaps. Only objects with a dynamic or
// kinematic Rigidbody2D are carried: level geometry stays where it is. The body keeps its velocity.
// Returns the displacement applied.
Vec2 Carry(SceneObject& rider, Vec2 delta, const SceneObject* carrier = nullptr);

// Appends the corners of the solid (non-trigger) shapes of the layers that lie within the circle: box
// corners and the corners of tile-map outlines; circles have none. For visibility, whose edges fall on
// corners. Nothing allocates beyond the vector's growth.
void CollectCorners(Vec2 center, float radius, unsigned layerMask, std::vector<Vec2>& out);

// Sets `watch` on the box; allocates nothing once its list has grown to what the box holds.
void WatchSolids(Vec2 min, Vec2 max, unsigned layerMask, SolidsWatch& watch);
// Whether the solids the watch was set on may have changed (always so for a watch never set). A watch
// found unchanged notes how far it was looked at, so that the next call looks only at later moves.
bool SolidsChanged(SolidsWatch& watch);

Vec2 Gravity();
void SetGravity(Vec2 gravity);

}  // namespace Physics2D
}  // namespace engine
