#include "engine/scene/world.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/time/time_control.hpp"

namespace engine {
namespace {
World* g_current = nullptr;
// Frames that take very long (a debugger pause, a slow machine) must not make the physics catch up
// forever; the excess game time is dropped.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// The previous current world is remembered and restored by the destructor, so nested worlds have
// to end in reverse order of creation.
World::World() : scenes_(std::make_unique<SceneManager>(*this)), previous_(g_current) {
    g_current = this;
    TimeControl::Reset();
}

// The flush comes first because OnDisable and OnDestroy run in it, while services, the scene
// manager and Current() are still available to them.
World::~World() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_))
        Destroy(root);
    FlushDestruction();
    routines_.clear();
    while (!services_.empty())
        services_.pop_back();
    scenes_.reset();
    g_current = previous_;
}

World* World::Current() {
    return g_current;
}

int detail::NextServiceTypeNumber() {
    static int next = 0;
    return next++;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        SceneObject::HierarchyChanged();
        raw->MarkTransformChanged();
    } else {
        AddRoot(*raw);
    }
    return raw;
}

void World::AddRoot(SceneObject& object, int index) {
    // With three roots, index 1 inserts before the second root, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(&object);
    } else {
        roots_.insert(roots_.begin() + index, &object);
    }
}

void World::RemoveRoot(SceneObject& object) {
    std::erase(roots_, &object);
}

// A repeated call on the same object does nothing, since the first one already marked it dead.
// Callbacks and freeing wait for FlushDestruction, so pointers to the object stay usable until
// then.
void World::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        // Mark the whole subtree first so that listeners already see every part of it as gone.
        std::vector<SceneObject*> subtree{sceneObject};
        for (size_t i = 0; i < subtree.size(); ++i) {
            for (SceneObject* child : subtree[i]->children_) {
                // A child that is already dead was marked and queued by its own Destroy call,
                // together with its subtree.
                if (child->IsAlive()) subtree.push_back(child);
            }
        }
        for (SceneObject* o : subtree) {
            o->MarkDestroyed();
            for (auto& c : o->components_)
                c->MarkDestroyed();
        }
        for (SceneObject* o : subtree) {
            // Moved out before running, so each listener fires once and may add or remove
            // listeners without disturbing this loop.
            auto listeners = std::move(o->destroyListeners_);
            o->destroyListeners_.clear();
            for (auto& l : listeners)
                l.fn();
        }
    } else {
        object->MarkDestroyed();
    }
    // Only the top object is queued; ReleaseObject reaches its descendants through children_.
    pendingDestroy_.push_back(object);
}

SceneObject* World::Find(std::string_view name) const {
    for (SceneObject* root : roots_) {
        if (SceneObject* found = root->FindInChildren(name)) return found;
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> result;
    // Pushed in reverse so that objects pop in hierarchy order: roots A (children B, C) and D are
    // visited as A, B, C, D.
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping an object also skips its subtree, so checking ActiveSelf at each level amounts
        // to checking the whole chain of ancestors.
        if (!o->IsAlive() || !o->ActiveSelf()) continue;
        if (o->CompareTag(tag)) result.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(*it);
    }
    return result;
}

// A hook's id carries its phase in its lowest digit (base kFramePhaseCount), so that RemoveHook finds
// its list.
int World::AddHook(FramePhase phase, Hook hook, int order) {
    const int index = static_cast<int>(phase);
    const ListenerId listenerId = hooks_[index].Add(std::move(hook), order);
    return static_cast<int>(listenerId) * kFramePhaseCount + index;
}

void World::RemoveHook(int id) {
    if (id <= 0) return;
    hooks_[id % kFramePhaseCount].Remove(static_cast<ListenerId>(id / kFramePhaseCount));
}

void World::RunHooks(FramePhase phase) {
    hooks_[static_cast<int>(phase)].Dispatch();
}

void World::RunAfterRealSeconds(float seconds, std::function<void()> fn) {
    delays_.push_back({Time::RealTime() + seconds, Time::FrameCount(), std::move(fn)});
}

void World::PostToMainThread(std::function<void()> fn) {
    // The lock covers only the posted queue; the rest of the world is not guarded against other
    // threads.
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

// --- lifecycle ---

void World::OnComponentAttached(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        unstarted_.push_back(b);
        for (CallList* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
            list->behaviours.push_back(b);
    }
    if (buildDepth_ > 0) {
        pendingCreate_.push_back(&component);
        pendingAwake_.push_back(&component);
    } else {
        component.OnCreate();
        RefreshComponent(component);
    }
}

// Compares the state a component should have with the callbacks it has already received and
// delivers only the difference, so repeated calls are harmless. Awake runs once, on first
// activation, and always before OnEnable.
void World::RefreshComponent(Component& c) {
    if (!c.IsAlive() || !c.owner_) return;
    if (buildDepth_ > 0 && !c.awoken_) return;  // woken when the file is complete
    SceneObject& owner = *c.owner_;
    if (!c.awoken_) {
        if (!owner.ActiveInHierarchy()) return;
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed its own component, which must then not be enabled.
        if (!c.IsAlive()) return;
    }
    bool wanted = c.enabled_ && owner.ActiveInHierarchy();
    if (wanted != c.enabledCallbackState_) {
        // Recorded before the callback, so a nested refresh from inside it does not deliver the
        // same callback twice.
        c.enabledCallbackState_ = wanted;
        if (wanted) {
            c.OnEnable();
        } else {
            c.OnDisable();
        }
    }
}

void World::RefreshSubtree(SceneObject& object) {
    // One stack for every call, kept between calls, so that turning objects on and off (a pooled
    // object's every use) allocates nothing. A component woken here may turn other objects on or off;
    // that nested call works above this one's part of the stack and leaves it as it found it.
    const size_t base = refreshStack_.size();
    refreshStack_.push_back(&object);
    while (refreshStack_.size() > base) {
        SceneObject* o = refreshStack_.back();
        refreshStack_.pop_back();
        if (!o->IsAlive()) continue;
        // Components may add components while they wake; index rather than iterate.
        for (size_t i = 0; i < o->components_.size(); ++i)
            RefreshComponent(*o->components_[i]);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            refreshStack_.push_back(*it);
    }
}

World::BuildScope::BuildScope(World& world) : world_(world), createdMark_(world.pendingCreate_.size()) {
    world_.buildDepth_ += 1;
}

World::BuildScope::~BuildScope() {
    // Create hooks run for this scope's components even inside an outer scope: the caller that
    // instantiated them may configure them as soon as it gets them back. By index, since a hook may
    // add components.
    for (size_t i = createdMark_; i < world_.pendingCreate_.size(); ++i) {
        Component* c = world_.pendingCreate_[i];
        if (c->IsAlive()) c->OnCreate();
    }
    world_.pendingCreate_.resize(createdMark_);
    world_.buildDepth_ -= 1;
    if (world_.buildDepth_ > 0) return;
    auto pending = std::move(world_.pendingAwake_);
    world_.pendingAwake_.clear();
    for (Component* c : pending)
        world_.RefreshComponent(*c);
}

bool World::Runnable(const Behaviour& b) const {
    // Component::IsActiveAndEnabled, spelled out here where it is asked for every behaviour every frame.
    return b.started_ && b.enabled_ && b.owner_ && b.IsAlive() && b.owner_->ActiveInHierarchy();
}

// The order matters: time advances before anything reads it, and LateUpdate sees the results of
// updates, routines and delayed calls. The second flush completes destruction requested during
// ProcessFrame, so Draw hooks do not meet half-destroyed objects.
void World::Step(float unscaledDelta) {
    TimeControl::BeginFrame(unscaledDelta);
    RunHooks(FramePhase::Input);
    FixedSteps();
    UpdatePhase();
    RoutinePhase();
    DelayPhase();
    RunHooks(FramePhase::AfterUpdate);
    LateUpdatePhase();
    FlushDestruction();
    scenes_->ProcessFrame();
    FlushDestruction();
    RunHooks(FramePhase::Draw);
}

void World::FixedSteps() {
    const double fixed = Time::FixedDeltaTime();
    fixedAccumulator_ += static_cast<double>(Time::DeltaTime());
    int steps = 0;
    // A small tolerance keeps steps from slipping a frame through rounding (0.02 is not exact).
    while (fixedAccumulator_ + 1e-9 >= fixed && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixed;
        ++steps;
        TimeControl::EnterFixedStep();
        RunCall(fixedUpdaters_, Behaviour::Callback::FixedUpdate, &Behaviour::FixedUpdate);
        RunHooks(FramePhase::FixedStep);
        TimeControl::ExitFixedStep();
    }
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > fixed) fixedAccumulator_ = 0;
}

void World::UpdatePhase() {
    // By index: a Start may create behaviours, which start in this same pass when they are ready.
    bool started = false;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        if (b && !b->started_ && b->awoken_ && b->IsActiveAndEnabled()) {
            b->started_ = true;
            started = true;
            b->Start();
        }
    }
    if (started) std::erase_if(unstarted_, [](const Behaviour* b) { return !b || b->started_; });
    RunCall(updaters_, Behaviour::Callback::Update, &Behaviour::Update);
}

void World::LateUpdatePhase() {
    RunCall(lateUpdaters_, Behaviour::Callback::LateUpdate, &Behaviour::LateUpdate);
}

void World::RunCall(CallList& list, Behaviour::Callback callback, void (Behaviour::*call)()) {
    if (list.ignoresSeen != Behaviour::s_ignoreChanges) {
        list.ignoresSeen = Behaviour::s_ignoreChanges;
        std::erase_if(list.behaviours,
                      [callback](const Behaviour* b) { return !b || !b->Handles(callback); });
    }
    // Behaviours created during the pass are called from the next one.
    const size_t count = list.behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list.behaviours[i];
        if (b && b->Handles(callback) && Runnable(*b)) (b->*call)();
    }
}

// --- routines ---

void World::StartRoutine(Behaviour& owner, Routine routine) {
    if (!owner.IsAlive() || routine.Done()) return;
    // The handle tells whether the owner still lives; the raw pointer serves only for comparison
    // in StopRoutines.
    routines_.push_back({owner.Handle(), &owner, std::move(routine)});
    // Resumed by index: the first step may start further routines and move the vector's storage (the
    // coroutine frame itself never moves).
    size_t index = routines_.size() - 1;
    // The first step runs right away, inside the call that starts the routine.
    routines_[index].routine.Resume();
}

void World::StopRoutines(const Behaviour& owner) {
    // Marked, not erased: the caller may be one of these routines, whose frame must stay intact until
    // it suspends.
    for (auto& r : routines_) {
        if (r.ownerPtr == &owner) r.owner = {};
    }
}

void World::RoutinePhase() {
    // Routines started during this phase have already taken their first step and are not resumed
    // again until the next frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // Only the owner's life is checked here, not whether it is enabled, so disabling a
        // behaviour does not by itself stop its routines.
        if (!detail::IsHandleAlive(routines_[i].owner)) continue;
        if (routines_[i].routine.ReadyToResume()) routines_[i].routine.Resume();
    }
    std::erase_if(routines_,
                  [](const RoutineEntry& r) { return r.routine.Done() || !detail::IsHandleAlive(r.owner); });
}

void World::DelayPhase() {
    // Both lists are buffers kept from frame to frame (a delay may add delays: they wait in delays_).
    std::vector<std::function<void()>>& posted = runningPosted_;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted)
        fn();
    posted.clear();

    const double now = Time::RealTime();
    const long frame = Time::FrameCount();
    std::vector<std::function<void()>>& due = runningDelays_;
    std::erase_if(delays_, [&](Delay& d) {
        if (d.frame < frame && now + 1e-9 >= d.due) {
            due.push_back(std::move(d.fn));
            return true;
        }
        return false;
    });
    for (auto& fn : due)
        fn();
    due.clear();
}

// --- destruction ---

void World::DestroySceneObjects() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) {
        if (root->IsAlive() && !root->SurvivesSceneLoad()) Destroy(root);
    }
}

void World::FlushDestruction() {
    std::vector<std::unique_ptr<SceneObject>> graveyardObjects;
    std::vector<std::unique_ptr<Component>> graveyardComponents;
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (Object* object : batch) {
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
                ReleaseObject(*sceneObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                ReleaseComponent(*component);
            }
        }
        // Memory goes only after the whole batch, so entries of this batch that point into released
        // objects stay valid while the batch is processed.
        for (auto it = objects_.begin(); it != objects_.end();) {
            if ((*it)->released_) {
                graveyardObjects.push_back(std::move(*it));
                it = objects_.erase(it);
            } else {
                for (auto c = (*it)->components_.begin(); c != (*it)->components_.end();) {
                    if ((*c)->released_) {
                        graveyardComponents.push_back(std::move(*c));
                        c = (*it)->components_.erase(c);
                        (*it)->ComponentsChanged();
                    } else {
                        ++c;
                    }
                }
                ++it;
            }
        }
    }
    if (behavioursReleased_) {
        behavioursReleased_ = false;
        std::erase(unstarted_, nullptr);
        for (CallList* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
            std::erase(list->behaviours, nullptr);
    }
    std::erase_if(routines_,
                  [](const RoutineEntry& r) { return r.routine.Done() || !detail::IsHandleAlive(r.owner); });
    // Routine frames of released behaviours are gone above; now the memory can go.
    graveyardComponents.clear();
    graveyardObjects.clear();
}

void World::ReleaseComponent(Component& c) {
    if (c.released_) return;
    c.released_ = true;
    if (c.enabledCallbackState_) {
        c.enabledCallbackState_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        StopRoutines(*b);
        behavioursReleased_ = true;
        std::replace(unstarted_.begin(), unstarted_.end(), b, static_cast<Behaviour*>(nullptr));
        for (CallList* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
            std::replace(list->behaviours.begin(), list->behaviours.end(), b,
                         static_cast<Behaviour*>(nullptr));
    }
}

void World::ReleaseObject(SceneObject& object) {
    // An object can be reached twice, from the queue and through its parent; the second visit ends
    // here.
    if (object.released_) return;
    object.released_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i)
        ReleaseComponent(*object.components_[i]);
    for (SceneObject* child : std::vector<SceneObject*>(object.children_))
        ReleaseObject(*child);
    // Only a surviving parent needs its child list updated; a parent being released takes its list
    // along.
    if (object.parent_ && !object.parent_->released_) {
        std::erase(object.parent_->children_, &object);
    } else if (!object.parent_) {
        RemoveRoot(object);
    }
}

// --- shorthands ---

SceneObject* CreateObject(std::string name, SceneObject* parent) {
    // These shorthands act on the most recently created world still alive and need one to exist.
    return World::Current()->CreateObject(std::move(name), parent);
}
void Destroy(Object* object) {
    World::Current()->Destroy(object);
}
SceneObject* FindObject(std::string_view name) {
    return World::Current()->Find(name);
}

}  // namespace engine
