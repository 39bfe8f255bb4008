/*
 * Turns a collider's shape descriptions into Box2D fixtures on one body. CreateFixtures hands each
 * shape to the builder of its kind, which scales it, checks its range and size and fills a Box2D
 * shape. A builder that returns false has logged why, and that shape gets no fixture. The object's
 * scale is worked into the shapes here because a Box2D body has none; position and rotation stay
 * with the body.
 */
#include "engine/physics/detail/shape_factory.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine::detail {
namespace {

// Box2D cannot handle boxes thinner than its contact tolerance.
constexpr float kMinHalfExtent = b2_linearSlop;

b2Vec2 Scaled(Vec2 p, Vec2 scale) {
    return {p.x * scale.x, p.y * scale.y};
}

bool MakeBox(const ColliderShape& s, Vec2 scale, b2PolygonShape& out, const std::string& objectName) {
    // The absolute value keeps a mirrored side positive: size 2 at scale -1.5 gives a half extent
    // of 1.5.
    float hx = std::abs(s.size.x * scale.x) * 0.5f;
    float hy = std::abs(s.size.y * scale.y) * 0.5f;
    b2Vec2 center = Scaled(s.center, scale);
    // The pair test takes hx in the place of its angle, so hy needs a test of its own. A NaN fails
    // these comparisons too and drops the box.
    if (!InBox2DRange(center, hx) || !InBox2DRange(hy)) {
        log::Warning("physics: the box of " + objectName +
                     " is too large for the physics world; it is left out");
        return false;
    }
    // A thin box is thickened rather than dropped; only the side below the minimum changes.
    if (!(hx >= kMinHalfExtent && hy >= kMinHalfExtent)) {
        log::Warning("physics: the box of " + objectName + " is too small (" + std::to_string(s.size.x) +
                     " x " + std::to_string(s.size.y) + "); it is made the smallest possible");
        hx = std::max(hx, kMinHalfExtent);
        hy = std::max(hy, kMinHalfExtent);
    }
    float angle = s.angle * 0.017453292f;
    if (scale.x * scale.y < 0) angle = -angle;  // a mirrored object turns the other way
    out.SetAsBox(hx, hy, center, angle);
    return true;
}

bool MakeCircle(const ColliderShape& s, Vec2 scale, b2CircleShape& out, const std::string& objectName) {
    // A circle stays round under uneven scale, the larger axis deciding: radius 0.5 at scale (2,
    // -3) becomes 1.5.
    float r = std::abs(s.radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!InBox2DRange(Scaled(s.center, scale), r)) {
        log::Warning("physics: the circle of " + objectName +
                     " is too large for the physics world; it is left out");
        return false;
    }
    if (!(r >= kMinHalfExtent)) {
        log::Warning("physics: the circle of " + objectName + " is too small; it is left out");
        return false;
    }
    out.m_p = Scaled(s.center, scale);
    out.m_radius = r;
    return true;
}

// One corner out of range drops the entire outline, as the remaining corners would enclose a
// different area.
bool MakeLoop(const ColliderShape& s, Vec2 scale, b2ChainShape& out, const std::string& objectName) {
    std::vector<b2Vec2> points;
    points.reserve(s.points.size());
    for (Vec2 p : s.points) {
        b2Vec2 v = Scaled(p, scale);
        if (!InBox2DRange(v, 0)) {
            log::Warning("physics: an outline of " + objectName +
                         " is too large for the physics world; it is left out");
            return false;
        }
        // Box2D refuses vertices closer than its tolerance.
        if (!points.empty() && b2DistanceSquared(points.back(), v) <= b2_linearSlop * b2_linearSlop) continue;
        points.push_back(v);
    }
    // The loop also has an edge from the last corner to the first, so an outline that repeats its
    // first corner at the end loses the repeat here.
    while (points.size() > 1 &&
           b2DistanceSquared(points.front(), points.back()) <= b2_linearSlop * b2_linearSlop)
        points.pop_back();
    if (points.size() < 3) {
        log::Warning("physics: an outline of " + objectName + " has fewer than 3 corners; it is left out");
        return false;
    }
    // Mirroring reverses the winding, which would turn the one-sided edges inside out.
    if (scale.x * scale.y < 0) std::reverse(points.begin(), points.end());
    out.CreateLoop(points.data(), static_cast<int32>(points.size()));
    return true;
}

}  // namespace

void CreateFixtures(b2Body& body, const std::vector<ColliderShape>& shapes, Vec2 scale,
                    const b2FixtureDef& base, const std::string& objectName, std::vector<b2Fixture*>& out) {
    for (const ColliderShape& s : shapes) {
        b2FixtureDef def = base;
        // These live for one pass only: CreateFixture clones the shape that def points at.
        b2PolygonShape box;
        b2CircleShape circle;
        b2ChainShape chain;
        bool ok = false;
        switch (s.kind) {
            case ColliderShape::Kind::Box:
                ok = MakeBox(s, scale, box, objectName);
                def.shape = &box;
                break;
            case ColliderShape::Kind::Circle:
                ok = MakeCircle(s, scale, circle, objectName);
                def.shape = &circle;
                break;
            case ColliderShape::Kind::ChainLoop:
                ok = MakeLoop(s, scale, chain, objectName);
                def.shape = &chain;
                break;
        }
        // Appends without clearing `out`, which may gain fewer entries than there are shapes.
        if (ok) out.push_back(body.CreateFixture(&def));
    }
}

}  // namespace engine::detail
