#pragma once
// Engine-internal: what the pair finders share. A walk over one of Box2D's trees (its broad phase, or a
// tree of our own) with a lambda, and the reach a moving shape keeps around its box: the shapes near it
// are looked up once for the reach and tested each step while its box stays inside.

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine::detail {

// Calls `fn` with the id of every box of `tree` that overlaps `box`, in the tree's order.
template <class Tree, class Fn>
void Query(const Tree& tree, const b2AABB& box, Fn fn) {
    struct Callback {
        Fn& fn;
        bool QueryCallback(int32 id) {
            fn(id);
            return true;
        }
    } callback{fn};
    tree.Query(&callback, box);
}

// The entry of the broad phase that a query of it gives by id.
inline b2FixtureProxy& ProxyOf(const b2BroadPhase& broadPhase, int32 id) {
    return *static_cast<b2FixtureProxy*>(broadPhase.GetUserData(id));
}

// How far around a moving shape's box its neighbours are kept: half a tile, a few steps of a platform
// or of a running player.
inline constexpr float kReach = 1.0f;

inline b2AABB ReachAround(const b2AABB& box) {
    return {box.lowerBound - b2Vec2(kReach, kReach), box.upperBound + b2Vec2(kReach, kReach)};
}

// Where the kept entry (with `fixture` and `child`) of a moving shape is: at `cursor` when the shapes
// come in the same order as in the step before, which is nearly always; otherwise found by a walk.
// `entries.size()` when it has none.
template <class Entry>
size_t FindKeptEntry(const std::vector<Entry>& entries, size_t cursor, const b2Fixture& fixture, int child) {
    auto same = [&](const Entry& e) { return e.fixture == &fixture && e.child == child; };
    if (cursor < entries.size() && same(entries[cursor])) return cursor;
    return static_cast<size_t>(std::find_if(entries.begin(), entries.end(), same) - entries.begin());
}

}  // namespace engine::detail
