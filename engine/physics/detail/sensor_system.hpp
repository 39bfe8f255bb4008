#pragma once
// Engine-internal: trigger areas that do not move with physics (static bodies made only of triggers:
// bullets, zones, torches). Box2D would pair them only with dynamic bodies, and moving one by code
// costs a broad-phase update plus a query every step. They are kept here instead, out of the Box2D
// world (their bodies are disabled there), in a tree of their own, and paired the way Box2D pairs its
// shapes: a sensor looks for partners only when it leaves its enlarged box in the tree, and moving Box2D
// bodies look for sensors every step. Each step then tests the remembered partners shape against shape.

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/records.hpp"
#include "engine/physics/detail/step_state.hpp"

namespace engine::detail {

// One child shape of a sensor's fixture in the sensor tree.
struct SensorProxy {
    ColliderRecord* record = nullptr;
    b2Fixture* fixture = nullptr;
    int child = 0;
    int proxyId = -1;
    ObjectHandle handle;  // its collider's
    int layer = 0;        // the layer it is counted under
    size_t index = 0;     // in the system's list
    b2Vec2 lastCenter{0, 0};
    bool moved = true;  // left its box since the last step (or is new): its partners are looked for again
    // Every partner static and tested when the partners were last gone through, with the colliders they
    // belong to: while neither the sensor nor one of those is marked moved, nothing about them changes.
    static constexpr int kQuietColliders = 4;
    bool quiet = false;
    int quietCount = 0;
    ObjectHandle quietColliders[kQuietColliders];
    // The sensor's and those colliders' handle slots folded as StepMoves::Folded folds the marked ones:
    // no bit in common, none of them is marked.
    uint64_t quietBits = 0;
    // What wakes it in a step, tested against the folded marks and kAlways: kAlways while it has
    // partners and is not quiet, its quietBits while quiet, nothing while it has no partners. A step
    // passes over the sensors at rest with this one test.
    static constexpr uint64_t kAlways = StepMoves::kUnfolded;
    uint64_t wake = 0;
    struct Partner {
        ColliderRecord* record;  // valid while `serial` and `build` still match (checked by id lookup)
        int id;
        uint64_t serial;
        uint64_t build;
        b2Fixture* fixture;
        int child;
        ObjectHandle handle;  // its collider's
        // Whether its body was static when last looked at: a body changes in kind only with a move.
        bool isStatic;
        // The last shape test, kept while neither side moves nor is rebuilt (fixed triggers beside
        // fixed tile outlines are tested once, not every step).
        bool tested = false;
        bool overlapping = false;
    };
    std::vector<Partner> partners;  // shapes of the Box2D world near it
};

class SensorSystem {
public:
    SensorSystem();
    ~SensorSystem();

    void Add(ColliderRecord& record);
    void Remove(ColliderRecord& record);
    // The body's shapes moved (code set its place): updates their boxes in the tree.
    void Moved(const BodyRecord& body);
    // The body's layer changed: its partners are looked for again.
    void Refilter(const BodyRecord& body);

    // Finds this step's touching pairs of sensors, with Box2D shapes and with each other. `worldMovers`
    // are the Box2D bodies that may have moved (every non-static one, and static ones moved by code or
    // rebuilt); `records` finds a collider record by id to check that a remembered partner still exists.
    // `shapeChanges` counts the world's fixture changes: while it stays the same, remembered partners
    // need no lookup. `moves` tells the colliders marked moved in the step.
    void FindPairs(const b2World& world, const std::vector<BodyRecord*>& worldMovers,
                   const std::unordered_map<int, ColliderRecord*>& records, uint64_t shapeChanges,
                   const LayerFilter& filter, ContactTracker& tracker, const StepMoves& moves);

    // Queries: every sensor proxy whose box overlaps the box, and the ray's hits.
    template <class Fn>
    void ForEachOverlapping(const b2AABB& box, Fn&& fn) const {
        Visitor<Fn> visitor{tree_, fn};
        tree_.Query(&visitor, box);
    }
    const b2DynamicTree& Tree() const { return tree_; }

private:
    template <class Fn>
    struct Visitor {
        const b2DynamicTree& tree;
        Fn& fn;
        bool QueryCallback(int32 id) {
            fn(*static_cast<SensorProxy*>(tree.GetUserData(id)));
            return true;
        }
    };
    void FindPartners(const b2World& world, SensorProxy& sensor, const LayerFilter& filter);
    // The sensors whose boxes may overlap the box of a moving Box2D shape, in the tree's query order.
    const std::vector<int>& SensorsNear(const b2Fixture& fixture, int child, const b2AABB& box);
    void MarkMoved(SensorProxy& proxy);
    // Works out whether the sensor's partners are all at rest (see SensorProxy::quiet).
    static void NoteQuiet(SensorProxy& sensor);

    void Release(SensorProxy& proxy);

    void Count(int layer, int delta);

    b2DynamicTree tree_;
    std::vector<std::unique_ptr<SensorProxy>> proxies_;
    std::vector<SensorProxy*> movedProxies_;  // those whose `moved` is set
    // Proxies of sensors that left, reused by the next to join: a pooled bullet's every use allocates
    // nothing.
    std::vector<std::unique_ptr<SensorProxy>> spareProxies_;
    // Sensors per layer: a sensor whose layer touches none of the layers present needs no search among
    // sensors (bullets among bullets).
    int perLayer_[32] = {};
    uint32_t layersPresent_ = 0;
    // Pairs of sensor proxies whose boxes overlapped when one of them last moved, by tree id (smaller
    // first), ordered.
    struct SensorPair {
        int first;
        int second;
        bool tested = false;  // as for partners
        bool overlapping = false;
        bool operator<(const SensorPair& o) const {
            return first != o.first ? first < o.first : second < o.second;
        }
        bool operator==(const SensorPair& o) const { return first == o.first && second == o.second; }
    };
    std::vector<SensorPair> sensorPairs_;
    std::vector<SensorPair> newPairs_;
    // A moving Box2D shape does not query the tree every step: it keeps the sensors whose boxes overlap
    // a reach around its box. The tree gives the boxes overlapping a smaller box in the same order as
    // those of a larger one, so testing the kept ones against the shape's box finds what a query would,
    // in its order, while the box stays inside the reach and the tree is not changed. The reach depends
    // on nothing but the tree, so an entry of a shape destroyed and made again at its address is harmless.
    struct MoverReach {
        const b2Fixture* fixture;
        int child;
        b2AABB reach;
        uint64_t treeChanges;
        std::vector<int> sensors;  // tree ids
    };
    // In the order the shapes came in the last step. A step whose shapes come in another order, or
    // without some of them, puts the entries in its order and drops the others.
    std::vector<MoverReach> moverReaches_;
    std::vector<MoverReach> nextReaches_;  // scratch for that
    std::vector<size_t> reachVisits_;      // the entries used in this step, in order
    size_t reachCursor_ = 0;               // where the next shape is looked for first
    bool reachesInOrder_ = true;           // every shape of this step found there
    uint64_t treeChanges_ = 0;             // counts the proxies made, moved and destroyed in the tree
    uint64_t checkedShapeChanges_ = 0;
};

}  // namespace engine::detail
