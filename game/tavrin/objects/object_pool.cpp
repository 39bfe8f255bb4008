/*
 * Hands out scene objects built from templates and takes them back for reuse. The Instantiate
 * overloads go through Take, which draws on the pool for the template's path, or builds a plain
 * object when there is no ObjectPool. Destroy leads to HandBack, which parks the object inactive
 * under "PoolManager". objPoolDict maps a handed-out object's instance id to its pool and drops
 * the entry on hand-back. A delayed Destroy waits in a routine and compares hand-out numbers
 * before it acts.
 */
#include "game/tavrin/objects/object_pool.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/routine.hpp"
#include "game/tavrin/game_root.hpp"

namespace Tavrin::Objects {

engine::Ref<ObjectPool> ObjectPool::instance;

namespace {

// One warning per stretch of time without a pool, not one per shot.
bool g_warnedNoPool = false;

void WarnNoPool() {
    if (g_warnedNoPool) return;
    g_warnedNoPool = true;
    engine::log::Warning("场景里没有对象池（ObjectPool），对象将直接创建和销毁");
}

engine::SceneObject* MakePlain(const ObjectPool::Template& original) {
    if (!original) {
        engine::log::Warning("对象池：没有给出要实例化的模板");
        return nullptr;
    }
    return engine::Instantiate(*original);
}

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// to the caller's variables would dangle after the wait.
engine::Routine DelayedHandBack(engine::Ref<engine::SceneObject> object, uint64_t handOut, float time,
                                ObjectPool::Action action) {
    co_await engine::WaitSeconds{time};
    engine::SceneObject* live = object.Get();
    if (!live) co_return;  // ended with its scene meanwhile
    if (handOut != 0) {
        // Handed back and out again since: it now belongs to another use.
        ObjectPool* pool = ObjectPool::Instance();
        // Example: the delay was asked for during hand-out 3; the object came back early and went
        // out again as 4. 4 differs from 3, so the new user keeps it. An object lying in the pool
        // gives 0 and is left alone too.
        if (!pool || pool->HandOutOf(*live) != handOut) co_return;
    }
    ObjectPool::Destroy(live, action);
}

}  // namespace

ObjectPool* ObjectPool::Instance() {
    return instance.Get();
}

void ObjectPool::Awake() {
    instance = this;
    g_warnedNoPool = false;
}

void ObjectPool::Start() {
    EnsurePoolManager();
}

engine::SceneObject& ObjectPool::EnsurePoolManager() {
    // Checked on each hand-back, since the holder may have been destroyed since the last one; an
    // existing "PoolManager" is adopted before a new one is made.
    if (engine::SceneObject* live = poolManager.Get()) return *live;
    engine::World& world = Owner().GetWorld();
    engine::SceneObject* found = world.Find("PoolManager");
    poolManager = found ? found : world.CreateObject("PoolManager");
    return *poolManager;
}

// Pools are keyed by template path and made on first request; `original` must not be null. Holding
// them by unique_ptr keeps their addresses fixed while the map grows, which the raw pointers in
// objPoolDict rely on.
SceneObjectPool& ObjectPool::GetPool(const Template& original) {
    auto it = originalDict.find(std::string_view(original->path));
    if (it == originalDict.end())
        it = originalDict.emplace(original->path, std::make_unique<SceneObjectPool>(original)).first;
    return *it->second;
}

engine::SceneObject* ObjectPool::GetObject(const Template& original) {
    SceneObjectPool& pool = GetPool(original);
    engine::SceneObject* object = pool.Get().Get();
    if (!object) return nullptr;
    objPoolDict.try_emplace(object->InstanceId(), &pool);
    object->SetActive(true);
    return object;
}

engine::SceneObject* ObjectPool::Instantiate(const Template& original) {
    return Instantiate(original, nullptr);
}

engine::SceneObject* ObjectPool::Instantiate(const Template& original, engine::SceneObject* parent) {
    engine::SceneObject* object = Take(original);
    // A recycled object comes out from under "PoolManager".
    if (object) object->SetParent(parent);
    return object;
}

engine::SceneObject* ObjectPool::Instantiate(const Template& original, engine::Vec3 position,
                                             float rotation) {
    return Instantiate(original, position, rotation, nullptr);
}

engine::SceneObject* ObjectPool::Instantiate(const Template& original, engine::Vec3 position, float rotation,
                                             engine::SceneObject* parent) {
    engine::SceneObject* object = Take(original);
    if (!object) return nullptr;
    object->SetPosition(position);
    object->SetRotation(rotation);
    object->SetParent(parent);
    return object;
}

engine::SceneObject* ObjectPool::Take(const Template& original) {
    ObjectPool* pool = Instance();
    if (!pool) WarnNoPool();
    // A null template goes to MakePlain even when a pool exists, because GetPool would dereference
    // it; MakePlain warns and returns null.
    return pool && original ? pool->GetObject(original) : MakePlain(original);
}

void ObjectPool::Destroy(engine::SceneObject* object, const Action& action) {
    if (!object || !object->IsAlive()) return;
    ObjectPool* pool = Instance();
    if (!pool) {
        WarnNoPool();
        object->GetWorld().Destroy(object);
        if (action) action(*object);
        return;
    }
    pool->HandBack(*object, action);
}

void ObjectPool::HandBack(engine::SceneObject& object, const Action& action) {
    auto it = objPoolDict.find(object.InstanceId());
    // Not handed out by this pool, or already handed back: a second Destroy of the same object
    // changes nothing and does not run `action`.
    if (it == objPoolDict.end()) return;
    if (!it->second->Release(engine::Ref<engine::SceneObject>(&object))) return;
    // Erased only after the pool has accepted the object, as Release is reached through this
    // entry. `action` comes last and sees the object already inactive and under the holder.
    objPoolDict.erase(it);
    object.SetParent(&EnsurePoolManager());
    object.SetActive(false);
    if (action) action(object);
}

void ObjectPool::Destroy(engine::SceneObject* object, float time, Action action) {
    if (!object || !object->IsAlive()) return;
    ObjectPool* pool = Instance();
    uint64_t handOut = pool ? pool->HandOutOf(*object) : 0;
    // The game root is preferred because it survives scene loads, so the wait is not cut short
    // when the pool's scene ends.
    engine::Behaviour* owner = GameRoot::Instance();
    if (!owner) owner = pool;
    if (!owner) {
        // Nothing to wait on: no game root and no pool, so the plain destruction cannot be put off.
        Destroy(object, action);
        return;
    }
    owner->StartRoutine(DelayedHandBack(object, handOut, time, std::move(action)));
}

void ObjectPool::Recycle(engine::SceneObject& object) {
    ObjectPool* pool = Instance();
    // Hand-out 0 means the pool does not count the object as out, for example one placed in the
    // scene. Destroy would ignore it, so it is really destroyed here.
    if (pool && pool->HandOutOf(object) == 0) {
        object.GetWorld().Destroy(&object);
        return;
    }
    Destroy(&object);
}

uint64_t ObjectPool::HandOutOf(const engine::SceneObject& object) const {
    auto it = objPoolDict.find(object.InstanceId());
    // 0 is free to mean "not handed out", because a container's count is raised to 1 by its first
    // hand-out.
    if (it == objPoolDict.end()) return 0;
    return it->second->HandOutOf(object.InstanceId());
}

// Unlike GetPool, creates nothing: null until an object of that template has been requested.
const SceneObjectPool* ObjectPool::PoolOf(const std::string& templatePath) const {
    auto it = originalDict.find(templatePath);
    return it == originalDict.end() ? nullptr : it->second.get();
}

}  // namespace Tavrin::Objects
