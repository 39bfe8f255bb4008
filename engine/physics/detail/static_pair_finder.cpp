#include "engine/physics/detail/static_pair_finder.hpp"

#include <algorithm>
#include <iterator>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/contact_geometry.hpp"
#include "engine/physics/detail/tree_query.hpp"

namespace engine::detail {
namespace {

// Bodies Box2D does not pair among themselves; free sensors are the sensor system's.
bool NonDynamic(const BodyRecord& body) {
    return body.body->GetType() != b2_dynamicBody && !body.freeSensor;
}

}  // namespace

void StaticPairFinder::Consider(const ColliderRecord& record, b2Fixture& fixture, int child,
                                const b2FixtureProxy& proxy, const LayerFilter& filter) {
    b2Fixture& other = *proxy.fixture;
    ColliderRecord* otherRecord = RecordOf(&other);
    if (!otherRecord || otherRecord->body == record.body || !NonDynamic(*otherRecord->body)) return;
    if (!otherRecord->collider->IsAlive() || !filter.Collide(record, *otherRecord)) return;
    Found found{&proxy, otherRecord, fixture.IsSensor() || other.IsSensor(), {}};
    if (found.trigger ? ShapesOverlap(fixture, child, other, proxy.childIndex)
                      : ShapesTouch(fixture, child, other, proxy.childIndex, found.data))
        found_.push_back(found);
}

size_t StaticPairFinder::MoverFor(const b2BroadPhase& broadPhase, const ColliderRecord& record,
                                  b2Fixture& fixture, int child, const b2AABB& box) {
    const size_t at = FindKeptEntry(movers_, cursor_, fixture, child);
    cursor_ = at + 1;
    if (at < movers_.size() && movers_[at].reach.Contains(box)) return at;
    if (at == movers_.size()) movers_.push_back({record.body, &fixture, child, {}, nullptr, 0, 0});
    Mover& mover = movers_[at];
    mover.reach = ReachAround(box);
    mover.own = nullptr;
    // The shapes of the moving bodies are tested where they are each step; those that Box2D pairs
    // (dynamic bodies) are of no interest here.
    mover.first = near_.size();
    Query(broadPhase, mover.reach, [&](int32 id) {
        b2FixtureProxy& proxy = ProxyOf(broadPhase, id);
        if (proxy.fixture == &fixture && proxy.childIndex == child) {
            mover.own = &proxy;
            return;
        }
        const ColliderRecord* other = RecordOf(proxy.fixture);
        if (!other || other->body == record.body || !NonDynamic(*other->body) || other->body->movedThisStep)
            return;
        near_.push_back({broadPhase.GetFatAABB(proxy.proxyId), &proxy});
    });
    mover.count = near_.size() - mover.first;
    return at;
}

void StaticPairFinder::ForgetAroundChanges(const b2BroadPhase& broadPhase) {
    started_.clear();
    stopped_.clear();
    std::set_difference(moving_.begin(), moving_.end(), lastMoving_.begin(), lastMoving_.end(),
                        std::back_inserter(started_));
    std::set_difference(lastMoving_.begin(), lastMoving_.end(), moving_.begin(), moving_.end(),
                        std::back_inserter(stopped_));
    // Every shape of a body that moved in the last step has its mover, with its entry in the broad phase
    // (unless it was never found there, or has left it: then all look again).
    restedBoxes_.clear();
    for (const Mover& mover : movers_) {
        if (!std::binary_search(stopped_.begin(), stopped_.end(), mover.body)) continue;
        if (!mover.own || mover.own->proxyId == b2BroadPhase::e_nullProxy) {
            movers_.clear();
            near_.clear();
            return;
        }
        restedBoxes_.push_back(broadPhase.GetFatAABB(mover.own->proxyId));
    }
    for (Mover& mover : movers_) {
        // A shape come to rest whose box a query of the reach would find, as the broad phase tests it.
        bool stale = std::any_of(restedBoxes_.begin(), restedBoxes_.end(),
                                 [&](const b2AABB& box) { return b2TestOverlap(box, mover.reach); });
        for (size_t n = mover.first; n < mover.first + mover.count && !stale; ++n) {
            stale =
                std::binary_search(started_.begin(), started_.end(), RecordOf(near_[n].proxy->fixture)->body);
        }
        // An empty reach holds no box: the shape looks again when it next moves.
        if (stale) mover.reach = b2AABB{{1, 1}, {0, 0}};
    }
}

void StaticPairFinder::Find(const b2World& world, const std::vector<BodyRecord*>& moved,
                            uint64_t shapeChanges, const LayerFilter& filter, ContactTracker& tracker) {
    // Pairs at rest go on as they were: the tracker holds them (ContactTracker::HoldResting).
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    moving_.clear();
    for (const BodyRecord* body : moved) {
        if (NonDynamic(*body)) moving_.push_back(body);
    }
    std::sort(moving_.begin(), moving_.end());
    // Kept shapes at rest hold their boxes while no shape changed; the room of movers that looked again
    // is given back then too.
    if (shapeChanges != shapeChanges_ || near_.size() > 4096) {
        movers_.clear();
        near_.clear();
    } else if (moving_ != lastMoving_) {
        ForgetAroundChanges(broadPhase);
    }
    lastMoving_.swap(moving_);
    shapeChanges_ = shapeChanges;
    cursor_ = 0;

    jobs_.clear();
    bool ownsKnown = true;
    for (BodyRecord* body : moved) {
        if (!NonDynamic(*body)) continue;
        // Box2D works out the boxes of a static body's shapes where code placed it, with these sums; those
        // of a kinematic body span its whole step.
        const bool placed = body->body->GetType() == b2_staticBody && body->body->IsEnabled();
        for (const auto& record : body->colliders) {
            if (!record->collider->IsAlive()) continue;
            for (b2Fixture* fixture : record->fixtures) {
                for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                    b2AABB box;
                    if (placed) {
                        box = fixture->GetAABB(child);
                    } else {
                        fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
                    }
                    size_t mover = MoverFor(broadPhase, *record, *fixture, child, box);
                    ownsKnown = ownsKnown && movers_[mover].own;
                    jobs_.push_back({record.get(), fixture, child, box, mover});
                }
            }
        }
    }
    for (const Job& job : jobs_) {
        found_.clear();
        bool walk = !ownsKnown;
        if (!walk) {
            const Mover& mover = movers_[job.mover];
            for (size_t n = mover.first; n < mover.first + mover.count; ++n) {
                if (b2TestOverlap(near_[n].box, job.box))
                    Consider(*job.record, *job.fixture, job.child, *near_[n].proxy, filter);
            }
            for (const Job& other : jobs_) {
                const b2FixtureProxy& proxy = *movers_[other.mover].own;
                if (&other != &job && b2TestOverlap(broadPhase.GetFatAABB(proxy.proxyId), job.box))
                    Consider(*job.record, *job.fixture, job.child, proxy, filter);
            }
            // Two contacts of one pair: the first in the broad phase's order gives the contact data, so
            // the broad phase is walked for that order.
            for (size_t a = 0; a < found_.size() && !walk; ++a) {
                for (size_t b = a + 1; b < found_.size() && !walk; ++b)
                    walk = !found_[a].trigger && found_[a].other == found_[b].other;
            }
        }
        if (walk && ownsKnown) {
            // The kept shapes and the moving ones are those the broad phase holds around the shape, so
            // only their order is taken from it; the shapes are not tested again.
            ordered_.clear();
            Query(broadPhase, job.box, [&](int32 id) {
                const b2FixtureProxy* proxy = &ProxyOf(broadPhase, id);
                for (const Found& f : found_) {
                    if (f.proxy == proxy) ordered_.push_back(f);
                }
            });
            found_.swap(ordered_);
        } else if (walk) {
            found_.clear();
            Query(broadPhase, job.box, [&](int32 id) {
                Consider(*job.record, *job.fixture, job.child, ProxyOf(broadPhase, id), filter);
            });
        }
        for (const Found& f : found_)
            tracker.Add(*job.record, *f.other, f.trigger, f.trigger ? nullptr : &f.data, true);
    }
}

}  // namespace engine::detail
