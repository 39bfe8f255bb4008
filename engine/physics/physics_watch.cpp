// Watching an area's solid colliders: a view cone keeps its fan while nothing it could see changed.
#include <algorithm>
#include <functional>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/world_index.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {

bool Solid(const detail::ColliderRecord& record, unsigned layerMask) {
    return record.collider->IsAlive() && !record.trigger && ((layerMask >> (record.body->layer & 31)) & 1u);
}

b2AABB BoxOf(const b2Fixture& fixture, int32 child) {
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), child);
    return box;
}

bool Overlaps(const b2AABB& box, const SolidsWatch& watch) {
    return b2TestOverlap(box, b2AABB{{watch.min.x, watch.min.y}, {watch.max.x, watch.max.y}});
}

// Box2D keeps each proxy's box around its shape where it is now (its own queries rely on that), so a
// proxy box that misses the watched box spares working out the shape's. A disabled body has no proxies.
bool MayBeWithin(const b2Fixture& fixture, int32 child, const SolidsWatch& watch) {
    return !fixture.GetBody()->IsEnabled() || Overlaps(fixture.GetAABB(child), watch);
}

// Whether a solid collider of the watched layers on this body lies within the box now.
bool WithinNow(const detail::BodyRecord& body, const SolidsWatch& watch) {
    for (const auto& collider : body.colliders) {
        if (!Solid(*collider, watch.layerMask)) continue;
        for (const b2Fixture* fixture : collider->fixtures) {
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                if (MayBeWithin(*fixture, child, watch) && Overlaps(BoxOf(*fixture, child), watch))
                    return true;
            }
        }
    }
    return false;
}

class InsideQuery {
public:
    InsideQuery(const b2BroadPhase& broadPhase, SolidsWatch& watch)
        : broadPhase_(broadPhase), watch_(watch) {}

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        const detail::ColliderRecord* record = detail::RecordOf(proxy->fixture);
        if (!record || !Solid(*record, watch_.layerMask)) return true;
        const void* body = record->body;
        // A tile map's outline has a proxy per edge: the same body comes back one edge after another.
        if (watch_.inside.empty() || watch_.inside.back() != body) {
            if (std::find(watch_.inside.begin(), watch_.inside.end(), body) == watch_.inside.end())
                watch_.inside.push_back(body);
        }
        return true;
    }

private:
    const b2BroadPhase& broadPhase_;
    SolidsWatch& watch_;
};

}  // namespace

void PhysicsWorld::NoteSolidChange(const detail::ColliderRecord& record) {
    if (record.trigger || record.fixtures.empty()) return;
    b2AABB box{{0, 0}, {0, 0}};
    bool first = true;
    for (const b2Fixture* fixture : record.fixtures) {
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB part = BoxOf(*fixture, child);
            if (first) {
                box = part;
                first = false;
            } else {
                box.Combine(part);
            }
        }
    }
    if (first) return;
    auto& kept = index_->solidChanges;
    if (kept.size() == PhysicsWorldIndex::kKeptSolidChanges) kept.erase(kept.begin());
    kept.push_back({++index_->solidShapeChanges, box});
}

void PhysicsWorld::WatchSolids(Vec2 min, Vec2 max, unsigned layerMask, SolidsWatch& watch) {
    SyncForQuery();
    watch.min = min;
    watch.max = max;
    watch.layerMask = layerMask;
    watch.set = true;
    watch.shapeChanges = index_->solidShapeChanges;
    watch.moveClock = index_->moveClock;
    watch.movesSeen = index_->moves;
    watch.inside.clear();
    const b2BroadPhase& broadPhase = b2world_->GetContactManager().m_broadPhase;
    InsideQuery query(broadPhase, watch);
    b2AABB box;
    box.lowerBound = {min.x, min.y};
    box.upperBound = {max.x, max.y};
    broadPhase.Query(&query, box);
    // Sorted, so that each move looked at later is one binary search rather than a walk of the list.
    std::sort(watch.inside.begin(), watch.inside.end(), std::less<const void*>());
}

bool PhysicsWorld::SolidsChanged(SolidsWatch& watch) {
    if (!watch.set) return true;
    SyncForQuery();
    if (index_->solidShapeChanges != watch.shapeChanges) {
        const auto& kept = index_->solidChanges;
        // A change no longer kept may have been anywhere.
        if (kept.empty() || kept.front().at > watch.shapeChanges + 1) return true;
        // The changes come in order; those up to `shapeChanges` were found elsewhere before.
        for (auto change = kept.rbegin(); change != kept.rend() && change->at > watch.shapeChanges;
             ++change) {
            if (Overlaps(change->box, watch)) return true;
        }
        watch.shapeChanges = index_->solidShapeChanges;
    }
    if (index_->moveClock == watch.moveClock) return false;
    // The bodies that moved since the watch was set; those of them that moved before it was last looked
    // at were found elsewhere then, and have stayed there.
    auto movedInto = [&](const detail::BodyRecord& body) {
        if (body.movedAt <= watch.moveClock) return false;
        if (std::binary_search(watch.inside.begin(), watch.inside.end(), static_cast<const void*>(&body),
                               std::less<const void*>()))
            return true;
        return WithinNow(body, watch);
    };
    const uint64_t moves = index_->moves;
    if (moves - watch.movesSeen > PhysicsWorldIndex::kKeptMoves) {
        for (const auto& body : bodies_) {
            if (movedInto(*body)) return true;
        }
    } else {
        for (uint64_t m = watch.movesSeen; m < moves; ++m) {
            const PhysicsWorldIndex::Move& move = index_->recentMoves[m % PhysicsWorldIndex::kKeptMoves];
            // Only a body's latest move counts, and only while the body is in the world.
            if (move.at != move.body->movedAt || !InWorld(*move.body)) continue;
            if (movedInto(*move.body)) return true;
        }
    }
    watch.movesSeen = moves;
    return false;
}

}  // namespace engine
