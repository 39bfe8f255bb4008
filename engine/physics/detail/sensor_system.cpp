#include "engine/physics/detail/sensor_system.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/contact_geometry.hpp"
#include "engine/physics/detail/step_state.hpp"
#include "engine/physics/detail/tree_query.hpp"

namespace engine::detail {
namespace {

// The box is computed from the shape and the body's transform, because a disabled body has no
// broad-phase proxies and b2Fixture::GetAABB would have nothing to return.
b2AABB ChildBox(const b2Fixture& fixture, int child) {
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), child);
    return box;
}

bool IsStatic(const ColliderRecord& record) {
    return record.body->body->GetType() == b2_staticBody;
}

// Asked again at every test, as a remembered candidate may since have changed layer or had its
// collider destroyed.
bool Usable(const ColliderRecord& a, const ColliderRecord& b, const LayerFilter& filter) {
    return a.body != b.body && a.collider->IsAlive() && b.collider->IsAlive() && filter.Collide(a, b);
}

// Whether a partner's shapes may be elsewhere than at the last step: moved by code, rebuilt, or moved by
// Box2D (dynamic and kinematic bodies). Its kind is read again only when it was marked moved.
bool MayHaveMoved(SensorProxy::Partner& partner, const StepMoves& moves) {
    if (!moves.Moved(partner.handle)) return !partner.isStatic;
    partner.isStatic = IsStatic(*partner.record);
    return true;
}

}  // namespace

SensorSystem::SensorSystem() = default;

// The layer's bit stays set while its count is above zero. With two sensors on layer 3, removing
// one leaves the count at 1 and bit 3 set; removing the second clears it. The mask with 31 keeps
// both the index and the shift in range.
void SensorSystem::Count(int layer, int delta) {
    perLayer_[layer & 31] += delta;
    if (perLayer_[layer & 31] > 0) {
        layersPresent_ |= 1u << (layer & 31);
    } else {
        layersPresent_ &= ~(1u << (layer & 31));
    }
}
SensorSystem::~SensorSystem() = default;

void SensorSystem::Add(ColliderRecord& record) {
    for (b2Fixture* fixture : record.fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            std::unique_ptr<SensorProxy> proxy;
            if (spareProxies_.empty()) {
                proxy = std::make_unique<SensorProxy>();
            } else {
                proxy = std::move(spareProxies_.back());
                spareProxies_.pop_back();
                proxy->partners.clear();
                proxy->quiet = false;
                proxy->wake = 0;
            }
            proxy->record = &record;
            proxy->fixture = fixture;
            proxy->child = child;
            b2AABB box = ChildBox(*fixture, child);
            proxy->lastCenter = box.GetCenter();
            proxy->proxyId = tree_.CreateProxy(box, proxy.get());
            ++treeChanges_;
            proxy->layer = record.body->layer;
            proxy->handle = record.collider->Handle();
            Count(proxy->layer, 1);
            proxy->index = proxies_.size();
            proxy->moved = false;
            MarkMoved(*proxy);
            record.sensorProxies.push_back(proxy.get());
            proxies_.push_back(std::move(proxy));
        }
    }
}

void SensorSystem::Release(SensorProxy& proxy) {
    int id = proxy.proxyId;
    std::erase_if(sensorPairs_, [id](const SensorPair& p) { return p.first == id || p.second == id; });
    std::erase_if(newPairs_, [id](const SensorPair& p) { return p.first == id || p.second == id; });
    tree_.DestroyProxy(id);
    ++treeChanges_;
    if (proxy.moved) std::erase(movedProxies_, &proxy);
    Count(proxy.layer, -1);
    size_t i = proxy.index;
    std::swap(proxies_[i], proxies_.back());
    proxies_[i]->index = i;
    spareProxies_.push_back(std::move(proxies_.back()));  // `proxy`, kept for the next sensor
    proxies_.pop_back();
}

void SensorSystem::Remove(ColliderRecord& record) {
    for (SensorProxy* proxy : record.sensorProxies)
        Release(*proxy);
    // Release leaves this list alone because it is being walked, so until here it holds pointers
    // to freed proxies.
    record.sensorProxies.clear();
}

void SensorSystem::Moved(const BodyRecord& body) {
    for (const auto& record : body.colliders) {
        for (SensorProxy* proxy : record->sensorProxies) {
            b2AABB box = ChildBox(*proxy->fixture, proxy->child);
            b2Vec2 center = box.GetCenter();
            // The tree stretches the box ahead of the motion, as Box2D's does, here twice as far: sensors
            // that move are shots, straight and fast, whose boxes would otherwise be put back into the
            // tree every other step. A box still inside its stretched box stays as it is (Box2D would
            // also re-insert it to shrink a box left behind by the motion): the stretched box is only a
            // bound of where partners are looked for, each of them tested shape against shape every step.
            if (!tree_.GetFatAABB(proxy->proxyId).Contains(box)) {
                ++treeChanges_;
                if (tree_.MoveProxy(proxy->proxyId, box, 2.0f * (center - proxy->lastCenter)))
                    MarkMoved(*proxy);
            }
            proxy->lastCenter = center;
        }
    }
}

void SensorSystem::Refilter(const BodyRecord& body) {
    for (const auto& record : body.colliders) {
        for (SensorProxy* proxy : record->sensorProxies) {
            MarkMoved(*proxy);
            Count(proxy->layer, -1);
            proxy->layer = body.layer;
            Count(proxy->layer, 1);
        }
    }
}

void SensorSystem::MarkMoved(SensorProxy& proxy) {
    if (proxy.moved) return;
    proxy.moved = true;
    movedProxies_.push_back(&proxy);
}

void SensorSystem::NoteQuiet(SensorProxy& sensor) {
    sensor.quiet = true;
    sensor.wake = SensorProxy::kAlways;  // until it is found quiet
    sensor.quietCount = 0;
    sensor.quietBits = StepMoves::FoldBit(sensor.handle);
    for (const SensorProxy::Partner& p : sensor.partners) {
        if (!p.isStatic || !p.tested) {
            sensor.quiet = false;
            return;
        }
        ObjectHandle* end = sensor.quietColliders + sensor.quietCount;
        if (std::find(sensor.quietColliders, end, p.handle) != end) continue;
        if (sensor.quietCount == SensorProxy::kQuietColliders) {
            sensor.quiet = false;
            return;
        }
        sensor.quietColliders[sensor.quietCount++] = p.handle;
        sensor.quietBits |= StepMoves::FoldBit(p.handle);
    }
    sensor.wake = sensor.quietBits;
}

void SensorSystem::FindPartners(const b2World& world, SensorProxy& sensor, const LayerFilter& filter) {
    const b2AABB& fat = tree_.GetFatAABB(sensor.proxyId);
    sensor.partners.clear();
    sensor.quiet = false;
    sensor.wake = 0;
    sensor.moved = false;
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    Query(broadPhase, fat, [&](int32 id) {
        b2FixtureProxy* proxy = &ProxyOf(broadPhase, id);
        ColliderRecord* other = RecordOf(proxy->fixture);
        if (!other || other->body == sensor.record->body || !filter.Collide(*sensor.record, *other)) return;
        sensor.partners.push_back({other, other->id, other->serial, other->build, proxy->fixture,
                                   proxy->childIndex, other->collider->Handle(), IsStatic(*other)});
        sensor.wake = SensorProxy::kAlways;
    });
    if (!(filter.MaskOf(*sensor.record) & layersPresent_)) return;
    Query(tree_, fat, [&](int32 id) {
        auto* other = static_cast<SensorProxy*>(tree_.GetUserData(id));
        if (other->record->body == sensor.record->body || !filter.Collide(*sensor.record, *other->record))
            return;
        newPairs_.push_back({std::min(id, sensor.proxyId), std::max(id, sensor.proxyId)});
    });
}

const std::vector<int>& SensorSystem::SensorsNear(const b2Fixture& fixture, int child, const b2AABB& box) {
    const size_t at = FindKeptEntry(moverReaches_, reachCursor_, fixture, child);
    reachesInOrder_ = reachesInOrder_ && at == reachCursor_;
    if (at == moverReaches_.size())
        moverReaches_.push_back({&fixture, child, b2AABB{{0, 0}, {0, 0}}, ~uint64_t{0}, {}});
    reachCursor_ = at + 1;
    reachVisits_.push_back(at);
    MoverReach& mover = moverReaches_[at];
    if (mover.treeChanges != treeChanges_ || !mover.reach.Contains(box)) {
        mover.reach = ReachAround(box);
        mover.treeChanges = treeChanges_;
        mover.sensors.clear();
        Query(tree_, mover.reach, [&](int32 id) { mover.sensors.push_back(id); });
    }
    return mover.sensors;
}

void SensorSystem::FindPairs(const b2World& world, const std::vector<BodyRecord*>& worldMovers,
                             const std::unordered_map<int, ColliderRecord*>& records, uint64_t shapeChanges,
                             const LayerFilter& filter, ContactTracker& tracker, const StepMoves& moves) {
    const bool recheck = shapeChanges != checkedShapeChanges_;
    checkedShapeChanges_ = shapeChanges;
    for (SensorProxy* proxy : movedProxies_)
        FindPartners(world, *proxy, filter);
    movedProxies_.clear();
    if (!newPairs_.empty()) {
        sensorPairs_.insert(sensorPairs_.end(), newPairs_.begin(), newPairs_.end());
        newPairs_.clear();
        std::sort(sensorPairs_.begin(), sensorPairs_.end());
        sensorPairs_.erase(std::unique(sensorPairs_.begin(), sensorPairs_.end()), sensorPairs_.end());
    }
    // Box2D bodies that moved look for the sensors near them.
    reachCursor_ = 0;
    for (BodyRecord* body : worldMovers) {
        if (body->freeSensor) continue;
        for (const auto& record : body->colliders) {
            for (b2Fixture* fixture : record->fixtures) {
                for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                    const b2AABB& box = fixture->GetAABB(child);
                    for (int id : SensorsNear(*fixture, child, box)) {
                        // The test the tree's query makes of each box.
                        if (!b2TestOverlap(tree_.GetFatAABB(id), box)) continue;
                        auto* sensor = static_cast<SensorProxy*>(tree_.GetUserData(id));
                        if (!filter.Collide(*sensor->record, *record)) continue;
                        const bool known = std::any_of(sensor->partners.begin(), sensor->partners.end(),
                                                       [&](const SensorProxy::Partner& p) {
                                                           return p.fixture == fixture && p.child == child &&
                                                                  p.serial == record->serial;
                                                       });
                        if (known) continue;
                        sensor->quiet = false;
                        sensor->wake = SensorProxy::kAlways;
                        sensor->partners.push_back({record.get(), record->id, record->serial, record->build,
                                                    fixture, child, record->collider->Handle(),
                                                    IsStatic(*record)});
                    }
                }
            }
        }
    }
    if (!reachesInOrder_ || reachCursor_ != moverReaches_.size()) {
        nextReaches_.clear();
        for (size_t at : reachVisits_) {
            if (!moverReaches_[at].fixture) continue;  // a shape that came twice
            nextReaches_.push_back(std::move(moverReaches_[at]));
            moverReaches_[at].fixture = nullptr;
        }
        moverReaches_.swap(nextReaches_);
    }
    reachVisits_.clear();
    reachesInOrder_ = true;
    // A quiet sensor none of whose colliders has its bit among the marked ones is passed over with a
    // single test; one that has is looked at collider by collider.
    const uint64_t woken = recheck ? ~uint64_t{0} : moves.Folded() | SensorProxy::kAlways;
    for (const auto& proxy : proxies_) {
        SensorProxy& sensor = *proxy;
        if (!(sensor.wake & woken) || sensor.partners.empty()) continue;
        // Sensors are static bodies.
        const bool sensorMoved = moves.Moved(sensor.handle);
        if (sensor.quiet && !recheck && !sensorMoved) {
            bool still = true;
            for (int n = 0; n < sensor.quietCount && still; ++n)
                still = !moves.Moved(sensor.quietColliders[n]);
            if (still) continue;
        }
        const b2AABB& fat = tree_.GetFatAABB(sensor.proxyId);
        // In order, keeping the partners that stay near: those gone or rebuilt (looked for after fixtures
        // changed) and those whose box left the sensor's drop out.
        auto kept = sensor.partners.begin();
        bool movingPartner = false;
        for (auto it = sensor.partners.begin(); it != sensor.partners.end(); ++it) {
            SensorProxy::Partner& p = *it;
            if (recheck) {
                auto found = records.find(p.id);
                // Gone, rebuilt, or turned into a sensor of this system: a new search finds it again if
                // need be.
                if (found == records.end() || found->second->serial != p.serial ||
                    found->second->build != p.build || found->second->body->freeSensor)
                    continue;
            }
            // Asked of every partner every step: it keeps the partner's kind up to date.
            const bool partnerMoved = MayHaveMoved(p, moves);
            // Both at rest and tested before: nothing about the pair has changed since, and the tracker
            // holds it if it touched (ContactTracker::HoldResting).
            const bool resting = p.tested && !sensorMoved && !partnerMoved;
            if (!resting && !b2TestOverlap(fat, p.fixture->GetAABB(p.child))) continue;
            if (kept != it) *kept = p;
            SensorProxy::Partner& partner = *kept++;
            movingPartner = movingPartner || !partner.isStatic;
            if (resting || !Usable(*sensor.record, *partner.record, filter)) continue;
            partner.overlapping =
                ShapesOverlap(*sensor.fixture, sensor.child, *partner.fixture, partner.child);
            partner.tested = true;
            if (partner.overlapping) tracker.Add(*sensor.record, *partner.record, true, nullptr, false);
        }
        sensor.partners.erase(kept, sensor.partners.end());
        // A partner that moves by itself keeps the sensor awake, as NoteQuiet would find.
        if (movingPartner) {
            sensor.quiet = false;
            sensor.wake = SensorProxy::kAlways;
        } else {
            NoteQuiet(sensor);
        }
    }
    std::erase_if(sensorPairs_, [&](SensorPair& pair) {
        auto* a = static_cast<SensorProxy*>(tree_.GetUserData(pair.first));
        auto* b = static_cast<SensorProxy*>(tree_.GetUserData(pair.second));
        // At rest: as for partners.
        if (pair.tested && !moves.Moved(a->handle) && !moves.Moved(b->handle)) return false;
        if (!b2TestOverlap(tree_.GetFatAABB(pair.first), tree_.GetFatAABB(pair.second))) return true;
        if (!Usable(*a->record, *b->record, filter)) return false;
        pair.overlapping = ShapesOverlap(*a->fixture, a->child, *b->fixture, b->child);
        pair.tested = true;
        if (pair.overlapping) tracker.Add(*a->record, *b->record, true, nullptr, false);
        return false;
    });
}

}  // namespace engine::detail
