#pragma once
// The world owns every scene object of the run and drives the frame (the order is documented in
// behaviour.hpp). One world is current at a time; engine modules keep their per-world state in services.

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/listener_list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

class SceneManager;

enum class FramePhase {
    Input,        // start of the frame, before the fixed steps
    FixedStep,    // inside each fixed step, after the FixedUpdate hooks (the physics step)
    AfterUpdate,  // after Update and the routines, before LateUpdate (animation)
    Draw,         // end of the frame, after destruction and scene activation
};
inline constexpr int kFramePhaseCount = 4;

// Per-world state of an engine module (physics world, draw lists, audio sources).
class WorldService {
public:
    virtual ~WorldService() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently created that is still alive.
    static World* Current();

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred: references read as absent and destroy listeners run at once; OnDisable, OnDestroy and
    // the release of memory happen at the end of the frame. Destroying a scene object destroys its
    // subtree. Destroying twice is harmless.
    void Destroy(Object* object);

    // Lookups among active objects, depth first over the roots in order.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<SceneObject*>& Roots() const { return roots_; }

    // Runs one frame of the given real length.
    void Step(float unscaledDelta);

    using Hook = std::function<void()>;
    // Hooks of one phase run in ascending order, then in the order added; they may add and remove hooks
    // while they run (ListenerList's rules).
    int AddHook(FramePhase phase, Hook hook, int order = 0);
    void RemoveHook(int id);

    // Runs `fn` on the main thread once `seconds` of real time have passed (never in the same frame).
    void RunAfterRealSeconds(float seconds, std::function<void()> fn);
    // Thread-safe: runs `fn` on the main thread in the next frame's delay phase.
    void PostToMainThread(std::function<void()> fn);

    template <class S>
    S& Service();

    SceneManager& Scenes() { return *scenes_; }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Construction of objects from a file defers Awake until the whole file is built and linked.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
        size_t createdMark_;  // the components created inside this scope start here in pendingCreate_
    };

    // Objects that would be destroyed by a scene load (every root not marked to survive).
    void DestroySceneObjects();

private:
    friend class SceneObject;
    friend class Component;
    friend class Behaviour;
    friend class SceneManager;

    void OnComponentAttached(Component& component);
    void RefreshComponent(Component& component);
    void RefreshSubtree(SceneObject& object);
    void AddRoot(SceneObject& object, int index = -1);
    void RemoveRoot(SceneObject& object);
    void RunHooks(FramePhase phase);
    void FixedSteps();
    void UpdatePhase();
    void RoutinePhase();
    void DelayPhase();
    void LateUpdatePhase();
    void FlushDestruction();
    void ReleaseObject(SceneObject& object);
    void ReleaseComponent(Component& component);
    void StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutines(const Behaviour& owner);
    bool Runnable(const Behaviour& b) const;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // The behaviours not started yet, in creation order: the update phase looks for ones to start only
    // among them.
    std::vector<Behaviour*> unstarted_;
    // For each of Update, FixedUpdate and LateUpdate: the behaviours not known to leave it to the
    // default, in creation order (the others are dropped before a pass once found), so that a pass
    // touches only the behaviours it calls.
    struct CallList {
        std::vector<Behaviour*> behaviours;
        uint64_t ignoresSeen = 0;  // Behaviour's count of calls found unhandled, when last dropped
    };
    CallList updaters_, fixedUpdaters_, lateUpdaters_;
    void RunCall(CallList& list, Behaviour::Callback callback, void (Behaviour::*call)());
    bool behavioursReleased_ = false;  // released ones are nulled in the lists until the next compaction
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingAwake_;
    std::vector<SceneObject*> refreshStack_;
    int buildDepth_ = 0;

    std::vector<Object*> pendingDestroy_;

    std::array<ListenerList<>, kFramePhaseCount> hooks_;  // by phase

    struct RoutineEntry {
        ObjectHandle owner;
        const Behaviour* ownerPtr;
        Routine routine;
    };
    std::vector<RoutineEntry> routines_;

    struct Delay {
        double due;
        long frame;
        std::function<void()> fn;
    };
    std::vector<Delay> delays_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> runningPosted_;  // buffers of the delay phase
    std::vector<std::function<void()>> runningDelays_;

    double fixedAccumulator_ = 0;

    // By a number of each service type (asked many times a frame: no type names compared).
    std::vector<std::pair<int, std::unique_ptr<WorldService>>> services_;
    std::unique_ptr<SceneManager> scenes_;
    World* previous_ = nullptr;
    bool quitRequested_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (SceneObject* root : roots_) {
        if (!root->IsAlive()) continue;
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    for (SceneObject* root : roots_) {
        if (!root->IsAlive()) continue;
        for (T* found : root->GetComponentsInChildren<T>(includeInactive))
            result.push_back(found);
    }
    return result;
}

namespace detail {
int NextServiceTypeNumber();
template <class S>
int ServiceTypeNumber() {
    static const int number = NextServiceTypeNumber();
    return number;
}
}  // namespace detail

template <class S>
S& World::Service() {
    const int number = detail::ServiceTypeNumber<S>();
    for (auto& [type, service] : services_) {
        if (type == number) return static_cast<S&>(*service);
    }
    auto service = std::make_unique<S>(*this);
    S& ref = *service;
    services_.emplace_back(number, std::move(service));
    return ref;
}

// Shorthands on the current world, for game code.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
void Destroy(Object* object);
SceneObject* FindObject(std::string_view name);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current()->FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
