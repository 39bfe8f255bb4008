#include "engine/physics/detail/contact_geometry.hpp"

#include "engine/physics/detail/records.hpp"

namespace engine::detail {
namespace {

// A one-sided edge of a chain, or an edge shape, as the collide functions take it.
const b2EdgeShape* EdgeOf(const b2Shape* shape, int child, b2EdgeShape& scratch) {
    if (shape->GetType() == b2Shape::e_edge) return static_cast<const b2EdgeShape*>(shape);
    static_cast<const b2ChainShape*>(shape)->GetChildEdge(&scratch, child);
    return &scratch;
}

bool IsEdge(b2Shape::Type t) {
    return t == b2Shape::e_edge || t == b2Shape::e_chain;
}

// Fills the manifold with `first` as shape A; false when the pair has no collide function (two edges).
// `second` is never an edge (see Rank), so it has one child.
bool Collide(const b2Shape* first, int childFirst, const b2Transform& xfFirst, const b2Shape* second,
             const b2Transform& xfSecond, b2Manifold& m) {
    b2EdgeShape edgeFirst;
    b2Shape::Type tf = first->GetType();
    b2Shape::Type ts = second->GetType();
    if (tf == b2Shape::e_polygon && ts == b2Shape::e_polygon) {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(first), xfFirst,
                          static_cast<const b2PolygonShape*>(second), xfSecond);
    } else if (tf == b2Shape::e_circle && ts == b2Shape::e_circle) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(first), xfFirst,
                         static_cast<const b2CircleShape*>(second), xfSecond);
    } else if (tf == b2Shape::e_polygon && ts == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(first), xfFirst,
                                  static_cast<const b2CircleShape*>(second), xfSecond);
    } else if (IsEdge(tf) && ts == b2Shape::e_polygon) {
        b2CollideEdgeAndPolygon(&m, EdgeOf(first, childFirst, edgeFirst), xfFirst,
                                static_cast<const b2PolygonShape*>(second), xfSecond);
    } else if (IsEdge(tf) && ts == b2Shape::e_circle) {
        b2CollideEdgeAndCircle(&m, EdgeOf(first, childFirst, edgeFirst), xfFirst,
                               static_cast<const b2CircleShape*>(second), xfSecond);
    } else {
        return false;
    }
    return true;
}

// Box2D's collide functions take the shape of the higher kind first (edges before polygons before
// circles), as its own contact classes do.
int Rank(b2Shape::Type t) {
    if (IsEdge(t)) return 0;
    if (t == b2Shape::e_polygon) return 1;
    return 2;
}

}  // namespace

bool ShapesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB) {
    return b2TestOverlap(a.GetShape(), childA, b.GetShape(), childB, a.GetBody()->GetTransform(),
                         b.GetBody()->GetTransform());
}

bool ShapesTouch(const b2Fixture& a, int childA, const b2Fixture& b, int childB, ContactData& out) {
    const b2Shape* sa = a.GetShape();
    const b2Shape* sb = b.GetShape();
    const b2Transform& xa = a.GetBody()->GetTransform();
    const b2Transform& xb = b.GetBody()->GetTransform();
    bool swapped = Rank(sb->GetType()) < Rank(sa->GetType());
    b2Manifold m;
    m.pointCount = 0;
    bool ok = swapped ? Collide(sb, childB, xb, sa, xa, m) : Collide(sa, childA, xa, sb, xb, m);
    if (!ok || m.pointCount == 0) return false;
    b2WorldManifold wm;
    if (swapped) {
        wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
    } else {
        wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    }
    out.point = FromB2(wm.points[0]);
    out.normal = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
    out.velocityA = FromB2(a.GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
    out.velocityB = FromB2(b.GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
    out.pointCount = m.pointCount;
    return true;
}

}  // namespace engine::detail
