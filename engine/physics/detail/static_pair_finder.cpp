#include "engine/physics/detail/static_pair_finder.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/contact_geometry.hpp"

namespace engine::detail {
namespace {

// Bodies Box2D does not pair among themselves; free sensors are the sensor system's.
bool NonDynamic(const BodyRecord& body) {
    return body.body->GetType() != b2_dynamicBody && !body.freeSensor;
}

class Query {
public:
    Query(const b2BroadPhase& broadPhase, const LayerFilter& filter, ContactTracker& tracker)
        : broadPhase_(broadPhase), filter_(filter), tracker_(tracker) {}

    void Run(ColliderRecord& record, b2Fixture& fixture, int child) {
        record_ = &record;
        fixture_ = &fixture;
        child_ = child;
        b2AABB box;
        fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), child);
        broadPhase_.Query(this, box);
    }

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture& other = *proxy->fixture;
        ColliderRecord* otherRecord = RecordOf(&other);
        if (!otherRecord || otherRecord->body == record_->body || !NonDynamic(*otherRecord->body))
            return true;
        if (!otherRecord->collider->IsAlive() || !filter_.Collide(*record_, *otherRecord)) return true;
        bool trigger = fixture_->IsSensor() || other.IsSensor();
        if (trigger) {
            if (ShapesOverlap(*fixture_, child_, other, proxy->childIndex))
                tracker_.Add(*record_, *otherRecord, true, nullptr, true);
        } else {
            ContactData data;
            if (ShapesTouch(*fixture_, child_, other, proxy->childIndex, data))
                tracker_.Add(*record_, *otherRecord, false, &data, true);
        }
        return true;
    }

private:
    const b2BroadPhase& broadPhase_;
    const LayerFilter& filter_;
    ContactTracker& tracker_;
    ColliderRecord* record_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    int child_ = 0;
};

}  // namespace

void StaticPairFinder::Find(const b2World& world, const std::vector<BodyRecord*>& moved,
                            const LayerFilter& filter, ContactTracker& tracker) {
    // Pairs at rest go on as they were: the tracker holds them (ContactTracker::HoldResting).
    Query query(world.GetContactManager().m_broadPhase, filter, tracker);
    for (BodyRecord* body : moved) {
        if (!NonDynamic(*body)) continue;
        for (const auto& record : body->colliders) {
            if (!record->collider->IsAlive()) continue;
            for (b2Fixture* fixture : record->fixtures) {
                for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                    query.Run(*record, *fixture, child);
                }
            }
        }
    }
}

}  // namespace engine::detail
